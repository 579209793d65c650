// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "job/SheetLayout.h"
#include "settings/Options.h"

namespace {

// "h" and "c" listed, as in the default extension table.
bool HAndCListed(const std::string& a, const std::string& b) {
    // The comparison is exact, so "cpp" and "txt" count as unlisted and a file with such an
    // extension never shares a sheet under the same-name rule.
    auto listed = [](const std::string& e) { return e == "h" || e == "c"; };
    return listed(a) && listed(b);
}

// Builds a grid whose numbers tell the axes apart: cells are 100 wide but 50 high, and the even
// top edge of 7 differs from the odd one of 20. A mixed-up width, height or edge therefore shows
// in the expected positions.
SheetGrid Grid(int rows, int columns, int breakOption) {
    SheetGrid g;
    g.rows = rows;
    g.columns = columns;
    g.pageWidth = 100;
    g.pageHeight = 50;
    g.leftEdge = 10;
    g.topEdge = 20;
    g.evenLeftEdge = 10;
    g.evenTopEdge = 7;
    g.breakOption = breakOption;
    return g;
}

// Each sheet as its (file, page) pairs in cell order.
using Layout = std::vector<std::vector<std::pair<int, int>>>;

Layout Pages(const std::vector<Sheet>& sheets) {
    Layout out;
    // Starts at 1 because slot 0 of the vector is no sheet; index and sheet number are the same.
    // This is also why a layout of n sheets has size n + 1 in the tests below.
    for (std::size_t s = 1; s < sheets.size(); ++s) {
        EXPECT_EQ(sheets[s].cellCount, static_cast<int>(sheets[s].cells.size()));
        std::vector<std::pair<int, int>> cells;
        for (const SheetCell& c : sheets[s].cells)
            cells.emplace_back(c.fileIndex, c.filePage);
        out.push_back(cells);
    }
    return out;
}

// Page count, base name and extension of each file. The expected layouts refer to these files by
// index, so {1, 2} means page 2 of a.c.
const std::vector<LayoutFile> kExample = {{1, "a", "h"}, {2, "a", "c"}, {1, "b", "c"}};

} // namespace

