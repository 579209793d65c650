// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LineDirection.h"

#include <fribidi.h>

// Tracks the depth of open isolates and stops at the first letter at depth zero; an isolate left
// open hides the rest.
bool StartsRightToLeft(std::u32string_view paragraph) {
    int isolates = 0;
    for (const char32_t c : paragraph) {
        // No code point below 'A' is a letter or isolate, so the type lookup is skipped.
        if (c < 0x41)
            continue;
        const FriBidiCharType type = fribidi_get_bidi_type(c);
        if (FRIBIDI_IS_ISOLATE(type)) {
            // An unmatched PDI keeps the depth at zero, so letters after it still count.
            if (type == FRIBIDI_TYPE_PDI)
                isolates = isolates > 0 ? isolates - 1 : 0;
            else
                ++isolates;
            continue;
        }
        if (isolates == 0 && FRIBIDI_IS_LETTER(type))
            return FRIBIDI_IS_RTL(type);
    }
    return false;
}
