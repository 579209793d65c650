// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/PrintFile.h"
#include "resources/StringTable.h"
#include "tests/job/JobFixture.h"

using Sheets = std::vector<std::vector<std::string>>;

// One job object is begun and ended once per case, so the cases also check that a finished job can
// be planned afresh under another break option. The files are added as b.c, a.c, a.h but planned
// as a.h, a.c, b.c: the plan does not follow the order of adding.
TEST_F(JobTest, TheExampleFilesUnderEachBreakOption) {
    SetGrid(2, 2);
    Add("b.c", 1);
    Add("a.c", 2);
    Add("a.h", 1);
    struct Case {
        int option;
        Sheets sheets;
    } cases[] = {
        {BREAK_PHYSICAL_PAGE, {{"a.h:1"}, {"a.c:1", "a.c:2"}, {"b.c:1"}}},
        {BREAK_SAME_NAME, {{"a.h:1", "a.c:1", "a.c:2"}, {"b.c:1"}}},
        {BREAK_VIRTUAL_PAGE, {{"a.h:1", "a.c:1", "a.c:2", "b.c:1"}}},
        {7, {{"a.h:1", "a.c:1", "a.c:2"}, {"b.c:1"}}}, // out of range: as the same-name rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        doc.m_pageBreakOption = c.option;
        ASSERT_TRUE(Begin());
        EXPECT_EQ(PlannedSheets(), c.sheets);
        // Odd and even sheets both print here, so the highest page equals the number of planned
        // sheets: three, two, one and two over the four cases.
        EXPECT_EQ(info.m_nMaxPage, static_cast<int>(c.sheets.size()));
        job.OnEndPrinting();
    }
    EXPECT_TRUE(messages.messages.empty());
}

// Choosing odd or even sheets does not alter the plan, only the number of sheets that print. Five
// pages on four cells plan two sheets; with one of the two kinds switched off a single sheet is
// left, so the highest page drops to 1 while PlannedSheets still gives both.
TEST_F(JobTest, FivePagesOnTwoByTwoAndTheHighestPage) {
    SetGrid(2, 2);
    Add("x.txt", 5);
    struct Case {
        int odd, even, highest;
    } cases[] = {{1, 1, 2}, {1, 0, 1}, {0, 1, 1}};
    for (const Case& c : cases) {
        doc.m_printOddPages = c.odd;
        doc.m_printEvenPages = c.even;
        ASSERT_TRUE(Begin());
        EXPECT_EQ(PlannedSheets(),
                  (Sheets{{"x.txt:1", "x.txt:2", "x.txt:3", "x.txt:4"}, {"x.txt:5"}}));
        EXPECT_EQ(info.m_nMaxPage, c.highest);
        job.OnEndPrinting();
    }
    // The loop's last case leaves only even sheets switched on, yet sheet 1 can be looked at here,
    // because the plan holds the sheets that will not print as well. m_sheets is indexed from 1.
    ASSERT_TRUE(Begin());
    const Sheet& first = job.m_sheets[1];
    EXPECT_EQ(first.cells[1].left, 0); // page 2 below page 1
    EXPECT_EQ(first.cells[1].top, kPageHeight);
    EXPECT_EQ(first.cells[2].left, kPageWidth); // page 3 right of page 1
    EXPECT_EQ(first.cells[2].top, 0);
}

// Seven sheets split into four odd ones (1, 3, 5, 7) and three even ones (2, 4, 6), and the
// description carries the number that prints. The %u places must come through unfilled, since only
// the total is put in at this stage.
TEST_F(JobTest, PageDescriptionCarriesTheHighestPage) {
    Add("x.txt", 7);
    struct Case {
        int odd, even;
        const char* description;
    } cases[] = {
        {1, 1, "Sheet %u of 7\nSheets %u-%u of 7\n"},
        {1, 0, "Sheet %u of 4\nSheets %u-%u of 4\n"},
        {0, 1, "Sheet %u of 3\nSheets %u-%u of 3\n"},
    };
    for (const Case& c : cases) {
        doc.m_printOddPages = c.odd;
        doc.m_printEvenPages = c.even;
        ASSERT_TRUE(Begin());
        // The count of planned sheets stays at 7 in all three cases; only the total in the
        // description follows the odd and even choice.
        EXPECT_EQ(job.m_sheetCount, 7);
        EXPECT_EQ(info.m_strPageDesc, c.description);
        job.OnEndPrinting();
    }
}

