// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A TrueType (glyf) font program cut down to some glyphs for embedding as a CIDFontType2's
// FontFile2, written straight from the face's tables: the outlines of the glyphs asked for
// and of the parts their composites are built of, glyph ids unchanged (every other id is an
// empty glyph), hinting left out. It holds the tables a PDF renderer reads: head, hhea,
// maxp, hmtx, loca, glyf, OS/2, post without glyph names, and a cmap of the characters
// given (the PDF maps codes to glyph ids itself, but Ghostscript rasterizes a face without
// a cmap another way). A short job's few glyphs take microseconds this way.
//
// table gives a table of the face by tag ("head" as 0x68656164), empty when it has none;
// characters pairs code points with glyphs (those of glyphs not kept, or beyond the BMP,
// are left out); advance above 0 is written as every glyph's advance (and hhea's widest),
// the side bearings staying. The result is empty when a table it needs is missing or malformed, so
// the caller can subset another way.
std::string SubsetGlyfFont(const std::function<std::string_view(std::uint32_t tag)>& table,
                           const std::vector<std::uint32_t>& glyphs,
                           const std::vector<std::pair<char32_t, std::uint32_t>>& characters,
                           std::uint16_t advance);
