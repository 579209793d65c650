// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/PrintFile.h"
#include "tests/job/JobFixture.h"

namespace {

using Kind = RecordingSurface::Kind;
using Segment = std::tuple<int, int, int, int>; // from x, y to x, y

// Pairs each MoveTo with a LineTo recorded directly after it. Another call between the two hides
// the line, and a second LineTo in a row adds no segment.
std::vector<Segment> Lines(const RecordingSurface& dc) {
    std::vector<Segment> out;
    const auto& calls = dc.calls();
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number when nothing
    // was recorded.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i].kind == Kind::MoveTo && calls[i + 1].kind == Kind::LineTo)
            out.emplace_back(calls[i].x, calls[i].y, calls[i + 1].x, calls[i + 1].y);
    }
    return out;
}

} // namespace

TEST_F(JobTest, OddEvenAndReverseChooseTheSheetOfEachJobPage) {
    Add("s", 5); // one sheet per line: sheet k draws "s k"
    struct Case {
        int odd, even, reverse;
        std::vector<int> sheets;
    } cases[] = {
        {1, 1, 0, {1, 2, 3, 4, 5}}, {1, 1, 1, {5, 4, 3, 2, 1}}, {1, 0, 0, {1, 3, 5}},
        {1, 0, 1, {5, 3, 1}},       {0, 1, 0, {2, 4}},          {0, 1, 1, {4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.odd << c.even << c.reverse);
        doc.m_printOddPages = c.odd;
        doc.m_printEvenPages = c.even;
        doc.m_reverseOrder = c.reverse;
        ASSERT_TRUE(Begin());
        ASSERT_EQ(info.m_nMaxPage, static_cast<int>(c.sheets.size()));
        std::vector<std::string> drawn;
        std::vector<std::string> expected;
        // The job itself ends this loop: PrintPage turns false after the highest page, so a page
        // too many or too few shows as a list of another length.
        for (int page = 1; PrintPage(page); ++page) {
            drawn.push_back(DrawnText());
            // DrawnText joins what was drawn since the last clearing; without this, job page 2
            // would read "s 1|s 2".
            dc.ClearCalls();
        }
        for (int sheet : c.sheets)
            expected.push_back("s " + std::to_string(sheet));
        EXPECT_EQ(drawn, expected);
        job.OnEndPrinting();
    }
}

TEST_F(JobTest, PagesCanBeDrawnInAnyOrderAndAgain) {
    Add("s", 3);
    ASSERT_TRUE(Begin());
    std::vector<std::string> drawn;
    // Goes back from 2 to 1 and draws 2 twice, so a page may not depend on the one drawn before
    // it.
    for (int page : {2, 1, 3, 2}) {
        dc.ClearCalls();
        ASSERT_TRUE(PrintPage(page));
        drawn.push_back(DrawnText());
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"s 2", "s 1", "s 3", "s 2"}));
}

TEST_F(JobTest, TheContinueFlagCoversPagesOneToTheHighest) {
    Add("s", 3);
    ASSERT_TRUE(Begin());
    // Three sheets make 1 to 3 the valid range; 0 and 4 lie just outside it, and -2 well outside.
    for (auto [page, goesOn] : {std::pair{0, false}, std::pair{1, true}, std::pair{3, true},
                                std::pair{4, false}, std::pair{-2, false}}) {
        info.m_nCurPage = page;
        job.OnPrepareDC(info);
        EXPECT_EQ(info.m_bContinuePrinting, goesOn) << page;
    }
    // After the end even page 1, which went on a moment ago, is refused.
    job.OnEndPrinting();
    info.m_nCurPage = 1;
    job.OnPrepareDC(info);
    EXPECT_FALSE(info.m_bContinuePrinting);
}

TEST_F(JobTest, EvenPagesOfAOneSheetJobPrintNothing) {
    Add("s", 1);
    doc.m_printOddPages = 0;
    // The single sheet is number 1, an odd one, so nothing is left to print. That still counts as
    // a successful begin, with a highest page of 0.
    ASSERT_TRUE(Begin());
    EXPECT_EQ(info.m_nMaxPage, 0);
    dc.ClearCalls();
    EXPECT_FALSE(PrintPage(1));
    EXPECT_TRUE(dc.calls().empty());
}

