// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fonts/FontFace.h"

// How a face is drawn in a style it has no member for: emboldened by stroking its outlines
// as they are filled, slanted by shearing them. Neither changes an advance, so a row in a
// made-up style keeps the plain row's columns.
struct SyntheticStyle {
    double stroke = 0; // width of the stroke around the outlines, device units; 0: none
    double skew = 0;   // horizontal shift per unit of height above the baseline; 0: upright
    bool Any() const { return stroke > 0 || skew != 0; }
    bool operator==(const SyntheticStyle&) const = default;
};

// What of a style asked for (weight 100-900, italic) the face lacks, at an em size in device
// units: bold (600 and up) from a face lighter than that, italic from an upright face.
SyntheticStyle SyntheticStyleOf(const CFontFace& face, int weight, bool italic, double pixelSize);