// Zero rows and a negative column count are each enough to refuse the job. Switching warnings off
// silences questions the user may overrule, but not this error, which leaves nothing to print.
TEST_F(JobTest, AnInvalidGridIsReportedEvenWithWarningsOff) {
    Add("x.txt", 3);
    doc.m_viewWarnings = 0;
    for (auto [rows, columns] : {std::pair{0, 2}, std::pair{1, -1}}) {
        messages.messages.clear();
        doc.m_rows = rows;
        doc.m_columns = columns;
        EXPECT_FALSE(Begin());
        EXPECT_EQ(job.GetStopReason(), JobStop::InvalidGrid);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, LoadResString(IDS_INVALID_GRID));
        EXPECT_EQ(messages.messages[0].caption, "Error");
        EXPECT_EQ(messages.messages[0].style, MB_OK | MB_ICONWARNING);
        // A refused job must not print even when a page is asked for, and OnEndPrinting after the
        // refusal leaves the job fit for the next round of the loop.
        EXPECT_FALSE(PrintPage(1));
        job.OnEndPrinting();
    }
}

// Both grid numbers are positive, so the grid itself passes and the refusal comes from the size of
// the virtual pages. The zero file and sheet counts show that the check runs before the list is
// worked through.
TEST_F(JobTest, TooSmallVirtualPagesAreRefusedBeforeAnyFileIsRead) {
    Add("x.txt", 3);
    doc.m_rows = 100000;
    doc.m_columns = 100000;
    EXPECT_FALSE(Begin());
    EXPECT_EQ(job.GetStopReason(), JobStop::PageTooSmall);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, LoadResString(IDS_PAGE_TOO_SMALL));
    EXPECT_EQ(messages.messages[0].caption, "Error");
    EXPECT_EQ(messages.messages[0].style, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(job.m_jobFileCount, 0);
    EXPECT_EQ(job.m_sheetCount, 0);
    EXPECT_FALSE(PrintPage(1));
}

// No file is added, so the font is sized from the point height and the vertical resolution alone.
// The negative sign follows the Windows font convention, where it asks for character height
// instead of cell height. The width starts at 5 to prove that Begin resets it to 0.
TEST_F(JobTest, ThePrinterFontIsSizedForTheSurface) {
    doc.m_pointHeight = 10;
    doc.m_printerFont.width = 5;
    dc.caps().logPixelsY = 300;
    dc.caps().logPixelsX = 300;
    dc.caps().horzRes = dc.caps().physicalWidth = 2000;
    dc.caps().vertRes = dc.caps().physicalHeight = 2000;
    ASSERT_TRUE(Begin());
    EXPECT_EQ(doc.m_printerFont.height, -42); // 10 x 300 / 72 = 41.67, rounded
    EXPECT_EQ(doc.m_printerFont.width, 0);
}

TEST_F(JobTest, AMissingFileIsReportedOnceAndTheOthersPrint) {
    Add("a.txt", 1);
    const std::string gone = Add("b.txt", 1);
    Add("c.txt", 2);
    // The file goes only after it was listed, so the list still names it and the failure comes up
    // while the job is being prepared.
    std::filesystem::remove(gone);
    ASSERT_TRUE(Begin());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find(gone), std::string::npos);
    EXPECT_EQ(job.GetFailedFileCount(), 1);
    EXPECT_EQ(job.m_jobFileCount, 2);
    // The failed file leaves no gap: c.txt follows a.txt directly, and the highest page counts one
    // sheet for a.txt and two for c.txt.
    EXPECT_EQ(PlannedSheets(), (Sheets{{"a.txt:1"}, {"c.txt:1"}, {"c.txt:2"}}));
    EXPECT_EQ(info.m_nMaxPage, 3);
}

