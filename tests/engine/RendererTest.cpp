// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/EngineFixture.h"

#include <cstdio>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kind = RecordingSurface::Kind;
using Call = RecordingSurface::Call;

// Checks what a page puts on its surface and which pages are refused once the file on disk has
// changed. A test writes a file, prepares it and draws pages onto a RecordingSurface, then
// compares the recorded calls, or the rows the fixture reads out of them, with positions worked
// out from the character width of 10 and the line pitch of 11. Draw leaves only its own page's
// calls on the surface, so calls needed later have to be copied first. The ChangedFile tests alter
// the file between Prepare and DrawPage and look at the status, which stays with the file until it
// is prepared again.
std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

// Returns two calls for each line found, the MoveTo and then its LineTo, so a size of 4 means two
// lines. Wrap arrows are left out because their MoveTo is followed by several LineTo calls.
std::vector<Call> Lines2(const RecordingSurface& dc) {
    // Two-point paths (band rules, the separator): a MoveTo directly followed by one LineTo
    // and then no other LineTo.
    std::vector<Call> out;
    const auto& calls = dc.calls();
    // Writing the bound as i + 1 < size keeps it right for an empty recording, where size - 1
    // would wrap around.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        const bool single = calls[i].kind == Kind::MoveTo && calls[i + 1].kind == Kind::LineTo &&
                            (i + 2 >= calls.size() || calls[i + 2].kind != Kind::LineTo);
        if (single) {
            out.push_back(calls[i]);
            out.push_back(calls[i + 1]);
        }
    }
    return out;
}

using Renderer = EngineTest;

TEST_F(Renderer, RowsWithoutBandsStartHalfAPitchBelowTheCellTop) {
    EngineSettings s;
    s.lines = 4;
    s.arrows = 0;
    ASSERT_TRUE(Prepare(Write("a.txt", Lines(6)), s));
    const auto rows = Draw(1, 1000, 2000);
    ASSERT_EQ(rows.size(), 4u);
    // With a pitch of 11, half a pitch is 5 in whole numbers, so the rows start at 2005, 2016,
    // 2027 and 2038.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(rows[k].x, 1000 + kCharWidth) << k; // one-character gutter
        EXPECT_EQ(rows[k].y, 2000 + kLineHeight / 2 + k * kLineHeight) << k;
    }
    // The last row ends at least half a pitch above the bottom.
    EXPECT_LE(rows.back().y + kLineHeight, 2000 + PageHeight(s) - kLineHeight / 2);
    // No header, footer or row numbers are asked for, so neither a fill nor a line may appear.
    EXPECT_TRUE(dc.CallsOf(Kind::FillRect).empty());
    EXPECT_TRUE(dc.CallsOf(Kind::MoveTo).empty());
    EXPECT_EQ(dc.SelectedFont(), 0);
}

TEST_F(Renderer, GreyRowNumberBandIsExactlyAsWideAsTheDigits) {
    EngineSettings s;
    s.chars = 60;
    s.lines = 20;
    s.rowNumbers = 1;
    s.gray = 1;
    s.arrows = 0;
    s.header = HF_FILENAME;
    s.footer = HF_PAGE_NUMBER;
    s.pageHeight = 400;
    ASSERT_TRUE(Prepare(Write("a.txt", Lines(30)), s));
    const auto rows = Draw(1, 100, 200);
    // Band font: 4 * (W / 150) = 16 high, leading 2: band lines 18 apart, bands 27 high.
    const int header = 27;
    // The area between the bands runs from 200 + 5 + 27 = 232 to 600 - 5 - 27 = 568. The grey
    // fills its whole height, while the first row starts half a pitch further down, at 237.
    const int etop = 200 + kLineHeight / 2 + header;
    const int ebottom = 200 + 400 - kLineHeight / 2 - header;
    // The width comes from the number of rows the page really holds, here (400 - 27 - 27 - 11 -
    // 10) / 11 = 29, so two digits. The fill then runs from 110 to 130 and stops before the two
    // spaces that follow the digits.
    const int digits = static_cast<int>(std::to_string(file->GetLinesPerPage()).size());
    const auto fills = dc.CallsOf(Kind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{110, etop, 110 + digits * kCharWidth, ebottom}));
    EXPECT_EQ(fills[0].red, 230);
    EXPECT_EQ(fills[0].green, 230);
    EXPECT_EQ(fills[0].blue, 230);
    // An opaque text background would paint over the grey behind the digits.
    EXPECT_EQ(dc.CurrentBkMode(), BkMode::Transparent);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].y, etop + kLineHeight / 2);
    EXPECT_EQ(rows[0].text.substr(0, digits + 2), std::string(digits - 1, '0') + "1  ");
    // Only the two band rules: no separator line next to the grey band.
    EXPECT_EQ(Lines2(dc).size(), 4u);
}

