// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appending PDF tokens to a byte buffer without locale or iostream overhead.
namespace pdf {

void AppendInt(std::string& out, std::int64_t value);
// value rounded to decimals places (at most 6), trailing zeros dropped ("0.06", "-0.81",
// "12").
void AppendFixed(std::string& out, double value, int decimals = 3);
// The value AppendFixed would write, as a double (so callers can track the rounding).
double RoundFixed(double value, int decimals = 3);
// A name object with irregular characters escaped as #xx; the leading '/' included.
void AppendName(std::string& out, std::string_view name);
// Decodes the UTF-8 sequence at text[pos] and moves pos past it; U+FFFD (one byte
// consumed) for anything malformed.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// A text string: a literal when printable ASCII, else UTF-16BE with a byte order mark.
// The input is UTF-8; invalid bytes become U+FFFD.
void AppendTextString(std::string& out, std::string_view utf8);
// Upper-case hex digits of value, zero-padded to digits.
void AppendHex(std::string& out, std::uint32_t value, int digits);
// A code point as UTF-16BE hex digits (a surrogate pair above U+FFFF).
void AppendUtf16Hex(std::string& out, char32_t codePoint);

} // namespace pdf
