// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// A 64-bit figure brought back into an int, held at INT_MIN or INT_MAX when it lies beyond.
constexpr int SaturateToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Converts a length in millimetres to device units at the given resolution:
// trunc(dpi * mm / 25.4), computed in double and truncated toward zero.
// Safe for any input: NaN gives 0, and a result beyond the range of int (including
// infinities) saturates to INT_MIN or INT_MAX, so no conversion is undefined.
int MillimetresToDevice(double mm, int dotsPerInch);

// The largest font height, in device units, that a stored point size turns into
// (about 22 m at 1200 dpi). Anything a settings file may hold stays far from int overflow
// in the metrics derived from the font (line pitch, 26-character measures, band heights).
constexpr int kMaxFontDeviceHeight = 1 << 20;

// points * dpi / 72 rounded to nearest, as MulDiv does, but saturating at
// +-kMaxFontDeviceHeight instead of failing.
int PointsToDevice(int points, int dotsPerInch);
