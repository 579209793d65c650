// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace {

using Kind = RecordingSurface::Kind;

// A row as the grid call got it: its text, the column of each code point and the column
// after its last cluster.
struct GridRow {
    std::string text;
    std::vector<int> columns;
    int end = 0;
    // The defaulted comparison covers text, columns and end together, so EXPECT_EQ on two vectors
    // of rows fails on a difference in any one of them.
    bool operator==(const GridRow&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup and uses it when a comparison fails,
// printing a row as "abc" {0,1,2,} end 3 instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const GridRow& row) {
    out << "\"" << row.text << "\" {";
    for (const int c : row.columns)
        out << c << ",";
    return out << "} end " << row.end;
}

class ClusterLayout : public EngineTest {
protected:
    // Collects the rows of all pages in page order. Draw clears the recorded calls before it
    // draws, so each page's grid calls are taken exactly once. The checks are EXPECT because the
    // ASSERT macros return without a value and do not compile in a function that returns one.
    std::vector<GridRow> GridRows(const std::string& text, const EngineSettings& s) {
        EXPECT_TRUE(Prepare(Write("c.txt", text), s));
        std::vector<GridRow> out;
        for (int page = 1; page <= Pages(); ++page) {
            Draw(page);
            EXPECT_TRUE(lastDraw);
            for (const auto& call : dc.CallsOf(Kind::TextOutGrid))
                out.push_back(GridRow{call.text, call.columns, call.endColumn});
        }
        return out;
    }
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

const std::string kWoman = "\U0001F469\u200D\U0001F4BB"; // woman technologist: W, ZWJ, PC
const std::string kThumb = "\U0001F44D\U0001F3FD";       // thumbs up, skin tone modifier

// Characters and clusters with the columns they take and where rows break around them.
TEST_F(ClusterLayout, ClustersTakeTheirColumnsAndAreNeverSplit) {
    // Four columns are few enough to leave a wide cluster short of room: after "abc" one column is
    // free, a cluster of two does not fit, and the row ends at column 3, not 4.
    const EngineSettings four{.chars = 4, .wrap = WRAP_CHARACTERS, .arrows = 0};
    const EngineSettings words{.chars = 4, .wrap = WRAP_WORDS, .arrows = 0};
    const struct {
        const char* what;
        std::string text;
        EngineSettings settings;
        // The columns hold one entry per code point, so the members of a cluster repeat its first
        // column. The woman technologist and a "d" give {0, 0, 0, 2} and end 3: three code points
        // at 0, then "d" behind the two columns they share.
        std::vector<GridRow> rows;
    } cases[] = {
        {"a ZWJ sequence is one wide cluster that begins the next row",
         "abc" + kWoman + "d\n",
         four,
         {{"abc", {0, 1, 2}, 3}, {kWoman + "d", {0, 0, 0, 2}, 3}}},
        {"the same in wrap words",
         "abc" + kWoman + "d\n",
         words,
         {{"abc", {0, 1, 2}, 3}, {kWoman + "d", {0, 0, 0, 2}, 3}}},
        {"an emoji with a modifier fits the last two columns",
         "ab" + kThumb + "c\n",
         four,
         {{"ab" + kThumb, {0, 1, 2, 2}, 4}, {"c", {0}, 1}}},
        {"emoji presentation and a flag take two columns",
         "\u2764\uFE0F\U0001F1E9\U0001F1EA\n",
         four,
         {{"\u2764\uFE0F\U0001F1E9\U0001F1EA", {0, 0, 2, 2}, 4}}},
        {"a plain emoji is wide, also when it ends the line",
         "\U0001F600\U0001F600\U0001F600\n",
         four,
         {{"\U0001F600\U0001F600", {0, 2}, 4}, {"\U0001F600", {0}, 2}}},
        {"a wide character ends a truncated row",
         "a\U0001F600\U0001F600\n",
         EngineSettings{.chars = 4, .wrap = WRAP_TRUNCATE, .arrows = 0},
         {{"a\U0001F600", {0, 1}, 3}}},
        {"combining marks stay with their letter",
         "e\u0301e\u0301e\u0301e\u0301e\u0301\n",
         four,
         {{Repeat("e\u0301", 4), {0, 0, 1, 1, 2, 2, 3, 3}, 4}, {"e\u0301", {0, 0}, 1}}},
        {"a lone mark prints as a character of its own, with the joiner after it",
         "\u0301\u200Dx\n",
         four,
         {{"\u0301\u200Dx", {0, 0, 1}, 2}}},
        {"Hangul jamo form one wide syllable",
         "\u1100\u1161\u11A8z\n",
         four,
         {{"\u1100\u1161\u11A8z", {0, 0, 0, 2}, 3}}},
        {"a spacing vowel in a cluster takes its own column: Thai SARA AM after its consonant",
         "\u0E01\u0E33\u0E25\u0E31\u0E07|\n",
         EngineSettings{.chars = 8, .wrap = WRAP_CHARACTERS, .arrows = 0},
         {{"\u0E01\u0E33\u0E25\u0E31\u0E07|", {0, 0, 2, 2, 3, 4}, 5}}},
        {"wrap words ends a row after its space, before a wide character",
         "a \u6F22\u5B57\n",
         words,
         {{"a ", {0, 1}, 2}, {"\u6F22\u5B57", {0, 2}, 4}}},
        {"wrap words ends a row after its space",
         "ab c" + kWoman + "\n",
         words,
         {{"ab ", {0, 1, 2}, 3}, {"c" + kWoman, {0, 1, 1, 1}, 3}}},
        {"a tab cut at the row's end fills it",
         "a\tb\n",
         EngineSettings{.chars = 4, .wrap = WRAP_TRUNCATE, .arrows = 0},
         {{"a   ", {0, 1, 2, 3}, 4}}},
    };
    for (const auto& c : cases) {
        // The trace puts the case's description into a failure message, and EXPECT lets the
        // remaining cases run after one fails.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GridRows(c.text, c.settings), c.rows);
    }
}

// Decomposed letters take the room of precomposed ones: the same rows, column for column.
TEST_F(ClusterLayout, DecomposedTextBreaksLikePrecomposedText) {
    for (const int wrap : {WRAP_TRUNCATE, WRAP_CHARACTERS, WRAP_WORDS}) {
        SCOPED_TRACE(wrap);
        const EngineSettings s{.chars = 12, .wrap = wrap, .rowNumbers = 1};
        const std::string word = "caf\u00E9 cr\u00E8me br\u00FBl\u00E9e na\u00EFve \u00E9t\u00E9\n";
        const std::string decomposed =
            "cafe\u0301 cre\u0300me bru\u0302le\u0301e nai\u0308ve e\u0301te\u0301\n";
        const std::vector<GridRow> pre = GridRows(word, s);
        const std::vector<GridRow> de = GridRows(decomposed, s);
        // The loop below indexes both vectors by the size of the first, so a difference in row
        // count has to stop the test here.
        ASSERT_EQ(pre.size(), de.size());
        // Guards against a test that passes without a break in it: the wrapping modes must give at
        // least three rows, while truncation only has to give one.
        ASSERT_GT(pre.size(), wrap == WRAP_TRUNCATE ? 0u : 2u);
        for (std::size_t i = 0; i < pre.size(); ++i) {
            // Collapses each letter and its mark to one entry, so that columns like {3, 4, 5, 6,
            // 6} become {3, 4, 5, 6}, as the precomposed text has them. std::unique drops only
            // adjacent repeats, which is enough because the code points of a cluster follow each
            // other.
            std::vector<int> distinct = de[i].columns;
            distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
            EXPECT_EQ(distinct, pre[i].columns) << "row " << i;
            EXPECT_EQ(de[i].end, pre[i].end) << "row " << i;
        }
    }
}

// A 64-character CJK line after a row-number prefix of 4 and of 5 columns: every
// character is printed either way, each row as full as the even columns allow.
TEST_F(ClusterLayout, CjkLineKeepsEveryCharacterWhateverThePrefix) {
    const std::string line = Repeat("\u6F22\u5B57", 32); // 64 characters, 128 columns
    for (const int wrap : {WRAP_CHARACTERS, WRAP_WORDS}) {
        // 10 rows a page gives two digits ("01  "), 100 rows three ("001  ").
        for (const int lines : {10, 100}) {
            SCOPED_TRACE(testing::Message() << "wrap " << wrap << ", " << lines << " rows");
            const EngineSettings s{.chars = 75, .lines = lines, .wrap = wrap, .rowNumbers = 1};
            const std::vector<GridRow> rows = GridRows(line + "\n", s);
            const std::size_t prefix = lines == 10 ? 4 : 5;
            // A prefix of 4 leaves 71 of the 75 columns and a prefix of 5 leaves 70. Both hold 35
            // wide characters, the first with one column to spare, and the other 29 fit the second
            // row.
            ASSERT_EQ(rows.size(), 2u);
            std::string printed;
            for (const GridRow& row : rows)
                printed += row.text.substr(prefix);
            EXPECT_EQ(printed, line);
            // 35 characters fill the first row; the rest follow in the second.
            EXPECT_EQ(rows[0].columns.size(), prefix + 35);
            // The 35th character starts after 34 others of two columns each, at 68 past the
            // prefix, and the row ends two columns later at 70.
            EXPECT_EQ(rows[0].columns.back(), static_cast<int>(prefix) + 68);
            EXPECT_EQ(rows[0].end, static_cast<int>(prefix) + 70);
            // The remaining 29 characters take 58 columns.
            EXPECT_EQ(rows[1].end, static_cast<int>(prefix) + 58);
        }
    }
}

// Overlong words in wrap words lose nothing: the rows together give back the whole line.
TEST_F(ClusterLayout, WrapWordsGivesBackEveryCharacterOfALongLine) {
    // The run of 90 letters is longer than a row at every width tested, and the run of 40 at
    // widths 12 and 31, so wrapping at spaces alone cannot place them. The accented words add
    // characters of two bytes.
    const std::string line = "int " + std::string(90, 'q') + " = compute(" + std::string(40, 'z') +
                             "); // " + Repeat("\u00E9t\u00E9 ", 30);
    for (const int chars : {12, 31, 75}) {
        SCOPED_TRACE(chars);
        const EngineSettings s{.chars = chars, .lines = 50, .wrap = WRAP_WORDS};
        std::string joined;
        for (const DrawnRow& row : Layout(line + "\n", s)) {
            // The size is in bytes. A character of this line takes one column and at most two
            // bytes, so a row of 12 columns may hold up to 24 bytes.
            EXPECT_LE(row.text.size(), static_cast<std::size_t>(2 * chars));
            joined += row.text;
        }
        // Equality also requires the space at a break to stay on one of the two rows: a dropped or
        // repeated space would show up here.
        EXPECT_EQ(joined, line);
    }
}

} // namespace
