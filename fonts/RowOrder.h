// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The display order of one printed row (Unicode Bidirectional Algorithm, through FriBidi):
// its resolved levels, trailing white space reset to the paragraph's (L1), and the order the
// code points are shown in, left to right (L2). Mirroring (L4) is left to shaping, which
// mirrors what an odd level draws.
struct RowOrder {
    std::vector<std::uint8_t> levels; // per code point; odd reads right to left
    std::vector<int> visual;          // visual[v]: the code point shown at position v
};

// True when a left-to-right paragraph of text is shown as it is stored: nothing in it reads
// right to left or sets a direction.
bool ShownAsStored(std::u32string_view text);

// Whether a paragraph reads right to left by its first strong letter (rules P2 and P3);
// one without any reads left to right.
bool ParagraphReadsRightToLeft(std::u32string_view text);

// False, with order untouched, when the text reads left to right as it is: a left-to-right
// paragraph with nothing right-to-left and no explicit direction in it.
bool OrderRow(std::u32string_view text, bool rightToLeft, RowOrder& order);
