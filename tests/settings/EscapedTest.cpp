// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfaces/Escaped.h"

#include <string>

#include <gtest/gtest.h>

#include "text/Text.h"

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string shown;
};

class EscapedCases : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedCases, AreShownWrittenOut) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(Escaped(c.text), c.shown);
    // Shown once more, nothing changes: a name escaped early may be escaped again later.
    EXPECT_EQ(Escaped(Escaped(c.text)), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, EscapedCases,
    testing::Values(EscapeCase{"Plain", "report 2027.txt", "report 2027.txt"},
                    EscapeCase{"Letters", "Grüße, 東京, עברית.txt", "Grüße, 東京, עברית.txt"},
                    EscapeCase{"Escape", "a\x1b[31mred", "a\\x1b[31mred"},
                    EscapeCase{"LineBreaks", "a\nb\rc\td", "a\\nb\\rc\\td"},
                    EscapeCase{"BellAndNul", std::string("a\a\0b", 4), "a\\x07\\x00b"},
                    EscapeCase{"Delete", "a\x7f", "a\\x7f"},
                    // U+009B is a CSI to terminals that read C1 controls.
                    EscapeCase{"C1",
                               "a\xc2\x9b"
                               "31m\xc2\x85",
                               "a\\u009b31m\\u0085"},
                    EscapeCase{"NotUtf8", "caf\xe9 \xff", "caf\\xe9 \\xff"},
                    EscapeCase{"CutOff", "a\xe2\x82", "a\\xe2\\x82"},
                    EscapeCase{"ReplacementCharacterStays", "a\xef\xbf\xbd", "a\xef\xbf\xbd"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

// Messages put names in through Arg: their controls are escaped, the sentence's own line
// breaks stay.
TEST(EscapedArg, EscapesTheNamesNotTheSentence) {
    EXPECT_EQ(Arg("%1 changed.\n%2 too.", {"x\x1b]0;owned\a", "y\nquenderly: fake"}),
              "x\\x1b]0;owned\\x07 changed.\ny\\nquenderly: fake too.");
}

} // namespace