TEST_F(Renderer, SeparatorLineRunsThroughTheMiddleOfTheTwoSpaces) {
    EngineSettings s;
    s.lines = 10;
    s.rowNumbers = 1;
    s.arrows = 0;
    s.header = HF_PAGE_NUMBER;
    s.pageHeight = 200;
    ASSERT_TRUE(Prepare(Write("a.txt", Lines(3)), s));
    Draw(1, 0, 0);
    const int digits = static_cast<int>(std::to_string(file->GetLinesPerPage()).size());
    const auto lines = Lines2(dc);
    ASSERT_EQ(lines.size(), 4u); // the header rule, then the separator
    // The page holds 16 rows, so two digits: they cover 10 to 30, the two spaces 30 to 50, and the
    // line stands at 40.
    const int x = kCharWidth + (digits + 1) * kCharWidth;
    const int b = 4; // band font 4 high (W = 220), no leading
    EXPECT_EQ(lines[2].x, x);
    // The separator is drawn upwards, so its MoveTo is the lower end. Without a footer it starts
    // half a pitch above the page bottom, at 195, and ends under the header band at 5 + 4 + 2 =
    // 11.
    EXPECT_EQ(lines[2].y, 200 - kLineHeight / 2);
    EXPECT_EQ(lines[3].x, x);
    EXPECT_EQ(lines[3].y, kLineHeight / 2 + b + b / 2);
    EXPECT_TRUE(dc.CallsOf(Kind::FillRect).empty());
}

TEST_F(Renderer, WrapArrowsAreSixPointPathsInTheGutters) {
    EngineSettings s;
    s.chars = 10;
    s.lines = 5;
    ASSERT_TRUE(Prepare(Write("a.txt", std::string(15, 'x') + "\n"), s));
    Draw(1, 1000, 0);
    const int rowTop0 = kLineHeight / 2;
    const int rowTop1 = rowTop0 + kLineHeight;
    const int bw = kCharWidth;
    const int bh = kLineHeight / 2;
    // One MoveTo and five LineTo calls: along the stem to the middle of the arrow, around the head
    // and back to the middle. The order matters because the points are compared as a sequence.
    const auto path = [&](int bx, int by) {
        return std::vector<std::pair<int, int>>{{bx, by + bh / 2},      {bx + bw / 2, by + bh / 2},
                                                {bx + bw / 2, by},      {bx + bw, by + bh / 2},
                                                {bx + bw / 2, by + bh}, {bx + bw / 2, by + bh / 2}};
    };
    std::vector<std::pair<int, int>> points;
    for (const Call& c : dc.calls())
        if (c.kind == Kind::MoveTo || c.kind == Kind::LineTo)
            points.emplace_back(c.x, c.y);
    std::vector<std::pair<int, int>> expected;
    // The page is 10 characters and two gutters of two characters wide, 140 in all. The end gutter
    // starts at 1120, and half a character further, at 1125, puts the arrow of width 10 in its
    // middle. In the first row the arrow's top is at 5 + 11 / 4 = 7.
    const int endX = 1000 + PageWidth(s) - 2 * kCharWidth + kCharWidth / 2;
    for (const auto& p : path(endX, rowTop0 + kLineHeight / 4)) // row 1 goes on
        expected.push_back(p);
    for (const auto& p : path(1000 + kCharWidth / 2, rowTop1 + kLineHeight / 4)) // row 2
        expected.push_back(p);
    EXPECT_EQ(points, expected);
    // Start arrow, then the text, then (when continued) the end arrow.
    const auto& calls = dc.calls();
    const auto text = std::find_if(calls.begin(), calls.end(),
                                   [](const Call& c) { return c.kind == Kind::TextOutGrid; });
    ASSERT_NE(text, calls.end());
    // The first row does not continue an earlier one, so no start arrow precedes its text, and the
    // next call has to open its end arrow.
    EXPECT_EQ((text + 1)->kind, Kind::MoveTo);
}

