// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "settings/QuenderlyDoc.h"

namespace {

// These tests run the extension lookups of CQuenderlyDoc against one small table held in memory,
// with no store or printer. Each test takes a fresh document from the helper, and the name "c"
// stands in two rows with spacings 3 and 99, so a result shows which row was taken.
CQuenderlyDoc WithTable() {
    CQuenderlyDoc doc;
    doc.m_extensions = {{"Default", 8}, {"h", 4}, {"c", 3}, {"txt", 8}, {"c", 99}};
    return doc;
}

} // namespace

TEST(ExtensionLookup, FindTabSpacingMatchesTheFirstRowByteForByte) {
    const CQuenderlyDoc doc = WithTable();
    struct Case {
        const char* ext;
        bool found;
        int spacing;
    } cases[] = {
        {"c", true, 3},       // first of two rows named "c"
        {"C", false, 0},      // case matters
        {"Default", true, 8}, // the Default entry is a row like any other
        {"", false, 0},       {"cpp", false, 0}, {"txt", true, 8},
    };
    for (const Case& c : cases) {
        // The -1 is a marker: it must survive a failed lookup, while a found row overwrites it.
        int out = -1;
        EXPECT_EQ(doc.FindTabSpacing(c.ext, &out), c.found) << c.ext;
        EXPECT_EQ(out, c.found ? c.spacing : -1) << c.ext; // untouched when not found
    }
    int def = 0;
    EXPECT_TRUE(doc.GetDefaultTabSpacing(&def));
    EXPECT_EQ(def, 8);
}

// A listed extension ranks before an unlisted one, and two unlisted ones tie at 0. "H" has no row
// of its own, so it comes after "c".
TEST(ExtensionLookup, CompareExtensionOrderRanksByTableRow) {
    const CQuenderlyDoc doc = WithTable();
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"h", "c", -1},       {"c", "h", 1},         {"h", "h", -1}, // listed with itself
        {"x", "x", 0},        {"h", "x", -1},        {"x", "h", 1},  {"x", "y", 0},
        {"Default", "h", -1}, {"txt", "Default", 1}, {"H", "c", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.CompareExtensionOrder(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(ExtensionLookup, AreExtensionsListedNeedsBoth) {
    const CQuenderlyDoc doc = WithTable();
    struct Case {
        const char* a;
        const char* b;
        bool expected;
    } cases[] = {
        {"h", "c", true},  {"c", "h", true},  {"h", "h", true},  {"h", "x", false},
        {"x", "h", false}, {"x", "x", false}, {"H", "c", false}, {"Default", "txt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.AreExtensionsListed(c.a, c.b), c.expected) << c.a << " and " << c.b;

    // With no rows nothing is listed, so even two equal names fail and any order is a tie.
    const CQuenderlyDoc empty;
    EXPECT_FALSE(empty.AreExtensionsListed("", ""));
    EXPECT_EQ(empty.CompareExtensionOrder("a", "b"), 0);
}
