// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/SyntheticStyle.h"

namespace {

constexpr int kBold = 600;
// A stroke of a thirtieth of the em thickens each stem by about as much as a monospaced
// family's bold member does, without closing the counters of small letters.
constexpr double kStrokePerEm = 1.0 / 30.0;
// tan 12 degrees, the slant of the usual oblique members.
constexpr double kSkew = 0.2126;

} // namespace

SyntheticStyle SyntheticStyleOf(const CFontFace& face, int weight, bool italic, double pixelSize) {
    SyntheticStyle style;
    if (weight >= kBold && face.Weight() < kBold && pixelSize > 0)
        style.stroke = pixelSize * kStrokePerEm;
    if (italic && face.ItalicAngle() == 0)
        style.skew = kSkew;
    return style;
}
