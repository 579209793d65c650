// SPDX-License-Identifier: GPL-3.0-or-later
// A style the family has no member for is made up from the member it has; a style it has is
// its own member, never made up on top.
#include <gtest/gtest.h>

#include "fonts/FontResolver.h"
#include "fonts/ScaledFont.h"

namespace {

TEST(SyntheticStyleTest, OnlyWhatTheResolvedFaceLacksIsMadeUp) {
    CFontResolver& fonts = CFontResolver::Shared();
    // Noto Mono has one member, Noto Sans Mono a bold one, Liberation Mono all four.
    if (fonts.Resolve("Noto Mono", 400, false)->Family() != "Noto Mono" ||
        fonts.Resolve("Noto Sans Mono", 700, false)->Family() != "Noto Sans Mono")
        FAIL() << "fonts-noto-mono is not installed (scripts/setup installs it)";
    struct Case {
        const char* family;
        int weight;
        bool italic;
        bool stroked, slanted;
    } cases[] = {
        {"Noto Mono", 400, false, false, false},
        {"Noto Mono", 700, false, true, false},
        {"Noto Mono", 400, true, false, true},
        {"Noto Mono", 700, true, true, true},
        {"Noto Mono", 500, false, false, false},
        {"Noto Sans Mono", 700, false, false, false},
        {"Noto Sans Mono", 700, true, false, true},
        {"Liberation Mono", 700, true, false, false},
        {"Liberation Mono", 400, true, false, false},
        {"Liberation Mono", 1000, false, false, false},
    };
    const int pixels = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.family << " " << c.weight << (c.italic ? " italic" : ""));
        FontRequest request;
        request.family = c.family;
        request.pixelSize = pixels;
        request.weight = c.weight;
        request.italic = c.italic;
        const CScaledFont font = CScaledFont::Make(request);
        ASSERT_NE(font.Face(), nullptr);
        const SyntheticStyle made = font.Synthetic(*font.Face());
        EXPECT_EQ(made.stroke > 0, c.stroked);
        EXPECT_EQ(made.skew != 0, c.slanted);
        if (c.stroked) { // a thin stroke, growing with the size: stems stay open
            EXPECT_NEAR(made.stroke, pixels / 30.0, 0.5);
        }
        if (c.slanted) { // tops lean right, about as far as an oblique member's
            EXPECT_NEAR(made.skew, 0.21, 0.01);
        }
    }
}

// Made-up styles change no advance: the bold and italic fonts of a family with one member
// measure exactly as its plain one.
TEST(SyntheticStyleTest, MadeUpStylesKeepEveryAdvance) {
    FontRequest plain;
    plain.family = "Noto Mono";
    plain.pixelSize = 167;
    if (CScaledFont::Make(plain).Face()->Family() != "Noto Mono")
        FAIL() << "fonts-noto-mono is not installed (scripts/setup installs it)";
    FontRequest boldItalic = plain;
    boldItalic.weight = 700;
    boldItalic.italic = true;
    const CScaledFont a = CScaledFont::Make(plain), b = CScaledFont::Make(boldItalic);
    EXPECT_EQ(a.Face(), b.Face());
    EXPECT_EQ(a.AveCharWidth(), b.AveCharWidth());
    EXPECT_EQ(a.LinePitch(), b.LinePitch());
    EXPECT_EQ(a.TextExtent(std::string_view("int main(void) { return 0; }")),
              b.TextExtent(std::string_view("int main(void) { return 0; }")));
}

} // namespace