TEST_F(JobTest, NoFileThatOpensGivesAJobOfNoPages) {
    const std::string gone = Add("a.txt", 1);
    std::filesystem::remove(gone);
    // An unreadable file is no reason to stop the job, so Begin still succeeds. What tells the
    // caller that there is nothing to print is the highest page of 0.
    EXPECT_TRUE(Begin());
    EXPECT_EQ(job.GetStopReason(), JobStop::None);
    EXPECT_EQ(info.m_nMaxPage, 0);
    EXPECT_FALSE(PrintPage(1));
}

TEST_F(JobTest, AnEmptyListIsAnEmptyJobWithoutMessage) {
    EXPECT_TRUE(Begin());
    // Begin returns true although the job is not ready, so its return value alone does not mean
    // that there are pages; PrintPage refuses page 1 all the same.
    EXPECT_EQ(job.m_jobReady, 0);
    EXPECT_EQ(info.m_nMaxPage, 0);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(PrintPage(1));
}

TEST_F(JobTest, SelectedOnlyTakesTheSelectedRowsUnlessDirect) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        Add(name, 1);
    // Rows count from 0, so 1, 3 and 4 pick b.txt, d.txt and e.txt.
    for (int row : {1, 3, 4})
        list.SetSelected(row, true);
    job.m_selectedOnly = 1;
    ASSERT_TRUE(Begin());
    EXPECT_EQ(PlannedSheets(), (Sheets{{"b.txt:1"}, {"d.txt:1"}, {"e.txt:1"}}));
    job.OnEndPrinting();

    // A direct job takes all five files whatever is selected. It passes over m_selectedOnly
    // without clearing it, which is why the next Begin still looks at the selection.
    ASSERT_TRUE(Begin(/*direct=*/true));
    EXPECT_EQ(job.m_jobFileCount, 5);
    job.OnEndPrinting();

    for (int row : {1, 3, 4})
        list.SetSelected(row, false);
    EXPECT_TRUE(Begin()); // nothing selected: nothing to print, no message
    EXPECT_EQ(info.m_nMaxPage, 0);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(job.m_selectedOnly, 1);
}

TEST_F(JobTest, TheSameFileListedTwicePrintsTwice) {
    const std::string path = Add("a.txt", 1);
    list.AddFile(path);
    ASSERT_TRUE(Begin());
    EXPECT_EQ(PlannedSheets(), (Sheets{{"a.txt:1"}, {"a.txt:1"}}));
    // Each listing gets an entry of its own in m_jobFiles, even for the same path.
    EXPECT_NE(job.m_jobFiles[0], job.m_jobFiles[1]);
}

TEST_F(JobTest, ACancelledPreparationStopsWithoutMessage) {
    Add("a.txt", 1);
    Add("b.txt", 1);
    int calls = 0;
    job.SetPrepareProgress([&](int file, int files, std::uint64_t, std::uint64_t) {
        ++calls;
        EXPECT_EQ(files, 2);
        // Returning true lets the preparation go on. The first file passes and the first call for
        // the second one cancels, so the stop comes when part of the work is already done.
        return file == 0;
    });
    EXPECT_FALSE(Begin());
    EXPECT_GT(calls, 0);
    EXPECT_EQ(job.GetStopReason(), JobStop::Cancelled);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(PrintPage(1));
    job.OnEndPrinting();
    // The cancelled job must give back the fonts it made on the surface once OnEndPrinting has
    // run.
    EXPECT_EQ(dc.LiveFontCount(), 0);
}

