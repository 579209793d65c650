// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/EngineFixture.h"

namespace {

// Rows shown as text with "<" for a start arrow and ">" for an end arrow (the row's line
// goes on after it, or was cut off there).
struct LayoutCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits; googletest rejects duplicates and most other characters.
    const char* name;
    // A std::string so that zero bytes survive. A literal with a NUL inside needs the s suffix, or
    // it would end at that NUL.
    std::string text;
    EngineSettings settings;
    // The markers take no column: at 12 characters a full row reads "abcdefghijkl>", twelve
    // letters and the arrow.
    std::vector<std::string> rows;
};

// Fields not set here keep their defaults. With those, a row number is two digits and two spaces,
// so 12 characters leave 8 for text: "01  abcdefgh".
EngineSettings Chars(int chars, int wrap, int rowNumbers = 0, int tab = 8) {
    EngineSettings s;
    s.chars = chars;
    s.wrap = wrap;
    s.rowNumbers = rowNumbers;
    s.tab = tab;
    return s;
}

// The prefix grows to five columns, "001  ". Tab stops count from the row's start, prefix
// included: a tab at column 5 with spacing 8 adds 3 spaces and puts the "x" at column 8.
EngineSettings ThreeDigits(int chars, int wrap) {
    EngineSettings s = Chars(chars, wrap, 1);
    s.lines = 100; // the largest number on page 1 has three digits
    return s;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<LayoutCase>& Cases() {
    using namespace std::string_literals;
    // Spaces of a tab that pass the row's end go on in the next row: after ten letters a tab runs
    // from column 10 to 16, two spaces fill the row of 12 and four lead the next. With numbers,
    // the new prefix covers the carried spaces. When a line feed follows such a tab, wrapping
    // drops the surplus without a new row, while truncating still shows the end arrow. A last line
    // without a line feed that exactly fills its row counts as going on, so it gets an arrow and,
    // when wrapping, one more row. Wide characters take two columns, so five columns hold two of
    // them.
    static const std::vector<LayoutCase> cases = {
        {"EmptyLine", "\n", Chars(20, WRAP_CHARACTERS), {""}},
        {"EmptyLineWithNumber", "\n", Chars(20, WRAP_CHARACTERS, 1), {"01  "}},
        {"TabAtStart", "\tx\n", Chars(20, WRAP_CHARACTERS, 0, 4), {"    x"}},
        {"TabAfterTwo", "ab\tx\n", Chars(20, WRAP_CHARACTERS, 0, 4), {"ab  x"}},
        {"TabAfterPrefix", "\tx\n", ThreeDigits(20, WRAP_CHARACTERS), {"001     x"}},
        {"TabSpacingZeroActsAsOne", "a\tb\n", Chars(20, WRAP_CHARACTERS, 0, 0), {"a b"}},
        {"FormFeedIsACharacter", "a\fb\n", Chars(20, WRAP_CHARACTERS), {"a\fb"}},
        {"LoneCarriageReturn", "a\rb\r\nc\n", Chars(20, WRAP_CHARACTERS), {"a\rb", "c"}},
        {"NulIsACharacter", "ab\0cd\nef\n"s, Chars(20, WRAP_CHARACTERS), {"ab\0cd"s, "ef"}},
        {"NulWrapsLikeAnyCharacter",
         "abc\0\0f\n"s,
         Chars(4, WRAP_CHARACTERS),
         {"abc\0>"s, "<\0f"s}},
        {"ExactTruncate", "abcdefghijkl\n", Chars(12, WRAP_TRUNCATE), {"abcdefghijkl"}},
        {"ExactCharacters", "abcdefghijkl\n", Chars(12, WRAP_CHARACTERS), {"abcdefghijkl"}},
        {"ExactWords", "abcdef ghijk\n", Chars(12, WRAP_WORDS), {"abcdef ghijk"}},
        {"ExactWithNumber", "abcdefgh\n", Chars(12, WRAP_WORDS, 1), {"01  abcdefgh"}},
        {"ExactAtEndTruncate", "abcdefghijkl", Chars(12, WRAP_TRUNCATE), {"abcdefghijkl>"}},
        {"ExactAtEndCharacters",
         "abcdefgh",
         Chars(12, WRAP_CHARACTERS, 1),
         {"01  abcdefgh>", "<02  "}},
        {"ExactAtEndWordsBreaks", "abcdef ghijk", Chars(12, WRAP_WORDS), {"abcdef >", "<ghijk"}},
        // A word that fills the row is cut as wrap characters cuts it.
        {"ExactAtEndWordsNoSpace", "abcdefghijkl", Chars(12, WRAP_WORDS), {"abcdefghijkl>", "<"}},
        {"AlphaBetaGamma", "alpha beta gamma\n", Chars(12, WRAP_WORDS), {"alpha beta >", "<gamma"}},
        // A word longer than the row is cut at the last column; the rest of the line goes
        // on with word wrapping, and nothing is lost.
        {"OverlongWord",
         "abcdefghijklmnop qr\nxy\n",
         Chars(12, WRAP_WORDS),
         {"abcdefghijkl>", "<mnop qr", "xy"}},
        {"OverlongWordAfterWords",
         "ab cdefghijklmnopqrstuvwxyz0123 45 6789\n",
         Chars(12, WRAP_WORDS),
         {"ab >", "<cdefghijklmn>", "<opqrstuvwxyz>", "<0123 45 6789"}},
        {"OverlongWordWithNumbers",
         "abcdefghijklmnop qr\n",
         Chars(12, WRAP_WORDS, 1),
         {"01  abcdefgh>", "<02  ijklmnop>", "<03   qr"}},
        {"SpaceInFirstTextColumn",
         " abcdefghijk lm\n",
         Chars(12, WRAP_WORDS),
         {" >", "<abcdefghijk >", "<lm"}},
        {"BreakAtTabSpace",
         "abcdefghi\tjkl\n",
         Chars(12, WRAP_WORDS, 0, 4),
         {"abcdefghi   >", "<jkl"}},
        {"WrapCharacters",
         "abcdefghijklmnopqrstuvwxyz\n",
         Chars(12, WRAP_CHARACTERS),
         {"abcdefghijkl>", "<mnopqrstuvwx>", "<yz"}},
        {"WrapWithNumbers",
         "abcdefghijkl\n",
         Chars(12, WRAP_CHARACTERS, 1),
         {"01  abcdefgh>", "<02  ijkl"}},
        {"TruncateEachLineOneRow",
         "abcdefghijklmnop\nxy\n",
         Chars(12, WRAP_TRUNCATE),
         {"abcdefghijkl>", "xy"}},
        {"TabFillsRowTruncate", "abcdefghij\tx\n", Chars(12, WRAP_TRUNCATE), {"abcdefghij  >"}},
        {"TabFillsRowBeforeLineFeedTruncate",
         "abcdefghij\t\n",
         Chars(12, WRAP_TRUNCATE),
         {"abcdefghij  >"}},
        {"TabFillsRowBeforeLineFeedWrap",
         "abcdefghij\t\nz\n",
         Chars(12, WRAP_CHARACTERS),
         {"abcdefghij  ", "z"}},
        {"TabCarriesSpaces",
         "abcdefghij\tx\n",
         Chars(12, WRAP_CHARACTERS),
         {"abcdefghij  >", "<    x"}},
        {"PrefixOverwritesCarriedSpaces",
         "abcdefgh\tx\n",
         Chars(14, WRAP_CHARACTERS, 1),
         {"01  abcdefgh  >", "<02  x"}},
        {"WideCharacterBeginsNextRow", "漢字漢字\n", Chars(5, WRAP_CHARACTERS), {"漢字>", "<漢字"}},
        {"WideCharacterEndsTruncatedRow", "漢字漢字\n", Chars(5, WRAP_TRUNCATE), {"漢字>"}},
        {"WideCharacterFitsLastColumns", "ab漢\nc\n", Chars(4, WRAP_WORDS), {"ab漢", "c"}},
        {"AccentedWrapsLikePlain",
         "éééééééééééééé\n",
         Chars(12, WRAP_CHARACTERS),
         {"éééééééééééé>", "<éé"}},
        {"PlainWrapsLikeAccented",
         "eeeeeeeeeeeeee\n",
         Chars(12, WRAP_CHARACTERS),
         {"eeeeeeeeeeee>", "<ee"}},
        {"ControlCharactersPassThrough",
         "\x01\x7f\x1b\n",
         Chars(12, WRAP_CHARACTERS),
         {"\x01\x7f\x1b"}},
    };
    return cases;
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// EngineTest already brings the googletest fixture base, so only the parameter interface is added.
class LayoutTable : public EngineTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, GivesTheRows) {
    const LayoutCase& c = GetParam();
    // Compares the whole list, so a missing or extra row fails as well as a wrong text or arrow.
    EXPECT_EQ(Brief(Layout(c.text, c.settings)), c.rows);
}

// Names each test after its case instead of its index, so reordering the table renames nothing.
INSTANTIATE_TEST_SUITE_P(Engine, LayoutTable, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
