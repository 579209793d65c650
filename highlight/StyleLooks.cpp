// SPDX-License-Identifier: GPL-3.0-or-later
#include "highlight/StyleLooks.h"

#include <algorithm>

namespace {

// The library's default styles by number.
enum Style : std::uint8_t {
    kKeyword = 1,
    kControlFlow = 4,
    kPreprocessor = 8,
    kImport = 15,
    kComment = 21,
    kDocumentation = 22,
    kAnnotation = 23,
    kCommentVar = 24,
    kRegionMarker = 25,
    kInformation = 26,
    kWarning = 27,
    kAlert = 28,
};

constexpr std::uint32_t kCommentGrey = 0x555555;

bool IsBold(std::uint8_t style) {
    return style == kKeyword || style == kControlFlow || style == kPreprocessor ||
           style == kImport || style == kAlert;
}

bool IsComment(std::uint8_t style) {
    // The range takes in every style from 21 to 28, so an alert is a comment here as well as bold
    // and comes out both bold and italic.
    return style >= kComment && style <= kAlert;
}

// A colour no lighter than the comment grey: each channel scaled down together.
std::uint32_t Darkened(std::uint32_t rgb) {
    const int r = static_cast<int>((rgb >> 16) & 0xFF);
    const int g = static_cast<int>((rgb >> 8) & 0xFF);
    const int b = static_cast<int>(rgb & 0xFF);
    const int brightest = std::max({r, g, b});
    // The grey has equal channels, so its lowest byte (0x55, 85) serves as the limit for all
    // three.
    constexpr int kMost = static_cast<int>(kCommentGrey & 0xFF);
    // Returning here also keeps black, whose brightest channel is 0, away from the division below.
    if (brightest <= kMost)
        return rgb & 0xFFFFFF;
    // One factor for all channels keeps the hue: 0xFF8000 has 255 as its brightest, so 255 becomes
    // 85, 128 becomes 42 and 0 stays, giving 0x552A00.
    const auto scale = [&](int c) { return static_cast<std::uint32_t>(c * kMost / brightest); };
    return (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

} // namespace

StyleLooks LooksFor(HighlightMode mode, const ThemeStyles& theme) {
    StyleLooks looks{};
    // Starting at 1 leaves style 0 with the defaults of TextLook.
    for (std::size_t i = 1; i < looks.size(); ++i) {
        const auto style = static_cast<std::uint8_t>(i);
        TextLook& look = looks[i];
        look.bold = IsBold(style);
        look.italic = IsComment(style);
        // Only the theme's colour is taken; its bold and italic are not read, so weight and slant
        // are the same in both modes.
        if (mode == HighlightMode::Color)
            look.rgb = IsComment(style) ? Darkened(theme[i].rgb) : theme[i].rgb & 0xFFFFFF;
        else
            look.rgb = IsComment(style) ? kCommentGrey : 0;
    }
    return looks;
}
