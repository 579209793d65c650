// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/ShownText.h"

#include "resources/StringTable.h"
#include "text/Text.h"

namespace {

constexpr const char* kContext = "StringTable";

// "Cannot open file %1" comes back as "Cannot open file /x/y: reason": the text before
// the placeholder identifies the template, the rest is kept as it is.
std::string FromTemplate(std::string_view text) {
    for (const StringEntry& entry : CoreStrings()) {
        const std::string_view source = entry.text;
        const std::size_t marker = source.find("%1");
        if (marker == std::string_view::npos || marker == 0 || source.size() != marker + 2 ||
            !text.starts_with(source.substr(0, marker)))
            continue;
        return Arg(Translate(kContext, entry.text), {text.substr(marker)});
    }
    return std::string(text);
}

} // namespace

std::string ShownText(std::string_view english) {
    const std::string source(english);
    const std::string translated = Translate(kContext, source.c_str());
    return translated != source ? translated : FromTemplate(english);
}

std::string CoreText(int id) {
    return Translate(kContext, LoadResString(id).c_str());
}

void TranslateEngineWords() {
    for (const int id : {IDS_PAGE, IDS_OF, IDS_PRINTED, IDS_MODIFIED})
        SetLocalText(id, CoreText(id));
}
