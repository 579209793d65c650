// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/ColourBitmap.h"
#include "fonts/ScaledFont.h"
#include "interfaces/Surface.h"

// A glyph at its pen position on the baseline, in device units, as every surface draws it.
struct PlacedGlyph {
    const CFontFace* face = nullptr;
    std::uint32_t id = 0;
    double x = 0;
    double rise = 0;                // upward shift
    char32_t codePoint = 0;         // what it stands for (0 for a cluster's later glyphs)
    const char32_t* text = nullptr; // a shaped cluster's text, on its first glyph
    std::uint32_t textLength = 0;
    // Columns it takes in a grid row (1 or 2); 0 for a cluster's glyphs but the one that
    // takes its cells; -1 where it is measured by its own advance (joined letters).
    int cells = 1;
    // id is the face's own glyph for codePoint (its character map says so).
    bool mapped = false;
    // Horizontal scale of this glyph alone, from its pen position: a glyph or cluster wider
    // than its cells on the grid is narrowed to fit them.
    double squeeze = 1;
    // On a cluster's first glyph: how many glyphs, from this one, draw its text, and whether
    // a reader needs that text spelled out (ActualText) since the glyphs do not tell it: a
    // ligature, several glyphs, or a glyph that is not the character's own.
    std::uint32_t glyphCount = 1;
    bool actualText = false;
    // Drawn invisibly: the text layer of a cluster shown as a colour picture.
    bool hidden = false;
    // A colour picture instead of a glyph (face and id are the colour face's, never drawn as
    // text): its left edge at x, its top imageTop above the baseline, its size; device units.
    const ColourBitmap* image = nullptr;
    float imageTop = 0;
    float imageWidth = 0;
    float imageHeight = 0;
};

// Text placed by its unhinted advances from x, no kerning. Returns the pen's end.
double PlaceRun(const CScaledFont& font, double x, std::u32string_view text,
                std::vector<PlacedGlyph>& out);

// Which code points of a grid row are placed: [begin, end), both on cluster starts.
struct GridPart {
    std::size_t begin = 0;
    std::size_t end = std::numeric_limits<std::size_t>::max();
};

// Where a grid row, or the part of it, was placed: the cells its clusters are shown in
// run from leftColumn to rightColumn (a part that crosses a change of direction may have
// others' cells between its own), and its glyphs end at right.
struct GridExtent {
    int leftColumn = 0;
    int rightColumn = 0;
    double right = 0;
};

// A row on the column grid: code point i belongs to the cluster starting at
// x + columns[i] * cellWidth; code points sharing a column are one cluster. A cluster's
// cells run up to the next cluster's column, the last one's up to endColumn. The row's text
// (past reading.textStart) is shown in display order within the cells it takes, and each
// run of one level, script and face is shaped as a whole, so letters join and conjuncts
// form; each shaped cluster keeps the cells of its characters, and whatever is wider than
// its cells by more than 5% is narrowed to fit them. A run of a joining script (Arabic)
// is scaled as a whole to its cells, so its letters stay joined. Glyphs come out in display
// order, left to right.
// A cluster that asks for an emoji picture (a pictograph, a keycap, a flag, a ZWJ sequence,
// a variation selector 16) and that a colour face has is drawn as that face's pictures,
// kept within its cells and the line, over the glyphs an outline face gives it, which are
// hidden and keep the text layer.
// Only the part's clusters are placed, but the row is ordered as a whole, so a stretch drawn
// in a look of its own stands where the plain row shows it; runs are shaped within the part.
GridExtent PlaceGrid(const CScaledFont& font, double x, std::u32string_view text,
                     std::span<const int> columns, int endColumn, int cellWidth,
                     std::vector<PlacedGlyph>& out, const GridReading& reading = {},
                     const GridPart& part = {});

// The column each code point of a grid row is shown at, as PlaceGrid shows the row.
void ShowGrid(std::u32string_view text, std::span<const int> columns, int endColumn,
              const GridReading& reading, std::vector<int>& shown);
