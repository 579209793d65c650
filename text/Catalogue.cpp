// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Catalogue.h"

#include <clocale>

#include <libintl.h>

#include "text/MessageLanguage.h"
#include "text/ShownText.h"
#include "text/Text.h"

namespace {

constexpr const char* kDomain = "quenderly";

} // namespace

std::string CataloguedText(const char* context, const char* source) {
    // lconvert writes a Qt context as gettext's message context "Context|comment"; the
    // lookup key is that context, EOT, and the source text, as pgettext builds it.
    std::string key = context;
    key += "|\004";
    key += source;
    const char* found = dcgettext(kDomain, key.c_str(), LC_MESSAGES);
    return found == key.c_str() ? std::string(source) : std::string(found);
}

void UseMessageCatalogue(const std::string& folder) {
    // C.UTF-8 is the C locale too, which glibc would let LANGUAGE override.
    if (MessagesInC())
        return;
    bindtextdomain(kDomain, folder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    SetTextTranslator(CataloguedText);
    TranslateEngineWords();
}
