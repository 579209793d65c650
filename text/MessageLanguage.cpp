// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/MessageLanguage.h"

#include <cstdlib>
#include <string_view>

namespace {

// Judges from the environment alone whether messages stay untranslated: the first non-empty
// variable in the order LC_ALL, LC_MESSAGES, LANG names the locale, and LANGUAGE is not read.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

std::string_view MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to nothing counts as unset: an empty LC_ALL lets LANG decide.
        if (const std::string_view value = Env(name); !value.empty())
            return value;
    }
    return {};
}

} // namespace

bool MessagesInC() {
    const std::string_view messages = MessagesLocale();
    return messages.empty() || messages == "C" || messages == "POSIX" || messages.starts_with("C.");
}
