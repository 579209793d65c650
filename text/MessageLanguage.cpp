// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/MessageLanguage.h"

#include <cstdlib>
#include <string_view>

namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

std::string_view MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::string_view value = Env(name); !value.empty())
            return value;
    }
    return {};
}

bool IsEnglish(std::string_view locale) {
    return locale.starts_with("en") && (locale.size() == 2 || locale[2] == '_' ||
                                        locale[2] == '.' || locale[2] == '@' || locale[2] == '-');
}

} // namespace

bool MessagesInC() {
    const std::string_view messages = MessagesLocale();
    return messages.empty() || messages == "C" || messages == "POSIX" || messages.starts_with("C.");
}

bool MessagesInEnglish() {
    if (MessagesInC())
        return true;
    if (!IsEnglish(MessagesLocale()))
        return false;
    for (std::string_view languages = Env("LANGUAGE"); !languages.empty();) {
        const std::size_t colon = languages.find(':');
        const std::string_view language = languages.substr(0, colon);
        if (!language.empty() && !IsEnglish(language))
            return false;
        languages.remove_prefix(colon == std::string_view::npos ? languages.size() : colon + 1);
    }
    return true;
}
