// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Options.h"

int HeaderBlockHeight(int options, int lineHeight) {
    const int name = options & 0x03;
    const int date = options & 0xF0;
    const int page = options & 0x0C;
    // Name and date take a row each plus half a row: lineHeight 20 gives 50, with or without page
    // numbers.
    if (name && date)
        return 2 * lineHeight + lineHeight / 2;
    if (name || date || page)
        return lineHeight + lineHeight / 2;
    return 0;
}