namespace {

// A printer at 300 dpi with a 50-unit unprintable border on each side of A4 portrait.
struct MarginCase {
    const char* what;
    // Millimetres, turned into device units at 300 dpi: 15 mm gives 177 and 3 mm gives 35, which
    // is less than the 50-unit border.
    double top, bottom, left, right;
    int offsetY; // PHYSICALOFFSETY
    int vertRes; // VERTRES
    // 1 exchanges the top and bottom margins on even sheets.
    int swap;
    bool outside;
};

} // namespace

TEST_F(JobTest, MarginsOutsideThePrintableAreaAskWhileWarningsAreOn) {
    const MarginCase cases[] = {
        {"inside", 20, 15, 15, 15, 50, 3408, 0, false},
        {"left inside the border", 20, 15, 3, 15, 50, 3408, 0, true},
        {"right margin 0", 20, 15, 15, 0, 50, 3408, 0, true},
        // 4 mm offset, paper 10 mm taller than the printable area: the even sheets' bottom
        // edge (paper height less the 5 mm top margin) lies below it.
        {"unswapped", 5, 20, 15, 15, 47, 3390, 0, false},
        {"swapped even bottom", 5, 20, 15, 15, 47, 3390, 1, true},
    };
    // The last mode has warnings off but an answer of no waiting: the job must begin all the same,
    // which shows that the question was never put.
    struct Mode {
        int warnings;
        int answer;
    } modes[] = {{1, IDYES}, {1, IDNO}, {0, IDNO}};
    for (const MarginCase& c : cases) {
        for (const Mode& m : modes) {
            SCOPED_TRACE(testing::Message()
                         << c.what << " warnings " << m.warnings << " answer " << m.answer);
            messages.messages.clear();
            messages.answer = m.answer;
            doc.m_viewWarnings = m.warnings;
            doc.m_topMargin = c.top;
            doc.m_bottomMargin = c.bottom;
            doc.m_leftMargin = c.left;
            doc.m_rightMargin = c.right;
            doc.m_swapMargins = c.swap;
            // The whole set of capabilities is replaced for each case: printable width and height,
            // both resolutions, paper width and height, then the two offsets. In the swapped case
            // the even bottom edge is 3508 - 59 = 3449, past the printable height of 3390;
            // unswapped it is 3508 - 236 = 3272 and fits.
            dc.caps() =
                RecordingSurface::Caps{2380, c.vertRes, 300, 300, 2480, 3508, 50, c.offsetY};
            const bool asked = c.outside && m.warnings;
            // Only a question that was asked and answered with no stops the job. No file is
            // listed, so the margins are checked even for an empty job.
            const bool declined = asked && m.answer == IDNO;
            EXPECT_EQ(Begin(), !declined);
            EXPECT_EQ(job.GetStopReason(), declined ? JobStop::MarginsDeclined : JobStop::None);
            ASSERT_EQ(messages.messages.size(), asked ? 1u : 0u);
            if (asked) {
                EXPECT_EQ(messages.messages[0].text, LoadResString(IDS_MARGIN_WARNING));
                EXPECT_EQ(messages.messages[0].caption, "Warning");
                EXPECT_EQ(messages.messages[0].style, MB_YESNO | MB_ICONWARNING);
            }
            job.OnEndPrinting();
        }
    }
}