TEST_F(Renderer, TruncateMarksCutRowsWithEndArrowsOnly) {
    EngineSettings s;
    s.chars = 10;
    // Truncating drops the last five characters instead of giving them a second row, so there is
    // no continued row that could carry a start arrow.
    s.wrap = WRAP_TRUNCATE;
    EXPECT_EQ(Brief(Layout(std::string(15, 'x') + "\nshort\n", s)),
              (std::vector<std::string>{std::string(10, 'x') + ">", "short"}));
}

TEST_F(Renderer, WithoutWrapArrowsNothingMarksTheRowsAndGuttersAreOneCharacter) {
    EngineSettings s;
    s.chars = 10;
    s.arrows = 0;
    const auto rows = Layout(std::string(15, 'x') + "\n", s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].x, kCharWidth);
    EXPECT_TRUE(dc.CallsOf(Kind::MoveTo).empty());
    EXPECT_EQ(Brief(rows), (std::vector<std::string>{std::string(10, 'x'), "xxxxx"}));
}

TEST_F(Renderer, PagesCanBeDrawnInAnyOrder) {
    EngineSettings s;
    s.chars = 40;
    s.rowNumbers = 1;
    s.header = HF_FILENAME | HF_PAGE_NUMBER | HF_PAGES_TOTAL;
    s.footer = HF_DATE_PRINTED | HF_DATE_MODIFIED;
    // The two bands take 26, the outer margins 11 and the half pitches beside the bands 10,
    // together the 47 that leave room for four rows.
    s.pageHeight = 4 * kLineHeight + 47; // bands 13 high, half a pitch around each
    CPrintFile::SetClock([] { return std::time_t{1700000000}; });
    // The 40 letters do not fit beside a row number and wrap into rows 4 and 5, so this line
    // crosses from page 1 to page 2. With the other 12 lines that makes 14 rows, hence four pages.
    ASSERT_TRUE(Prepare(Write("a.txt", Lines(3) + std::string(40, 'w') + "\n" + Lines(9)), s));
    ASSERT_EQ(file->GetLinesPerPage(), 4);
    ASSERT_EQ(Pages(), 4);
    Draw(3, 50, 60);
    // This has to be a copy, since the drawings that follow replace the calls on the surface.
    const auto firstTime = dc.calls();
    Draw(1, 50, 60);
    Draw(2, 50, 60);
    Draw(3, 50, 60);
    const auto& again = dc.calls();
    ASSERT_EQ(firstTime.size(), again.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(firstTime[i].kind, again[i].kind) << i;
        EXPECT_EQ(firstTime[i].text, again[i].text) << i;
        EXPECT_EQ(firstTime[i].x, again[i].x) << i;
        EXPECT_EQ(firstTime[i].y, again[i].y) << i;
        EXPECT_EQ(firstTime[i].rect, again[i].rect) << i;
        // Each drawing creates its fonts afresh: the same fonts, by other numbers.
        const RecordingSurface::FontInfo& a = dc.Font(firstTime[i].font);
        const RecordingSurface::FontInfo& b = dc.Font(again[i].font);
        EXPECT_EQ(std::tie(a.face, a.height, a.width, a.weight),
                  std::tie(b.face, b.height, b.width, b.weight))
            << i;
    }
    // The clock belongs to the class, not to this file object, so leaving it set would reach into
    // later tests.
    CPrintFile::SetClock({});
}

