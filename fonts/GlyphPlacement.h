// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/ScaledFont.h"

// A glyph at its pen position on the baseline, in device units, as every surface draws it.
struct PlacedGlyph {
    const CFontFace* face = nullptr;
    std::uint32_t id = 0;
    double x = 0;
    double rise = 0;                // upward shift
    char32_t codePoint = 0;         // what it stands for (0 for a cluster's later glyphs)
    const char32_t* text = nullptr; // a shaped cluster's text, on its first glyph
    std::uint32_t textLength = 0;
    int cells = 1; // columns it takes in a grid row (1 or 2)
    // id is the face's own glyph for codePoint (its character map says so).
    bool mapped = false;
    // Horizontal scale of this glyph alone, from its pen position: a glyph or cluster wider
    // than its cells on the grid is narrowed to fit them.
    double squeeze = 1;
};

// Text placed by its unhinted advances from x, no kerning. Returns the pen's end.
double PlaceRun(const CScaledFont& font, double x, std::u32string_view text,
                std::vector<PlacedGlyph>& out);

// A row on the column grid: code point i belongs to the cluster starting at
// x + columns[i] * cellWidth; code points sharing a column are one cluster, shaped when it
// holds more than one. A cluster's cells run up to the next cluster's column, the last
// one's up to endColumn. Whatever is wider than its cells by more than 5% is narrowed to
// fit them. Returns the right edge of what was placed.
double PlaceGrid(const CScaledFont& font, double x, std::u32string_view text,
                 std::span<const int> columns, int endColumn, int cellWidth,
                 std::vector<PlacedGlyph>& out);
