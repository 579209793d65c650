// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers that count the file's lines, and form feeds that end the virtual page: every
// page of a file as the renderer draws it.
#include "engine/LineLayout.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Pages = std::vector<std::vector<std::string>>;

struct ListingCase {
    const char* name;
    std::string text;
    EngineSettings settings;
    Pages pages;
};

std::string Lines(int from, int to, const std::string& text = "l") {
    std::string lines;
    for (int i = from; i <= to; ++i)
        lines += text + "\n";
    return lines;
}

// "NN  l" rows for the lines from..to at the given digits.
std::vector<std::string> Numbered(int from, int to, int digits) {
    std::vector<std::string> rows;
    for (int i = from; i <= to; ++i) {
        std::string number = std::to_string(i);
        number.insert(0, static_cast<std::size_t>(std::max(0, digits - int(number.size()))), '0');
        rows.push_back(number + "  l");
    }
    return rows;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

EngineSettings Listing(int chars, int lines, int numbers, int formFeed = FORMFEED_SHOW) {
    EngineSettings s;
    s.chars = chars;
    s.lines = lines;
    s.rowNumbers = 1;
    s.numbers = numbers;
    s.formFeed = formFeed;
    return s;
}

class ListingPages : public EngineTest, public testing::WithParamInterface<ListingCase> {};

TEST_P(ListingPages, DrawsEveryPageAsListed) {
    const ListingCase& c = GetParam();
    ASSERT_TRUE(Prepare(Write("a.txt", c.text), c.settings));
    ASSERT_EQ(Pages(), static_cast<int>(c.pages.size()));
    for (int page = 1; page <= Pages(); ++page)
        EXPECT_EQ(Brief(Draw(page)), c.pages[static_cast<std::size_t>(page - 1)])
            << "page " << page;
    // The records the renderer follows go on from each other.
    const std::vector<PageRecord>& records = file->GetPages();
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_GE(records[i].firstLine, records[i - 1].lastLine);
}

const std::string kTwenty(20, 'x');
const std::string kSeven(7, 'x');

INSTANTIATE_TEST_SUITE_P(
    Numbers, ListingPages,
    testing::Values(
        // Rows: the wrapped line takes three numbers and the next line prints as 6.
        ListingCase{"RowsNumberEveryRow",
                    "a\nb\n" + kTwenty + "\nc\n",
                    Listing(10, 9, NUMBERS_ROWS),
                    {{"1  a", "2  b", "3  xxxxxxx>", "<4  xxxxxxx>", "<5  xxxxxx", "6  c"}}},
        // Lines: the further rows carry blanks as wide as the number, so the text column
        // stays, and the next line keeps its own number.
        ListingCase{"LinesNumberFirstRowsOnly",
                    "a\nb\n" + kTwenty + "\nc\n",
                    Listing(10, 9, NUMBERS_LINES),
                    {{"1  a", "2  b", "3  xxxxxxx>", "<   xxxxxxx>", "<   xxxxxx", "4  c"}}},
        // A line wrapped over a page: its rest at the top of the next page is unnumbered.
        ListingCase{"LinesWrappedOverAPage",
                    "a\n" + kTwenty + "\nb\n",
                    Listing(10, 2, NUMBERS_LINES),
                    {{"1  a", "2  xxxxxxx>"}, {"<   xxxxxxx>", "<   xxxxxx"}, {"3  b"}}},
        // The width is the page's largest line number: 2 digits up to line 90, then line
        // 100 widens the page it begins on, which is laid out again at 3 digits.
        ListingCase{"LinesWidenWhereLine100Begins",
                    Lines(1, 100),
                    Listing(12, 10, NUMBERS_LINES),
                    {Numbered(1, 10, 2), Numbered(11, 20, 2), Numbered(21, 30, 2),
                     Numbered(31, 40, 2), Numbered(41, 50, 2), Numbered(51, 60, 2),
                     Numbered(61, 70, 2), Numbered(71, 80, 2), Numbered(81, 90, 2),
                     Numbered(91, 100, 3)}},
        // Laid out again at 3 digits, line 99 wraps onto one row more; line 100 still fits.
        ListingCase{"LinesWidenedPageWrapsAgain",
                    Lines(1, 98) + std::string(8, 'x') + "\n" + Lines(100, 107),
                    Listing(12, 12, NUMBERS_LINES),
                    {Numbered(1, 12, 2), Numbered(13, 24, 2), Numbered(25, 36, 2),
                     Numbered(37, 48, 2), Numbered(49, 60, 2), Numbered(61, 72, 2),
                     Numbered(73, 84, 2), Numbered(85, 96, 2),
                     Joined(Numbered(97, 98, 3),
                            Joined({"099  xxxxxxx>", "<     x"}, Numbered(100, 107, 3)))}},
        // At 3 digits line 100 would no longer fit: the page keeps 2 digits and ends
        // before it, one row short.
        ListingCase{"LinesPageEndsBeforeALineThatWouldWidenItPastItsRows",
                    Lines(1, 98) + std::string(8, 'x') + "\n" + Lines(100, 101),
                    Listing(12, 10, NUMBERS_LINES),
                    {Numbered(1, 10, 2), Numbered(11, 20, 2), Numbered(21, 30, 2),
                     Numbered(31, 40, 2), Numbered(41, 50, 2), Numbered(51, 60, 2),
                     Numbered(61, 70, 2), Numbered(71, 80, 2), Numbered(81, 90, 2),
                     Joined(Numbered(91, 98, 2), {"99  xxxxxxxx"}), Numbered(100, 101, 3)}},
        // Line 100 begins with a form feed: its number is on the next page, so this one
        // stays at 2 digits.
        ListingCase{"LinesFormFeedBeforeLine100",
                    Lines(1, 99) + "\fl\n",
                    Listing(12, 50, NUMBERS_LINES, FORMFEED_BREAK),
                    {Numbered(1, 50, 2), Numbered(51, 99, 2), Numbered(100, 100, 3)}}),
    [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    FormFeeds, ListingPages,
    testing::Values(
        ListingCase{"ShownAsAMarkByDefault",
                    "a\n\fb\n",
                    Listing(10, 4, NUMBERS_ROWS),
                    {{"1  a", "2  \fb"}}},
        ListingCase{"EndsThePageAndNumbersGoOn",
                    "a\n\fb\nc\n",
                    Listing(10, 4, NUMBERS_ROWS, FORMFEED_BREAK),
                    {{"1  a"}, {"2  b", "3  c"}}},
        ListingCase{"AtTheStartGivesAnEmptyFirstPage",
                    "\fa\n",
                    Listing(10, 4, NUMBERS_ROWS, FORMFEED_BREAK),
                    {{}, {"1  a"}}},
        ListingCase{"TwoInARowGiveAnEmptyPage",
                    "a\n\f\fb\n",
                    Listing(10, 4, NUMBERS_ROWS, FORMFEED_BREAK),
                    {{"1  a"}, {}, {"2  b"}}},
        ListingCase{"OnALineOfItsOwn",
                    "a\n\f\nb\n",
                    Listing(10, 4, NUMBERS_ROWS, FORMFEED_BREAK),
                    {{"1  a"}, {"2  b"}}},
        ListingCase{"AtTheEndAddsNoPage",
                    "a\nb\f",
                    Listing(10, 4, NUMBERS_ROWS, FORMFEED_BREAK),
                    {{"1  a", "2  b"}}},
        // Inside a line: the rest starts the next page, without a wrap arrow.
        ListingCase{"InsideALine",
                    "ab\fcd\n",
                    Listing(10, 4, NUMBERS_ROWS, FORMFEED_BREAK),
                    {{"1  ab"}, {"2  cd"}}},
        // After a full page the form feed still ends a page, an empty one, as enscript does.
        ListingCase{"AfterAFullPage",
                    "a\nb\n\fc\n",
                    Listing(10, 2, NUMBERS_ROWS, FORMFEED_BREAK),
                    {{"1  a", "2  b"}, {}, {"3  c"}}},
        // A page that ends early makes the later pages' widths follow the rows numbered:
        // rows 1 to 9 on page 1, 10 to 17 on page 2.
        ListingCase{"RowWidthsFollowTheRowsBefore",
                    Lines(1, 1) + "\f" + Lines(2, 13),
                    Listing(10, 8, NUMBERS_ROWS, FORMFEED_BREAK),
                    {{"1  l"}, Numbered(2, 9, 1), Numbered(10, 13, 2)}},
        // Counting lines, a line of form feeds alone keeps its number, and the rest of a
        // line after one is the same line.
        ListingCase{"LinesCountTheFormFeedLine",
                    "a\n\f\nb\nc\fd\n",
                    Listing(10, 4, NUMBERS_LINES, FORMFEED_BREAK),
                    {{"1  a"}, {"3  b", "4  c"}, {"   d"}}}),
    [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

// The choices change nothing without row numbers but the form feed's break.
TEST_F(EngineTest, FormFeedBreaksWithoutRowNumbers) {
    EngineSettings s = Listing(10, 4, NUMBERS_LINES, FORMFEED_BREAK);
    s.rowNumbers = 0;
    ASSERT_TRUE(Prepare(Write("a.txt", "a\n" + kSeven + "xxxx\n\fb\n"), s));
    ASSERT_EQ(Pages(), 2);
    EXPECT_EQ(Brief(Draw(1)), (std::vector<std::string>{"a", "xxxxxxxxxx>", "<x"}));
    EXPECT_EQ(Brief(Draw(2)), (std::vector<std::string>{"b"}));
}

// The rows after a form feed still say which characters of the line they show, which the
// highlighting colours them by.
TEST(ListingLayout, RowsAfterAFormFeedKeepTheLinesIndices) {
    CLineLayout layout(LayoutParams{.charsPerLine = 10,
                                    .wrap = WRAP_CHARACTERS,
                                    .rowNumbers = true,
                                    .sources = true,
                                    .formFeedBreaks = true});
    RowNumbering numbering{0, 1};
    RowList rows;
    EXPECT_EQ(layout.Layout(std::string_view("ab\fcd\n"), numbering, rows).rows, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sources, (std::vector<int>{-1, -1, -1, 0, 1}));
    EXPECT_EQ(rows[1].sources, (std::vector<int>{-1, -1, -1, 3, 4}));
    EXPECT_EQ(layout.PageBreaks(), std::vector<int>{1});
}

} // namespace