TEST_F(Renderer, MissingPageAndEmptyFileDrawNothing) {
    EngineSettings s;
    ASSERT_TRUE(Prepare(Write("a.txt", Lines(3)), s));
    // Page numbers start at 1 and three lines fill a single page, so 0 and 2 lie just outside the
    // range on either side.
    EXPECT_TRUE(Draw(0).empty());
    EXPECT_FALSE(lastDraw);
    EXPECT_TRUE(Draw(2).empty());
    EXPECT_FALSE(lastDraw);
    EXPECT_TRUE(dc.calls().empty());

    s.header = HF_FILENAME;
    ASSERT_TRUE(Prepare(Write("empty.txt", ""), s));
    int count = -1;
    EXPECT_FALSE(file->GetPageCount(count));
    EXPECT_EQ(count, 0);
    Draw(1);
    EXPECT_FALSE(lastDraw);
    EXPECT_TRUE(dc.calls().empty());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Renderer, SeekingToAPageDrawsWhatReadingFromTheStartDraws) {
    // CR LF endings, multi-byte characters, pieces of overlong lines and wrapped lines
    // that cross pages: the pages drawn from their recorded offsets, in any order, must
    // hold together exactly the rows of one page big enough for the whole file, which is
    // read from its start.
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "caf\xC3\xA9 " + std::to_string(i) + "\r\n";
        // The lengths run up to 1184 (i = 32), and from i = 27 to 32 they exceed a piece of 998
        // characters. The index picks a single byte, so i % 6 of 2, 3 or 4 repeats one byte of a
        // three-byte character, which is not valid UTF-8 by itself.
        text += std::string(static_cast<std::size_t>(i * 37 % 1200), "xy\xE6\xBC\xA2 z"[i % 6]);
        text += "\n\t\xE2\x82\xAC tab\n";
    }
    EngineSettings s;
    s.chars = 30;
    s.lines = 7;
    s.arrows = 0;
    s.wrap = WRAP_WORDS;
    const std::string path = Write("a.txt", text);
    ASSERT_TRUE(Prepare(path, s));
    const int pages = Pages();
    ASSERT_GT(pages, 20);
    std::vector<std::vector<DrawnRow>> seeking(static_cast<std::size_t>(pages));
    // Going backwards means that no page can profit from the reader having just finished the page
    // before it.
    for (int page = pages; page >= 1; --page) {
        seeking[static_cast<std::size_t>(page - 1)] = Draw(page);
        EXPECT_TRUE(lastDraw);
        EXPECT_LE(seeking[static_cast<std::size_t>(page - 1)].size(), 7u);
    }
    std::vector<std::string> joined;
    for (const auto& rows : seeking)
        for (const DrawnRow& row : rows)
            joined.push_back(Brief(row));

    // No page held more than 7 rows, so 7 * pages is enough to take the whole file on one page.
    // Row numbers and arrows are off, so the text of a row does not depend on the page it falls
    // on.
    s.lines = 7 * pages;
    ASSERT_TRUE(Prepare(path, s));
    ASSERT_EQ(Pages(), 1);
    EXPECT_EQ(joined, Brief(Draw(1)));
}

class ChangedFile : public EngineTest {
protected:
    void SetUp() override {
        s.lines = 4;
        s.arrows = 0;
        s.rowNumbers = 1;
        s.header = HF_FILENAME;
        s.footer = HF_PAGE_NUMBER;
        // Bands of 4 + 2 units (W = 240) with half a pitch around each: four rows.
        s.pageHeight = 4 * kLineHeight + 33;
        path = Write("a.txt", Lines(12));
        ASSERT_TRUE(Prepare(path, s));
        ASSERT_EQ(file->GetLinesPerPage(), 4);
        ASSERT_EQ(Pages(), 3);
    }
    void Truncate(off_t size) {
        // Opening without O_TRUNC and cutting through the descriptor keeps the same file under the
        // path, so this is a shortened file and not a replaced one.
        const int fd = open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, size), 0);
        close(fd);
    }
    EngineSettings s;
    std::string path;
};

TEST_F(ChangedFile, EndingBeforeOrInsideThePageDrawsNothing) {
    for (const int lines : {5, 6}) {
        Truncate(static_cast<off_t>(Lines(lines).size()));
        for (int page = 1; page <= 3; ++page) {
            dc.ClearCalls();
            EXPECT_EQ(file->DrawPage(dc, 0, 0, page).status, DrawStatus::FileEnded) << page;
            EXPECT_TRUE(dc.calls().empty()) << lines << " lines, page " << page;
        }
    }
    // The status is kept by the file object, and the writing that follows does not clear it.
    EXPECT_EQ(file->StoppedBy().status, DrawStatus::FileEnded);
    // Written to again past its old size (a log rotated by truncation), it is not taken for
    // a file that grew: its first bytes are no longer the ones paginated.
    { std::ofstream(path, std::ios::in | std::ios::out) << Lines(20); }
    dc.ClearCalls();
    EXPECT_EQ(file->DrawPage(dc, 0, 0, 1).status, DrawStatus::FileEnded);
    EXPECT_TRUE(dc.calls().empty());
    EXPECT_FALSE(file->Grew());
}

