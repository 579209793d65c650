// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/BoxedText.h"

#include <algorithm>

#include "fonts/ScaledFont.h"

namespace {

// Shortens a line of text to a width and works out where in a rectangle it is drawn, from the
// font's own measurements. LayOutInBox measures first, calls ElideText only for a text too wide,
// then measures again, since size and alignment must follow the shortened text.
constexpr char32_t kEllipsis = 0x2026;

} // namespace

std::u32string ElideText(const CScaledFont& font, std::u32string_view text, int width,
                         bool middle) {
    const double available = width - font.AdvanceExact(kEllipsis);
    if (available < 0)
        return {};
    if (!middle) {
        // As many leading characters as stay under the width left beside the ellipsis.
        double used = 0;
        std::size_t keep = 0;
        while (keep < text.size()) {
            used += font.AdvanceExact(text[keep]);
            // An exact fit stops here too. With 90 available and advances of 20, the fifth
            // character brings the sum to 100, so four are kept.
            if (used >= available)
                break;
            ++keep;
        }
        std::u32string out(text.substr(0, keep));
        out += kEllipsis;
        return out;
    }
    // The same number of characters from each end, as many as fit.
    double used = 0;
    std::size_t left = 0, right = text.size();
    while (left < right) {
        // A lone middle character is counted once: of three, the first round takes the outer two
        // and the second only text[1], after which left and right are both 2.
        const double add = font.AdvanceExact(text[left]) +
                           (right - 1 > left ? font.AdvanceExact(text[right - 1]) : 0.0);
        if (used + add >= available)
            break;
        used += add;
        ++left;
        if (right - 1 >= left)
            --right;
    }
    std::u32string out(text.substr(0, left));
    out += kEllipsis;
    out += text.substr(right);
    return out;
}

BoxedLine LayOutInBox(const CScaledFont& font, std::u32string& text, Rect& rect, unsigned flags) {
    if ((flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) &&
        font.TextExtent(std::u32string_view(text)) > rect.Width())
        text = ElideText(font, text, std::max(rect.Width(), 0), (flags & DT_PATH_ELLIPSIS) != 0);
    const int extent = font.TextExtent(std::u32string_view(text));
    BoxedLine line;
    line.height = font.Height();
    if (flags & DT_CALCRECT) {
        rect.right = rect.left + extent;
        rect.bottom = rect.top + line.height;
        return line;
    }
    if (text.empty())
        return line;
    // Without an ellipsis flag the text may be wider than the box and then starts left of it when
    // centred: width 60 and extent 100 give left - 20.
    if (flags & DT_CENTER)
        line.x = rect.left + (rect.Width() - extent) / 2;
    else if (flags & DT_RIGHT)
        line.x = rect.right - extent;
    else
        line.x = rect.left;
    return line;
}
