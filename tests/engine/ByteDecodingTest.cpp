// SPDX-License-Identifier: GPL-3.0-or-later
// What iconv makes of each byte of a character set on its own, which both the locale's
// byte table and a named single-byte encoding are built from.
#include <gtest/gtest.h>

#include "engine/Charset.h"

namespace {

TEST(DecodeEachByte, TellsSingleByteSetsFromTheRest) {
    struct Case {
        const char* codeset;
        bool single;
        unsigned byte;    // a byte to look at
        char32_t decoded; // what it is alone
    } cases[] = {
        {"ISO-8859-7", true, 0xE9, U'\u03B9'}, {"WINDOWS-1251", true, 0xC0, U'\u0410'},
        {"ISO-8859-7", true, 0xAE, 0xFFFD}, // a byte the set leaves undefined
        {"SHIFT_JIS", false, 0x82, 0xFFFD}, // a lead byte waiting for its second
        {"UTF-16LE", false, 0x41, 0xFFFD},  // no byte is a character alone
        {"IBM037", false, 0xC1, U'A'},      // EBCDIC: ASCII bytes are not themselves
    };
    for (const Case& c : cases) {
        ByteTable table{};
        bool single = !c.single;
        ASSERT_TRUE(DecodeEachByte(c.codeset, table, single)) << c.codeset;
        EXPECT_EQ(single, c.single) << c.codeset;
        EXPECT_EQ(table[c.byte], c.decoded) << c.codeset << " " << c.byte;
    }
}

TEST(DecodeEachByte, AnUnknownSetIsRefused) {
    ByteTable table{};
    bool single = true;
    EXPECT_FALSE(DecodeEachByte("NO-SUCH-SET", table, single));
}

} // namespace
