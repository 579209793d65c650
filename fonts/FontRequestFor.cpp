// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/FontRequestFor.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Turns font descriptions into a FontRequest, either from a LogFont record or from loose values.
// Both ways share the same helpers, which bring size, weight and width into range, and differ in
// the width rule they set. BandRequestFor leaves italic and monospaceHint at the request's
// defaults.
constexpr std::uint8_t kFixedPitch = 1; // low bits of pitchAndFamily
constexpr std::uint8_t kModern = 0x30;  // family bits: fixed-pitch designs

int ClampedWidth(std::int64_t width) {
    // The limit applies before the narrowing to int, and a width of 0 stays 0.
    return static_cast<int>(std::min<std::int64_t>(std::llabs(width), kMaxFontPixelSize * 40LL));
}

} // namespace

int FontPixelSize(std::int64_t height, int deviceDpiY) {
    std::int64_t pixels = height < 0 ? -height : height;
    // Zero means 12 points; adding 36 rounds to the nearest pixel. At 96 dpi, (1152 + 36) / 72
    // gives 16.
    if (pixels == 0)
        pixels = (12LL * std::max(deviceDpiY, 1) + 36) / 72;
    return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, kMaxFontPixelSize));
}

int FontWeight(std::int32_t weight) {
    // So -5 becomes 1 and 1200 becomes 1000.
    return weight == 0 ? 400 : std::clamp(weight, 1, 1000);
}

FontRequest RequestFor(const LogFont& font, int deviceDpiY) {
    FontRequest request;
    request.family = std::string(font.FaceName());
    request.pixelSize = FontPixelSize(font.height, deviceDpiY);
    request.weight = FontWeight(font.weight);
    request.italic = font.italic != 0;
    // Either mark is enough: 0x32 counts through its family bits alone.
    request.monospaceHint =
        (font.pitchAndFamily & 0x03) == kFixedPitch || (font.pitchAndFamily & 0xF0) == kModern;
    request.width = ClampedWidth(font.width);
    request.widthRule = FontRequest::WidthRule::FaceAverage;
    return request;
}

FontRequest BandRequestFor(int height, int width, int weight, std::string_view face,
                           int deviceDpiY) {
    FontRequest request;
    request.family = std::string(face);
    request.pixelSize = FontPixelSize(height, deviceDpiY);
    request.weight = FontWeight(weight);
    request.width = ClampedWidth(width);
    request.widthRule = FontRequest::WidthRule::LetterFrequency;
    return request;
}
