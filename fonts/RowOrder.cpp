// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/RowOrder.h"

#include <fribidi.h>

#include <numeric>

// Decides whether a row's code points must be reordered for display and, if so, works out levels
// and order with FriBidi. A cheap scan by type comes first and lets plain left-to-right text skip
// the full algorithm. The paragraph's direction is passed in to the ordering step, not detected
// there.
bool ShownAsStored(std::u32string_view text) {
    for (const char32_t c : text) {
        if (c < 0x0590)
            continue;
        const FriBidiCharType type = fribidi_get_bidi_type(c);
        // Arabic digits (AN) are not RTL by mask, yet two such numbers with a space between them
        // swap places even in a left-to-right paragraph.
        if (FRIBIDI_IS_RTL(type) || FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type) ||
            type == FRIBIDI_TYPE_AN)
            return false;
    }
    return true;
}

bool ParagraphReadsRightToLeft(std::u32string_view text) {
    if (text.empty() || ShownAsStored(text))
        return false;
    std::vector<FriBidiCharType> types(text.size());
    fribidi_get_bidi_types(reinterpret_cast<const FriBidiChar*>(text.data()),
                           static_cast<FriBidiStrIndex>(text.size()), types.data());
    // With no strong letter FriBidi returns FRIBIDI_PAR_ON, which compares unequal and so counts
    // as left to right.
    return fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(text.size())) ==
           FRIBIDI_PAR_RTL;
}

bool OrderRow(std::u32string_view text, bool rightToLeft, RowOrder& order) {
    // A right-to-left paragraph goes on even when all Latin: "abc." gets levels 2 2 2 1 and visual
    // 3 0 1 2, putting the full stop at the left.
    if (text.empty() || (!rightToLeft && ShownAsStored(text)))
        return false;
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    std::vector<FriBidiLevel> levels(text.size());
    // The result is the highest level plus one, so 0 means failure, not a row at level 0.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                            levels.data()) == 0)
        return false;
    std::vector<FriBidiStrIndex> map(text.size());
    // FriBidi permutes the map it is given, so it must start as the identity to end up holding
    // code point indices.
    std::iota(map.begin(), map.end(), 0);
    // Marks stay with their base: a row's clusters move as a whole, so no flag is needed.
    if (fribidi_reorder_line(0, types.data(), n, 0, base, levels.data(), nullptr, map.data()) == 0)
        return false;
    // Copied only after reordering, which resets trailing white space in levels, and after the
    // last failure return, so order is never half written.
    order.levels.assign(levels.begin(), levels.end());
    order.visual.assign(map.begin(), map.end());
    return true;
}