TEST_F(JobTest, MarginsBecomeEdgesOfThePrintableAreasCoordinates) {
    doc.m_topMargin = 5;
    doc.m_bottomMargin = 20;
    doc.m_leftMargin = 15;
    doc.m_rightMargin = 10;
    doc.m_columns = 2;
    doc.m_rows = 3;
    dc.caps() = RecordingSurface::Caps{2380, 3390, 300, 300, 2480, 3508, 50, 47};
    ASSERT_TRUE(Begin());
    // 15 mm = 177, 10 mm = 118, 5 mm = 59, 20 mm = 236 units at 300 dpi, truncated.
    EXPECT_EQ(job.m_edges.left, 177 - 50);
    EXPECT_EQ(job.m_edges.right, 2480 - 118);
    EXPECT_EQ(job.m_edges.top, 59 - 47);
    EXPECT_EQ(job.m_edges.bottom, 3508 - 236);
    EXPECT_EQ(job.m_edges.evenLeft, job.m_edges.left);
    EXPECT_EQ(job.m_edges.evenRight, job.m_edges.right);
    // Even sheets exchange top and bottom: the 20 mm margin gives 236 - 47 = 189 at the top and
    // the 5 mm one gives 3508 - 59 = 3449 at the bottom. Left and right stay as they are.
    EXPECT_EQ(job.m_edges.evenTop, 236 - 47);
    EXPECT_EQ(job.m_edges.evenBottom, 3508 - 59);
    // The text area is shared out by integer division, so a remainder is left unused: 2235 / 2
    // gives 1117 and 3260 / 3 gives 1086.
    EXPECT_EQ(job.m_jobParams.pageWidth, (2362 - 127) / 2);
    EXPECT_EQ(job.m_jobParams.pageHeight, (3272 - 12) / 3);
}

// Margins so negative that an edge stops at the limit of an int: the edges no longer
// agree (an even sheet's swapped top would start a page of 2^31 units inside the paper),
// so the job is refused rather than drawn past the range of device coordinates.
TEST_F(JobTest, MarginsBeyondDeviceCoordinatesAreRefused) {
    Add("x.txt", 4);
    // With the margin question silenced, the single message counted below can only be the refusal.
    doc.m_viewWarnings = 0;
    doc.m_swapMargins = 1;
    dc.caps().physicalOffsetY = 10; // keeps the even top edge off the limit
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double top, left, bottom;
    } cases[] = {
        {"top -1e300", -1e300, 0, 0},
        {"top -infinity", -inf, 0, 0},
        {"left -infinity", 0, -inf, 0},
        // The bottom edge lies 2^31 units above the top one: a height below INT_MIN.
        {"bottom 5e173", 50, 0, 5e173},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        doc.m_topMargin = c.top;
        doc.m_leftMargin = c.left;
        doc.m_bottomMargin = c.bottom;
        EXPECT_FALSE(Begin());
        EXPECT_EQ(job.GetStopReason(), JobStop::PageTooSmall);
        EXPECT_EQ(messages.messages.size(), 1u);
        job.OnEndPrinting();
    }
}

TEST_F(JobTest, AbsurdStoredValuesAreRefusedInsteadOfPrintingGarbage) {
    Add("x.txt", 2);
    doc.m_viewWarnings = 0;
    struct Case {
        const char* what;
        double leftMargin;
        int pointHeight;
        JobStop stop;
    } cases[] = {
        {"infinite left margin", std::numeric_limits<double>::infinity(), 16,
         JobStop::PageTooSmall},
        {"huge left margin", 1e300, 16, JobStop::PageTooSmall},
        {"huge font", 0, std::numeric_limits<int>::max(), JobStop::PageTooSmall},
        {"NaN margin reads as none", std::numeric_limits<double>::quiet_NaN(), 16, JobStop::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        doc.m_leftMargin = c.leftMargin;
        // A font far too tall ends in the same stop as margins far too wide, so the stop reason
        // does not tell which of the two values was at fault.
        doc.m_pointHeight = c.pointHeight;
        EXPECT_EQ(Begin(), c.stop == JobStop::None);
        EXPECT_EQ(job.GetStopReason(), c.stop);
        EXPECT_EQ(messages.messages.size(), c.stop == JobStop::None ? 0u : 1u);
        if (c.stop == JobStop::None) {
            // The NaN margin leaves a normal job: two pages on two sheets.
            EXPECT_EQ(info.m_nMaxPage, 2);
        }
        job.OnEndPrinting();
    }
}