// Under the same-name rule a.h and a.c share a sheet, having one base name and both extensions
// listed, while b.c begins another. Under BREAK_VIRTUAL_PAGE the four pages fill the four cells of
// one sheet exactly.
TEST(LayOutSheets, TheThreeBreakOptionsOnTheExampleFiles) {
    struct Case {
        int option;
        Layout expected;
    } cases[] = {
        {BREAK_PHYSICAL_PAGE, {{{0, 1}}, {{1, 1}, {1, 2}}, {{2, 1}}}},
        {BREAK_SAME_NAME, {{{0, 1}, {1, 1}, {1, 2}}, {{2, 1}}}},
        {BREAK_VIRTUAL_PAGE, {{{0, 1}, {1, 1}, {1, 2}, {2, 1}}}},
        // Values the settings store may hold outside 0..2 follow the same-name rule.
        {3, {{{0, 1}, {1, 1}, {1, 2}}, {{2, 1}}}},
        {-1, {{{0, 1}, {1, 1}, {1, 2}}, {{2, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const auto sheets = LayOutSheets(kExample, Grid(2, 2, c.option), HAndCListed);
        EXPECT_EQ(Pages(sheets), c.expected);
    }
}

// The second cell lies one page height lower (20 + 50 = 70) and the third begins the next column
// (10 + 100 = 110). A separator flag is set only where a neighbouring cell lies to the left or
// above, so the first cell has neither.
TEST(LayOutSheets, CellsRunDownEachColumnWithSeparatorsOffTheFirstRowAndColumn) {
    const auto sheets = LayOutSheets(kExample, Grid(2, 2, BREAK_VIRTUAL_PAGE), HAndCListed);
    ASSERT_EQ(sheets.size(), 2u);
    using Cell = std::tuple<int, int, int, int>; // left, top, separatorLeft, separatorTop
    std::vector<Cell> got;
    for (const SheetCell& c : sheets[1].cells)
        got.emplace_back(c.left, c.top, c.separatorLeft, c.separatorTop);
    EXPECT_EQ(
        got, (std::vector<Cell>{{10, 20, 0, 0}, {10, 70, 0, 1}, {110, 20, 1, 0}, {110, 70, 1, 1}}));
}

TEST(LayOutSheets, FivePagesOnTwoByTwoSpillOntoASecondSheet) {
    const auto sheets = LayOutSheets({{5, "x", "txt"}}, Grid(2, 2, BREAK_SAME_NAME), HAndCListed);
    EXPECT_EQ(Pages(sheets), (Layout{{{0, 1}, {0, 2}, {0, 3}, {0, 4}}, {{0, 5}}}));
}

// A new sheet begins when a page needs a cell, not when the last cell is filled. Otherwise the
// four pages of x would leave an empty sheet in front of y.
TEST(LayOutSheets, AFileEndingAtAFullSheetBeginsNoEmptySheet) {
    const auto sheets =
        LayOutSheets({{4, "x", "txt"}, {1, "y", "txt"}}, Grid(2, 2, BREAK_VIRTUAL_PAGE), nullptr);
    EXPECT_EQ(Pages(sheets), (Layout{{{0, 1}, {0, 2}, {0, 3}, {0, 4}}, {{1, 1}}}));
}

// The grid has two cells and each file one page, so two files always fit on one sheet; a count of
// 2 can only come from the break rule.
TEST(LayOutSheets, SameNameRuleNeedsBothExtensionsListedAndComparesBaseNamesExactly) {
    struct Case {
        std::vector<LayoutFile> files;
        int sheets;
    } cases[] = {
        {{{1, "x", "c"}, {1, "x", "cpp"}}, 2}, // only "c" listed
        {{{1, "x", "c"}, {1, "x", "c"}}, 1},   // x.c in two folders
        {{{1, "x", "h"}, {1, "X", "c"}}, 2},   // case-sensitive
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayOutSheets(c.files, Grid(1, 2, BREAK_SAME_NAME), HAndCListed).size() - 1,
                  static_cast<std::size_t>(c.sheets));
}

// Here each file begins a sheet of its own, even one without pages. The empty file keeps sheet 2
// with no cells, and the third file goes to sheet 3 instead of filling the blank one.
TEST(LayOutSheets, AnEmptyFileUnderOptionZeroLeavesABlankSheet) {
    const auto sheets = LayOutSheets({{1, "a", "txt"}, {0, "b", "txt"}, {1, "c", "txt"}},
                                     Grid(2, 2, BREAK_PHYSICAL_PAGE), nullptr);
    EXPECT_EQ(Pages(sheets), (Layout{{{0, 1}}, {}, {{2, 1}}}));
}

TEST(LayOutSheets, EvenSheetsTakeTheSwappedEdgesOnlyWhenAsked) {
    for (bool swap : {false, true}) {
        SheetGrid grid = Grid(1, 1, BREAK_VIRTUAL_PAGE);
        grid.swapMargins = swap;
        const auto sheets = LayOutSheets({{3, "a", "txt"}}, grid, nullptr);
        // Three sheets and the unused slot 0. Sheet 2 is the only even one, so it alone moves from
        // 20 to 7 when the margins are swapped.
        ASSERT_EQ(sheets.size(), 4u);
        EXPECT_EQ(sheets[1].cells[0].top, 20);
        EXPECT_EQ(sheets[2].cells[0].top, swap ? 7 : 20);
        EXPECT_EQ(sheets[3].cells[0].top, 20);
    }
}

// The grid has 10,000,000,000 cells, more than an int can count, so neither the cell arithmetic
// nor the memory may depend on the full grid. The capacity limit catches a reservation made for
// all cells.
TEST(LayOutSheets, AHugeGridHoldsOnlyItsFilledCells) {
    SheetGrid grid = Grid(100000, 100000, BREAK_PHYSICAL_PAGE);
    grid.pageWidth = 1;
    grid.pageHeight = 1;
    const auto sheets = LayOutSheets({{3, "a", "txt"}}, grid, nullptr);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].cells.size(), 3u);
    EXPECT_LT(sheets[1].cells.capacity(), 100u);
    EXPECT_EQ(sheets[1].cells[2].top, 20 + 2);
}

TEST(LayOutSheets, CellsOfATextAreaWiderThanAnIntHoldAreExact) {
    // Margins far below zero give edges about two billion units either side of the origin:
    // each cell still lies inside the text area, but its offset from the edge does not fit
    // an int.
    SheetGrid grid = Grid(3, 3, BREAK_PHYSICAL_PAGE);
    grid.leftEdge = -2'000'000'000;
    grid.topEdge = -2'000'000'000;
    grid.pageWidth = 1'333'333'333;
    grid.pageHeight = 1'333'333'333;
    const auto sheets = LayOutSheets({{9, "a", "txt"}}, grid, nullptr);
    ASSERT_EQ(sheets.size(), 2u);
    ASSERT_EQ(sheets[1].cells.size(), 9u);
    const SheetCell& last = sheets[1].cells[8];
    // The last cell is two pages from the edge: 2 x 1,333,333,333 = 2,666,666,666 is above the int
    // maximum of 2,147,483,647, yet added to -2,000,000,000 it gives 666,666,666, which fits.
    EXPECT_EQ(last.left, 666'666'666);
    EXPECT_EQ(last.top, 666'666'666);
}

namespace {

// Files laid a page at a time: every sheet the filler calls settled is already the sheet of
// the whole layout, under each break option, and the whole layout comes out at the end.
class SettledSheets : public testing::TestWithParam<int> {};

TEST_P(SettledSheets, NeverChangeAsPagesCome) {
    const SheetGrid grid = Grid(2, 2, GetParam());
    const std::vector<LayoutFile> files = {{5, "a", "h", false},
                                           {0, "b", "txt", false},
                                           {3, "a", "c", false},
                                           {4, "a", "h", false},
                                           {1, "z", "txt", false}};
    const Layout whole = Pages(LayOutSheets(files, grid, HAndCListed));
    std::vector<Sheet> sheets;
    // The filler writes into this vector as it goes, and the test reads it between steps, so it
    // has to outlive the filler.
    CSheetFiller filler(grid, HAndCListed, sheets);
    int settledBefore = 0;
    for (const LayoutFile& file : files) {
        filler.BeginFile(file);
        // Round 0 checks the state right after BeginFile, before any page is added. That is the
        // only check an empty file gets, and the moment at which a break may settle the sheet
        // before it.
        for (int page = 0; page <= file.pageCount; ++page) {
            if (page > 0)
                filler.AddPages(1);
            const int settled = filler.Settled();
            // The settled count may stay the same or grow but never fall back, since a caller may
            // already have used those sheets.
            ASSERT_GE(settled, settledBefore);
            settledBefore = settled;
            const Layout now = Pages(sheets);
            ASSERT_LE(settled, static_cast<int>(whole.size()));
            for (int s = 0; s < settled; ++s)
                EXPECT_EQ(now[static_cast<std::size_t>(s)], whole[static_cast<std::size_t>(s)]);
        }
    }
    EXPECT_EQ(Pages(sheets), whole);
}

INSTANTIATE_TEST_SUITE_P(BreakOptions, SettledSheets,
                         testing::Values(BREAK_PHYSICAL_PAGE, BREAK_VIRTUAL_PAGE, BREAK_SAME_NAME));

} // namespace
