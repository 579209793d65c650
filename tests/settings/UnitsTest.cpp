// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "interfaces/Surface.h"
#include "settings/Units.h"

// Pins down how lengths in millimetres and points become device units. Millimetres are truncated
// toward zero and points are rounded with halves away from zero, and both clamp where the result
// would be too large. Tables cover chosen values and extremes, and a sweep compares the point
// conversion with MulDiv.
TEST(MillimetresToDevice, TruncatesTowardZeroAndSaturates) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double mm;
        int dpi;
        int expected;
    } cases[] = {
        {15.0, 300, 177},       {20.0, 300, 236},        {-15.0, 300, -177},  {25.4, 1200, 1200},
        {0.0, 1200, 0},         {std::nan(""), 1200, 0}, {inf, 300, INT_MAX}, {-inf, 300, INT_MIN},
        {1e300, 1200, INT_MAX}, {-1e300, 1200, INT_MIN}, {1e300, 0, 0},       {15.0, -300, -177},
    };
    // 15 mm at 300 dpi is about 177.17 dots, so 177; -15 mm gives -177, where rounding down would
    // give -178.
    for (const Case& c : cases)
        EXPECT_EQ(MillimetresToDevice(c.mm, c.dpi), c.expected) << c.mm << " mm at " << c.dpi;
}

TEST(MillimetresToDevice, EdgesOfIntRange) {
    // Just inside and just outside INT_MAX at one dot per inch.
    constexpr double perMm = 0.03937007874015748;
    // The factor puts the product about 0.000002 below INT_MAX, so truncation loses a whole unit.
    EXPECT_EQ(MillimetresToDevice(2147483647.0 / perMm * (1 - 1e-15), 1), INT_MAX - 1);
    EXPECT_EQ(MillimetresToDevice(2147483648.5 / perMm, 1), INT_MAX);
}

TEST(PointsToDevice, RoundsLikeMulDivAndSaturates) {
    struct Case {
        int points;
        int dpi;
        int expected;
    } cases[] = {
        {8, 300, 33},
        {8, 1200, 133},
        {9, 300, 38}, // 37.5 rounds away from zero
        {-9, 300, -38},
        {0, 1200, 0},
        {2000000000, 1200, kMaxFontDeviceHeight},
        {INT_MIN, 1200, -kMaxFontDeviceHeight},
        {INT_MAX, INT_MAX, kMaxFontDeviceHeight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsToDevice(c.points, c.dpi), c.expected) << c.points << " pt at " << c.dpi;
}

TEST(PointsToDevice, AgreesWithMulDivWhereTheFontIsReal) {
    // The largest size is 2000 * 2400 / 72, about 66667 dots, which the clamp must leave alone.
    for (int dpi : {72, 96, 300, 600, 1200, 2400})
        for (int points = -2000; points <= 2000; ++points)
            ASSERT_EQ(PointsToDevice(points, dpi), MulDiv(points, dpi, 72)) << points << " " << dpi;
}
