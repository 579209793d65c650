// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtFont.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPaintDevice>

namespace {

// Builds a QFont from a font record. MakeQtFont sets the face, size, weight and style flags first,
// with the size and weight brought into range by their own helpers, and takes the style hint from
// pitchAndFamily. The stretch comes last, because it is worked out by measuring the font as set so
// far.
constexpr std::uint8_t kFixedPitch = 1; // low bits of pitchAndFamily
constexpr std::uint8_t kFamilyMask = 0xF0;
constexpr std::uint8_t kRoman = 0x10, kSwiss = 0x20, kModern = 0x30;

QFont::StyleHint StyleHintOf(std::uint8_t pitchAndFamily) {
    // Fixed pitch outranks the family: 0x11 gives TypeWriter, although its family bits say roman.
    if ((pitchAndFamily & 0x03) == kFixedPitch)
        return QFont::TypeWriter;
    switch (pitchAndFamily & kFamilyMask) {
    case kRoman:
        return QFont::Serif;
    case kSwiss:
        return QFont::SansSerif;
    case kModern:
        return QFont::TypeWriter;
    default:
        return QFont::AnyStyle;
    }
}

} // namespace

int QtFontPixelSize(std::int64_t height, int deviceDpiY) {
    std::int64_t pixels = height < 0 ? -height : height;
    // At 96 dpi this gives (1152 + 36) / 72 = 16 pixels; the 36 rounds to the nearest pixel.
    if (pixels == 0)
        pixels = (12LL * std::max(deviceDpiY, 1) + 36) / 72;
    return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, kMaxFontPixelSize));
}

int QtFontWeight(std::int32_t weight) {
    // Tested before the clamp, which would turn 0 into 1, the thinnest weight.
    if (weight == 0)
        return QFont::Normal;
    return std::clamp(weight, 1, 1000);
}

QFont MakeQtFont(const LogFont& record, QPaintDevice& device) {
    QFont font(QString::fromUtf8(record.FaceName().data(),
                                 static_cast<qsizetype>(record.FaceName().size())));
    font.setPixelSize(QtFontPixelSize(record.height, device.logicalDpiY()));
    font.setWeight(static_cast<QFont::Weight>(QtFontWeight(record.weight)));
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    const bool fixed = (record.pitchAndFamily & 0x03) == kFixedPitch;
    font.setFixedPitch(fixed);
    font.setStyleHint(StyleHintOf(record.pitchAndFamily));

    const std::int64_t wanted = std::abs(static_cast<std::int64_t>(record.width));
    if (wanted > 0) {
        const int natural = QFontMetrics(font, &device).averageCharWidth();
        if (natural > 0) {
            // A percentage of the unstretched width: 6 wanted against 8 natural gives 75. A
            // natural width of 0 never reaches this division.
            const double stretch = std::round(100.0 * static_cast<double>(wanted) / natural);
            font.setStretch(static_cast<int>(std::clamp(stretch, 1.0, 4000.0)));
        }
    }
    return font;
}
