// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pdf {

// Formats numbers, names, text strings and hex digits as PDF tokens, appending each to the
// caller's buffer. Fixed-point output goes through scaled integers, and RoundFixed repeats that
// rounding so that callers can follow the position a reader will compute. Text strings are decoded
// from UTF-8 with NextCodePoint and written as UTF-16 through AppendUtf16Hex and AppendHex.
void AppendInt(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

namespace {
// Indexed by the number of decimals, which callers clamp to 0 to 6.
constexpr std::int64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
}

// Halves round away from zero: 0.0625 becomes 62.5, then 63, and returns as 0.063.
double RoundFixed(double value, int decimals) {
    const auto scale = static_cast<double>(kPowers[std::clamp(decimals, 0, 6)]);
    return static_cast<double>(std::llround(value * scale)) / scale;
}

void AppendFixed(std::string& out, double value, int decimals) {
    decimals = std::clamp(decimals, 0, 6);
    const std::int64_t scale = kPowers[decimals];
    std::int64_t scaled = std::llround(value * static_cast<double>(scale));
    // The sign comes from the rounded value, so -0.0004 is written as "0" and not "-0".
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    AppendInt(out, scaled / scale);
    std::int64_t fraction = scaled % scale;
    if (fraction == 0)
        return;
    // count is the number of places left once trailing zeros are gone. For 0.06 the fraction 60
    // shrinks to 6 with count 2, and filling from the right gives ".06" with its inner zero. The
    // fraction is not 0 here, so the loop ends.
    int count = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --count;
    }
    char digits[8] = {'.'};
    for (int i = count; i >= 1; --i) {
        digits[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    out.append(digits, static_cast<std::size_t>(count) + 1);
}

void AppendName(std::string& out, std::string_view name) {
    out += '/';
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool regular = c > 0x20 && c < 0x7F && c != '#' && c != '/' && c != '(' && c != ')' &&
                             c != '<' && c != '>' && c != '[' && c != ']' && c != '{' && c != '}' &&
                             c != '%';
        if (regular) {
            out += ch;
        } else {
            // Escaping goes byte by byte: "A B" becomes "/A#20B".
            out += '#';
            AppendHex(out, c, 2);
        }
    }
}

// pos must be inside text. At least one byte is consumed per call, so loops over a string end.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length; anything below it is an overlong form and is
    // rejected.
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still decoded.
            pos = start + 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        pos = start + 1;
        return 0xFFFD;
    }
    return cp;
}

void AppendTextString(std::string& out, std::string_view utf8) {
    bool plain = true;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7E)
            plain = false;
    }
    if (plain) {
        out += '(';
        for (const char ch : utf8) {
            if (ch == '(' || ch == ')' || ch == '\\')
                out += '\\';
            out += ch;
        }
        out += ')';
        return;
    }
    // "é" becomes "<FEFF00E9>".
    out += "<FEFF";
    for (std::size_t i = 0; i < utf8.size();)
        AppendUtf16Hex(out, NextCodePoint(utf8, i));
    out += '>';
}

// Digits above the requested count are dropped.
void AppendHex(std::string& out, std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kDigits[(value >> shift) & 0xF];
}

void AppendUtf16Hex(std::string& out, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = 0xFFFD;
    if (codePoint < 0x10000) {
        AppendHex(out, codePoint, 4);
        return;
    }
    // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
    const char32_t v = codePoint - 0x10000;
    AppendHex(out, 0xD800 + (v >> 10), 4);
    AppendHex(out, 0xDC00 + (v & 0x3FF), 4);
}

} // namespace pdf
