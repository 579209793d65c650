// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// A colour glyph as its face stores it (a bitmap strike): 8-bit RGBA, straight alpha, rows
// from the top. Where it stands is in the face's font units: its left edge from the pen,
// its top above the baseline, and how many units one pixel covers.
struct ColourBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    double left = 0;
    double top = 0;
    double unitsPerPixel = 1;
    // Whether every pixel is opaque (no soft mask needed).
    bool opaque = false;
};
