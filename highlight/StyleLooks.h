// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "highlight/HighlightProtocol.h"
#include "interfaces/Highlighter.h"

// A style as the library's printing theme shows it.
struct ThemeStyle {
    std::uint32_t rgb = 0;
    bool bold = false;
    bool italic = false;
};

using ThemeStyles = std::array<ThemeStyle, HighlightProtocol::kStyleCount>;
using StyleLooks = std::array<TextLook, HighlightProtocol::kStyleCount>;

// The look of each of the library's default styles in a mode. Both modes set keywords,
// control flow and preprocessor lines bold and comments italic; print mode keeps text
// black and comments dark grey, colour mode takes the theme's colours, with comments
// darkened so they hold up in small text. Style 0 is plain black in every mode.
StyleLooks LooksFor(HighlightMode mode, const ThemeStyles& theme);
