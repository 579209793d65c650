// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "resources/StringTable.h"
#include "tests/job/JobFixture.h"

using Message = FakeMessageBox::Message;

// Lets EXPECT_EQ compare whole lists of messages, so a missing, extra or reordered message fails
// the test as well as a wrong text.
bool operator==(const Message& a, const Message& b) {
    return a.text == b.text && a.caption == b.caption && a.style == b.style;
}

// GoogleTest calls this by its name to print a message when a check fails.
void PrintTo(const Message& m, std::ostream* out) {
    *out << "{\"" << m.text << "\", \"" << m.caption << "\", style " << m.style << "}";
}

namespace {

// Each way the begin step can stop, by what the job is given.
enum class Path {
    NoOddNorEven,
    InvalidGrid,
    MarginsDeclined,
    EdgeAtTheIntLimit,
    NoRoomForAPage,
    RowDoesNotFit,
    NoRoomAfterTheRowNumber,
    Cancelled,
};

// One way to stop: what is set up, the reason the job must give, and the messages it must show.
struct StopCase {
    // Also becomes the name of the test, so it has to stay unique once spaces are turned into
    // underscores.
    const char* what;
    Path path;
    JobStop stop;
    // The complete list in order; empty where the job must stop silently.
    std::vector<Message> shown;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.what;
}

// The errors differ in their text alone; caption and style are the same for each.
Message Error(StringId text) {
    return {LoadResString(text), "Error", MB_OK | MB_ICONWARNING};
}

// Four of the paths end in PageTooSmall with the same message, so the result does not tell them
// apart; they differ in what Arrange sets up.
std::vector<StopCase> StopCases() {
    const Message marginWarning{LoadResString(IDS_MARGIN_WARNING), "Warning",
                                MB_YESNO | MB_ICONWARNING};
    return {
        {"neither odd nor even pages", Path::NoOddNorEven, JobStop::NoOddNorEven, {}},
        {"invalid grid", Path::InvalidGrid, JobStop::InvalidGrid, {Error(IDS_INVALID_GRID)}},
        {"margins outside declined",
         Path::MarginsDeclined,
         JobStop::MarginsDeclined,
         {marginWarning}},
        {"edge at the int limit",
         Path::EdgeAtTheIntLimit,
         JobStop::PageTooSmall,
         {Error(IDS_PAGE_TOO_SMALL)}},
        {"no room for a virtual page",
         Path::NoRoomForAPage,
         JobStop::PageTooSmall,
         {Error(IDS_PAGE_TOO_SMALL)}},
        {"a row does not fit",
         Path::RowDoesNotFit,
         JobStop::PageTooSmall,
         {Error(IDS_PAGE_TOO_SMALL)}},
        {"no room after the row number",
         Path::NoRoomAfterTheRowNumber,
         JobStop::PageTooSmall,
         {Error(IDS_PAGE_TOO_SMALL)}},
        {"cancelled while preparing", Path::Cancelled, JobStop::Cancelled, {}},
    };
}

class StopPath : public JobTest, public testing::WithParamInterface<StopCase> {
protected:
    // Changes just what leads the job to the given stop and leaves the rest as the fixture has it.
    // It has to run after the test has turned warnings on, since one path turns them off again.
    void Arrange(Path path) {
        switch (path) {
        case Path::NoOddNorEven:
            doc.m_printOddPages = 0;
            doc.m_printEvenPages = 0;
            break;
        case Path::InvalidGrid:
            doc.m_rows = 0;
            break;
        case Path::MarginsDeclined:
            // A 3 mm left margin inside a 50-unit border at 300 dpi.
            doc.m_leftMargin = 3;
            // The margin of 3 mm is 35 units, less than the border of 50, so the question comes up
            // and is answered with No.
            dc.caps() = RecordingSurface::Caps{2380, 3408, 300, 300, 2480, 3508, 50, 50};
            messages.answer = IDNO;
            break;
        case Path::EdgeAtTheIntLimit:
            doc.m_viewWarnings = 0; // the margin is outside too
            doc.m_topMargin = -std::numeric_limits<double>::infinity();
            break;
        case Path::NoRoomForAPage:
            // The surface divided by 100000 leaves cells of 0 units.
            doc.m_rows = doc.m_columns = 100000;
            break;
        case Path::RowDoesNotFit:
            dc.caps().vertRes = dc.caps().physicalHeight = 30; // under two row pitches of 18
            break;
        case Path::NoRoomAfterTheRowNumber:
            // 40 units less two 8-unit gutters: 3 characters, all taken by "1  ".
            doc.m_printRowNumbers = 1;
            dc.caps().horzRes = dc.caps().physicalWidth = 40;
            break;
        case Path::Cancelled:
            // Refuses at the first report of progress, whichever file it is for.
            job.SetPrepareProgress([](int, int, std::uint64_t, std::uint64_t) { return false; });
            break;
        }
    }
};

} // namespace

TEST_P(StopPath, StopsWithItsReasonAndExactlyItsMessage) {
    const StopCase& c = GetParam();
    Add("x.txt", 3);
    doc.m_viewWarnings = 1;
    Arrange(c.path);
    info.m_nMaxPage = 3; // left from an earlier job
    // Called on the job itself rather than through Begin, so info reaches it with the old page
    // count set above, which a stopped begin has to reset to 0.
    EXPECT_FALSE(job.OnBeginPrinting(dc, info));
    EXPECT_EQ(job.GetStopReason(), c.stop);
    EXPECT_EQ(messages.messages, c.shown);
    EXPECT_EQ(info.m_nMaxPage, 0);
    EXPECT_FALSE(PrintPage(1));
    job.OnEndPrinting();
    EXPECT_EQ(dc.LiveFontCount(), 0); // whatever was opened is closed again
}

// GoogleTest allows only letters, digits and underscores in these names, so other characters are
// replaced: "invalid grid" becomes "invalid_grid".
INSTANTIATE_TEST_SUITE_P(EveryPath, StopPath, testing::ValuesIn(StopCases()),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             std::string name;
                             // isalnum is undefined for negative values, which a plain char can
                             // hold, hence the cast.
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });
