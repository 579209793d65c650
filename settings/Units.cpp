// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Turns lengths into whole device units and keeps both results within fixed bounds: 20 mm at 600
// dpi is 472.44, cut to 472.
int MillimetresToDevice(double mm, int dotsPerInch) {
    constexpr double kInchesPerMillimetre = 0.03937007874015748;
    const double value = std::trunc(dotsPerInch * mm * kInchesPerMillimetre);
    // NaN compares false with both bounds below, so without this exit it would reach the undefined
    // cast.
    if (std::isnan(value))
        return 0;
    // INT_MAX + 1 is exactly representable; anything at or above it does not fit.
    constexpr double kUpper = 2147483648.0;
    constexpr double kLower = -2147483648.0;
    if (value >= kUpper)
        return std::numeric_limits<int>::max();
    if (value < kLower)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int PointsToDevice(int points, int dotsPerInch) {
    const std::int64_t num = static_cast<std::int64_t>(points) * dotsPerInch;
    // Half of 72 is added before dividing: 8 points at 600 dpi give 4836 / 72 = 67.
    const std::int64_t q = num >= 0 ? (num + 36) / 72 : -((-num + 36) / 72);
    return static_cast<int>(
        std::clamp<std::int64_t>(q, -kMaxFontDeviceHeight, kMaxFontDeviceHeight));
}
