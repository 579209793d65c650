// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfaces/Escaped.h"

#include <cstdio>

#include "interfaces/Utf8.h"

namespace {

// The longest result is a four-character prefix, two digits and the terminator, 7 of the 8 bytes,
// as long as value is at most 0xFF.
void AppendHex(std::string& out, const char* prefix, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%s%02x", prefix, value);
    out += text;
}

} // namespace

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t c = NextUtf8(text, pos);
        // A U+FFFD really present in the text takes three bytes, so a step of one byte means that
        // decoding failed and the raw byte is written out.
        if (c == U'\uFFFD' && pos == at + 1) {
            AppendHex(out, "\\x", static_cast<unsigned char>(text[at]));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            AppendHex(out, "\\x", static_cast<unsigned>(c));
        } else if (c >= 0x80 && c <= 0x9f) {
            AppendHex(out, "\\u00", static_cast<unsigned>(c));
        } else {
            // Backslashes pass through here too, which is why a second escaping changes nothing.
            out.append(text.substr(at, pos - at));
        }
    }
    return out;
}