// Cells fill down each column, so the four pages take the left and middle columns: s 1 at (0, 0),
// s 2 at (0, h), s 3 at (w, 0) and s 4 at (w, h). The right column stays empty and gets no line,
// which is why no segment starts at x = 2 * w.
TEST_F(JobTest, ATwoByThreeGridWithFourPagesDrawsItsInnerSeparators) {
    SetGrid(2, 3);
    Add("s", 4);
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(PrintPage(1));
    const int w = kPageWidth;
    const int h = kPageHeight;
    EXPECT_EQ(Lines(dc), (std::vector<Segment>{
                             {0, h, w, h},     // top of the bottom-left cell
                             {w, 0, w, h},     // left of the top-middle cell
                             {w, h, w, 2 * h}, // left of the bottom-middle cell
                             {w, h, 2 * w, h}, // top of the bottom-middle cell
                         }));
    EXPECT_EQ(DrawnText(), "s 1|s 2|s 3|s 4");
}

TEST_F(JobTest, AOneByOneGridDrawsNoSeparator) {
    Add("s", 2);
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(PrintPage(1));
    ASSERT_TRUE(PrintPage(2));
    EXPECT_TRUE(dc.CallsOf(Kind::MoveTo).empty());
    EXPECT_TRUE(dc.CallsOf(Kind::LineTo).empty());
}

TEST_F(JobTest, AnEmptyFileUnderOptionZeroPrintsABlankSheet) {
    Add("a.txt", 1);
    Write("b.txt", "");
    list.AddFile((dir / "b.txt").string());
    Add("c.txt", 1);
    SetGrid(2, 2);
    ASSERT_TRUE(Begin());
    // One sheet of four cells could hold both filled pages, but each file begins its own sheet,
    // and the empty file keeps one without any text.
    ASSERT_EQ(info.m_nMaxPage, 3);
    std::vector<std::string> drawn;
    for (int page = 1; PrintPage(page); ++page) {
        drawn.push_back(DrawnText());
        dc.ClearCalls();
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"a.txt 1", "", "c.txt 1"}));
}

// The margins follow the number of the sheet, not that of the job page: with odd pages off, sheet
// 2 is printed as job page 1 and still takes the swapped margins.
TEST_F(JobTest, EvenSheetsKeepTheirSwappedMarginsWhateverIsPrinted) {
    doc.m_swapMargins = 1;
    doc.m_topMargin = 0;
    doc.m_bottomMargin = 25.4; // 72 units at 72 dpi
    // The surface grows by the 72 units of the margin, so one virtual page of 40 units still fits.
    dc.caps().vertRes = dc.caps().physicalHeight = kPageHeight + 72;
    Add("s", 3);
    doc.m_printOddPages = 0;
    ASSERT_TRUE(Begin());
    ASSERT_EQ(info.m_nMaxPage, 1);
    ASSERT_TRUE(PrintPage(1));
    const std::vector<Segment> none;
    EXPECT_EQ(Lines(dc), none);
    // Sheet 2 is drawn with its top edge moved down by the bottom margin.
    ASSERT_EQ(job.m_sheets[2].cells.size(), 1u);
    EXPECT_EQ(job.m_sheets[2].cells[0].top, 72);
    EXPECT_EQ(job.m_sheets[1].cells[0].top, 0);
    bool drawnBelowTheMargin = false;
    for (const RecordingSurface::Call& call : dc.calls())
        drawnBelowTheMargin |= call.kind == Kind::TextOutGrid && call.y >= 72;
    EXPECT_TRUE(drawnBelowTheMargin);
}

TEST_F(JobTest, EndingTheJobEndsEveryFileAndReleasesThePlan) {
    Add("a.txt", 2);
    Add("b.txt", 1);
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(PrintPage(1));
    EXPECT_EQ(dc.LiveFontCount(), 0); // a page's fonts live while it is drawn
    // Unlike the fonts, the pages of a file stay loaded between two drawn pages, until the job
    // ends.
    EXPECT_FALSE(std::as_const(list).GetFile(0)->GetPages().empty());
    job.OnEndPrinting();
    EXPECT_TRUE(std::as_const(list).GetFile(0)->GetPages().empty());
    EXPECT_EQ(job.m_jobReady, 0);
    EXPECT_EQ(job.m_jobFileCount, 0);
    EXPECT_TRUE(job.m_jobFiles.empty());
    EXPECT_EQ(job.m_sheetCount, 0);
    EXPECT_EQ(list.GetRowCount(), 2); // the files themselves stay in the list
    // A second job over the same files plans afresh.
    ASSERT_TRUE(Begin());
    EXPECT_EQ(info.m_nMaxPage, 3);
}

TEST_F(JobTest, BeginningAgainWithoutAnEndClosesTheEarlierPlan) {
    Add("a.txt", 2);
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(Begin());
    // One file and two pages, not two and four: the second begin replaces the first plan instead
    // of adding to it.
    EXPECT_EQ(job.m_jobFileCount, 1);
    EXPECT_EQ(info.m_nMaxPage, 2);
    job.OnEndPrinting();
    EXPECT_EQ(dc.LiveFontCount(), 0);
}
