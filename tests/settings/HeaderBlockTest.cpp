// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "settings/Options.h"

// Checks that the band height is 0, one and a half or two and a half line pitches, depending on
// which of the low eight option bits are set.
TEST(HeaderBlockHeight, FollowsTheNameDateAndPageBits) {
    struct Case {
        int options;
        int expected; // with a band line pitch of 20
    } cases[] = {
        {0x000, 0},  {0x100, 0},  {0x003, 30}, {0x011, 50}, {0x00C, 30},
        {0x0F0, 30}, {0x1FF, 50}, {0x200, 0},  {0x104, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeaderBlockHeight(c.options, 20), c.expected) << std::hex << c.options;
    EXPECT_EQ(HeaderBlockHeight(0x011, 7), 17); // halves truncate
}
