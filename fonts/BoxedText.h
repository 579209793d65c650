// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "interfaces/Surface.h"

class CScaledFont;

// One line of DrawTextEx in a box, laid out the same way on every surface, so the preview
// measures and places a header's text exactly as the PDF writer does.

// text shortened to width with an ellipsis (U+2026): at the end, or in the middle keeping
// as much of both ends. Empty when not even the ellipsis fits.
std::u32string ElideText(const CScaledFont& font, std::u32string_view text, int width, bool middle);

struct BoxedLine {
    int height = 0;       // the text's height, which DrawTextEx returns
    std::optional<int> x; // where to draw the text; none when there is nothing to draw
};

// Lays text out in rect by DrawTextEx's flags. Only a text that measures wider than the box
// is shortened (in place), so a box sized by this measurement keeps all of its text. With
// DT_CALCRECT, rect's right and bottom receive the size needed and nothing is drawn.
BoxedLine LayOutInBox(const CScaledFont& font, std::u32string& text, Rect& rect, unsigned flags);
