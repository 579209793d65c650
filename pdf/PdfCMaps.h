// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>

// CMap programs the fonts refer to.
namespace pdf {

// Name of the one-byte encoding below, for the CMap stream's dictionary.
inline constexpr const char* kOneByteCMapName = "Quenderly-OneByte";
// A one-byte code space where every code is its own CID (code = code point for
// U+0020-U+00FF).
std::string OneByteEncodingCMap();
// ToUnicode for that encoding: code c is U+00cc.
std::string OneByteToUnicodeCMap();
// ToUnicode for two-byte glyph ids; glyphs with an empty text are left out.
std::string GlyphToUnicodeCMap(const std::map<std::uint32_t, std::u32string>& glyphs);

} // namespace pdf