// A log still written to: what was appended since pagination, the rest of an unended last
// line too, is not drawn, and the pages are the ones paginated.
TEST_F(ChangedFile, GrowingDrawsWhatWasPaginated) {
    // The last line has no line feed when the file is paginated, so the text appended next
    // continues that line instead of starting a new one.
    path = Write("log.txt", Lines(11) + "line 12");
    ASSERT_TRUE(Prepare(path, s));
    ASSERT_EQ(Pages(), 3);
    {
        std::ofstream log(path, std::ios::app);
        log << " and more\nline 13\nline 14\nline 15\nline 16\nline 17\n";
    }
    const auto rows = Draw(3);
    EXPECT_TRUE(lastDraw);
    ASSERT_EQ(rows.size(), 4u);
    // The row ends where the file ended at pagination, without the appended words.
    EXPECT_EQ(rows[3].text, "12  line 12");
    // Growing is noted separately and does not stop the file: StoppedBy still says Drawn. The 17
    // lines now on disk would need a fifth page, but page 4 already does not exist.
    EXPECT_TRUE(file->Grew());
    EXPECT_EQ(file->StoppedBy().status, DrawStatus::Drawn);
    EXPECT_TRUE(Draw(4).empty());
}

// Replaced by another file, or rewritten in place at the same size: nothing of it is drawn.
TEST_F(ChangedFile, ReplacedOrRewrittenStopsTheFileForGood) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> change;
    } cases[] = {
        {"replaced",
         [](const std::string& target) {
             { std::ofstream(target + ".new") << Lines(20); }
             ASSERT_EQ(std::rename((target + ".new").c_str(), target.c_str()), 0);
         }},
        {"rewritten at its size",
         [](const std::string& target) {
             std::string same = Lines(12);
             // One letter changes and the length stays at 87 bytes, so comparing sizes alone would
             // not notice it.
             same[0] = 'L';
             std::fstream(target, std::ios::in | std::ios::out) << same;
             // Sets the modification time far from the old one, since a quick rewrite could
             // otherwise fall within the same tick of the file system's clock. The stream above is
             // a temporary, closed at the end of its statement, so its write cannot come after
             // this and reset the time. The access time is left alone.
             const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), later, 0), 0);
         }},
    };
    for (const auto& c : cases) {
        path = Write("a.txt", Lines(12));
        ASSERT_TRUE(Prepare(path, s));
        c.change(path);
        // Cleared here because DrawPage is called directly, for its status; the check for no calls
        // then concerns this drawing alone.
        dc.ClearCalls();
        EXPECT_EQ(file->DrawPage(dc, 0, 0, 2).status, DrawStatus::FileChanged) << c.what;
        EXPECT_TRUE(dc.calls().empty()) << c.what;
        EXPECT_EQ(file->StoppedBy().status, DrawStatus::FileChanged) << c.what;
    }
    // Prepared again, it draws again.
    ASSERT_TRUE(Prepare(path, s));
    EXPECT_EQ(file->StoppedBy().status, DrawStatus::Drawn);
    EXPECT_EQ(file->DrawPage(dc, 0, 0, 1).status, DrawStatus::Drawn);
}

TEST_F(ChangedFile, PreparedAgainItDrawsItsNewContent) {
    Truncate(static_cast<off_t>(Lines(6).size()));
    ASSERT_TRUE(Prepare(path, s));
    ASSERT_EQ(Pages(), 2);
    const auto rows = Draw(2);
    EXPECT_TRUE(lastDraw);
    ASSERT_EQ(rows.size(), 2u);
    // Page 2 numbers its rows up to 8 at most and needs one digit, unlike page 3 of the longer
    // file, whose prefix is two digits wide.
    EXPECT_EQ(rows[0].text, "5  line 5");
    EXPECT_EQ(rows[1].text, "6  line 6");
}

} // namespace
