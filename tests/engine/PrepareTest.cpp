// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/EngineFixture.h"

#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "interfaces/MessageBox.h"

namespace {

// Checks what is settled before a page is drawn: how a path splits into its parts, which fonts
// exist while measuring, how many rows and characters fit, and what pagination does with odd
// paths, sizes and contents. Apart from the path test, the tests share the EngineTest fixture:
// Write puts a file on disk, Prepare paginates it into the fixture's file object, and Draw or
// DrawPage works from that result. Tests that need their own page settings or a progress callback
// create the CPrintFile themselves. Page counts and drawings have to be asked for before
// EndPrinting, which gives up the pages.
TEST(PathParts, SplitAtTheLastSlashAndPeriod) {
    const struct {
        const char* path;
        const char* name;
        const char* extension;
        const char* base;
        const char* folder;
    } cases[] = {
        {"/work/notes.old.txt", "notes.old.txt", "txt", "notes.old", "/work"},
        {"/rel.old/Makefile", "Makefile", "old/Makefile", "Makefile", "/rel.old"},
        {"/a/archive.tar.gz", "archive.tar.gz", "gz", "archive.tar", "/a"},
        {"/home/u/.profile", ".profile", "profile", "", "/home/u"},
        {"/work/dir/", "", "", "", "/work/dir"},
        {"notes.txt", "notes.txt", "txt", "notes", "notes.txt"},
        {"/top.txt", "top.txt", "txt", "top", ""},
    };
    // The extension starts after the last period of the whole path, so a period in a folder name
    // counts: /rel.old/Makefile gets old/Makefile. The base name is cut within the file name and
    // stays Makefile. A path without a slash is its own folder, and a file directly under the root
    // has an empty one.
    for (const auto& c : cases) {
        const CPrintFile f(c.path);
        EXPECT_EQ(f.GetPath(), c.path);
        EXPECT_EQ(f.GetFileName(), c.name) << c.path;
        EXPECT_EQ(f.GetExtension(), c.extension) << c.path;
        EXPECT_EQ(f.GetBaseName(), c.base) << c.path;
        EXPECT_EQ(f.GetFolder(), c.folder) << c.path;
    }
}

using Preparing = EngineTest;

// Preparing measures with the text and band fonts and keeps none; each drawing creates the
// four fonts on its own surface and deletes them before it returns.
TEST_F(Preparing, FontsLiveOnlyWhileTheyMeasureOrDraw) {
    EngineSettings s;
    s.chars = 60;
    ASSERT_TRUE(Prepare(Write("a.txt", "x\n"), s));
    const int w = PageWidth(s);
    EXPECT_EQ(dc.LiveFontCount(), 0);
    EXPECT_EQ(dc.SelectedFont(), 0);

    RecordingSurface other;
    // Measured on dc but drawn on another surface: this works only because the drawing needs no
    // font left over from the preparation.
    ASSERT_TRUE(file->DrawPage(other, 0, 0, 1).Drawn());
    EXPECT_EQ(other.LiveFontCount(), 0);
    EXPECT_EQ(other.SelectedFont(), 0);
    // The heights divide before they multiply: 60 characters with arrows make w 640, so 4 * (640 /
    // 150) is 16, where 4 * 640 / 150 would give 17. The band font widths come to 5, 4 and 6.
    const struct {
        FontId id;
        const char* face;
        int height, width, weight;
    } fonts[] = {
        {1, "Courier New", -10, 10, 400},
        {2, "Arial", 4 * (w / 150), w / 125, 400},
        {3, "Arial", 4 * (w / 150), w / 150, 400},
        {4, "Arial", 4 * (w / 150), w / 100, 700},
    };
    for (const auto& f : fonts) {
        EXPECT_EQ(other.Font(f.id).face, f.face) << f.id;
        EXPECT_EQ(other.Font(f.id).height, f.height) << f.id;
        EXPECT_EQ(other.Font(f.id).width, f.width) << f.id;
        EXPECT_EQ(other.Font(f.id).weight, f.weight) << f.id;
        EXPECT_TRUE(other.Font(f.id).deleted) << f.id;
    }
    // The rows were drawn in the text font.
    const auto rows = other.CallsOf(RecordingSurface::Kind::TextOutGrid);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].font, 1);

    // After EndPrinting the page count is refused and a drawing reports NoPage, until the file is
    // prepared again.
    file->EndPrinting();
    int count = -1;
    EXPECT_FALSE(file->GetPageCount(count));
    EXPECT_EQ(file->DrawPage(dc, 0, 0, 1).status, DrawStatus::NoPage);
    CPrintFile listed("/nowhere.txt"); // destroyed without ever being prepared
}

TEST_F(Preparing, GeometryFollowsBandsGutterAndFont) {
    const struct {
        int arrows, header, footer, height, lines, chars;
    } cases[] = {
        // W = 640 (arrows) or 620: band lines 18 apart, one-line bands 27 and two-line 45.
        {1, 0, 0, 200, (200 - 11) / 11, 60},
        {0, 0, 0, 200, (200 - 11) / 11, 60},
        {0, HF_GRAY_BACKGROUND, HF_GRAY_BACKGROUND, 200, (200 - 11) / 11, 60},
        {0, HF_FILENAME, 0, 200, (200 - 27 - 11 - 5) / 11, 60},
        {0, HF_FILENAME | HF_DATE_PRINTED, HF_PAGE_NUMBER, 200, (200 - 45 - 11 - 27 - 10) / 11, 60},
    };
    // A height of 200 loses one pitch of 11, half above and half below the rows, leaving 189 / 11
    // = 17 rows. A one-line header takes 27 and another half pitch of 5, leaving 157 / 11 = 14. A
    // two-line header with a one-line footer leaves 107 / 11 = 9. The grey background option
    // without any content makes no band and so costs no rows.
    for (const auto& c : cases) {
        EngineSettings s;
        s.chars = 60;
        s.arrows = c.arrows;
        s.header = c.header;
        s.footer = c.footer;
        s.pageHeight = c.height;
        ASSERT_TRUE(Prepare(Write("a.txt", "x\n"), s));
        EXPECT_EQ(file->GetLinesPerPage(), c.lines) << c.header << "/" << c.footer;
        EXPECT_EQ(file->GetCharsPerLine(), c.chars);
        const auto rows = Draw(1);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].x, c.arrows ? 2 * kCharWidth : kCharWidth);
    }
}

TEST_F(Preparing, UnreadablePathsGiveOneMessageAndNoFonts) {
    // Opening a pipe that has no writer can block, and /dev/zero never ends, so a reader that did
    // not look at the file type in time would hang here rather than fail an expectation.
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, const char*> cases[] = {
        {(dir / "missing.txt").string(), "No such file or directory"},
        {dir.string(), "is a folder"},
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        messages.messages.clear();
        file = std::make_unique<CPrintFile>(path);
        PageSettings page;
        page.pageWidth = page.pageHeight = 300;
        page.lineWrapOption = WRAP_CHARACTERS;
        page.printWrapArrow = 1;
        page.headerOptions = HF_FILENAME;
        EXPECT_FALSE(file->Prepare(dc, page, TextFont(), messages)) << path;
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Cannot open file " + path + ": " + reason);
        EXPECT_EQ(messages.messages[0].caption, "Quenderly version 1.1");
        EXPECT_EQ(messages.messages[0].style, static_cast<unsigned>(MB_OK));
        EXPECT_EQ(dc.LiveFontCount(), 0);
        // Prepare returns false both for an unreadable file and for a cancelled job; WasCancelled
        // tells the two apart.
        EXPECT_FALSE(file->WasCancelled());
    }
}

// The text comes from the link's target, but the name comes from the path as it was given.
TEST_F(Preparing, LinkToATextFileIsPrintedWithTheLinksName) {
    const std::string target = Write("target.txt", "linked\n");
    const std::string link = (dir / "link.txt").string();
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EngineSettings s;
    ASSERT_TRUE(Prepare(link, s));
    EXPECT_EQ(file->GetFileName(), "link.txt");
    EXPECT_EQ(Brief(Draw(1)), (std::vector<std::string>{"linked"}));
}

TEST_F(Preparing, EmptyFileTakesNoPageAndNoMessage) {
    EngineSettings s;
    ASSERT_TRUE(Prepare(Write("empty.txt", ""), s));
    // Starting from -1 proves that GetPageCount writes 0 even though it returns false.
    int count = -1;
    EXPECT_FALSE(file->GetPageCount(count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(file->IsPageTooSmall());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Preparing, PagesThatCannotHoldARowOrACharacterAreReported) {
    const struct {
        const char* what;
        LogFont font;
        int width, height, rowNumbers;
        bool tooSmall;
    } cases[] = {
        {"zero line height",
         [] {
             LogFont f = TextFont();
             f.height = 0;
             return f;
         }(),
         300, 300, 0, true},
        {"zero character width",
         [] {
             LogFont f = TextFont();
             f.height = -1;
             f.width = 0;
             return f;
         }(),
         300, 300, 0, true},
        {"lower than one row", TextFont(), 300, 21, 0, true},
        {"exactly one row", TextFont(), 300, 22, 0, false},
        {"prefix fills the row", TextFont(), 40 + 40, 200, 1, true}, // 4 chars, prefix "01  "
        {"one character after the prefix", TextFont(), 50 + 40, 200, 1, false},
        {"negative size", TextFont(), -500, -500, 1, true},
    };
    // One pitch of 11 is kept free, so a height of 21 leaves 10 / 11 = 0 rows and 22 leaves
    // exactly one. The gutters for the arrows take 40 of the width: 80 leaves four characters,
    // which the prefix fills, and 90 leaves one for text.
    for (const auto& c : cases) {
        file = std::make_unique<CPrintFile>(Write("a.txt", "text\n"));
        PageSettings page;
        page.pageWidth = c.width;
        page.pageHeight = c.height;
        page.lineWrapOption = WRAP_WORDS;
        page.printWrapArrow = 1;
        page.printRowNumbers = c.rowNumbers;
        // A page that is too small does not make Prepare fail or show a message; the caller learns
        // of it from IsPageTooSmall and a page count of 0.
        ASSERT_TRUE(file->Prepare(dc, page, c.font, messages)) << c.what;
        EXPECT_EQ(file->IsPageTooSmall(), c.tooSmall) << c.what;
        int count = 0;
        file->GetPageCount(count);
        EXPECT_EQ(count, c.tooSmall ? 0 : 1) << c.what;
        file->EndPrinting();
        EXPECT_EQ(dc.LiveFontCount(), 0);
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Preparing, RowNumbersOutgrowingTheRowStopPaginationAsTooSmall) {
    // Five characters per row: page 1 prefixes ("1  ") leave two, but from page 12 on the
    // numbers need three digits and the prefix alone fills the row.
    EngineSettings s;
    // Nine rows on each of 11 pages end at number 99, so page 12 opens with 100: three digits and
    // two spaces are all five characters. The 200 lines reach well past that point, so the
    // shortage shows up in the middle of pagination, not at its start.
    s.chars = 5;
    s.lines = 9;
    s.rowNumbers = 1;
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "ab\n";
    ASSERT_TRUE(Prepare(Write("a.txt", text), s));
    EXPECT_TRUE(file->IsPageTooSmall());
}

TEST_F(Preparing, ProgressReportsBytesAndCanCancel) {
    const std::string text = std::string(3 * 1024 * 1024, 'x');
    const std::string path = Write("big.txt", text);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    EngineSettings s;
    file = std::make_unique<CPrintFile>(path);
    file->SetProgress([&](std::uint64_t done, std::uint64_t total) {
        reports.emplace_back(done, total);
        return true;
    });
    ASSERT_TRUE(file->Prepare(dc, PageFor(s), TextFont(), messages));
    ASSERT_GE(reports.size(), 3u);
    // The byte count may stand still between two reports but must not go back, and the last report
    // has to reach the total, so that a progress display ends full.
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].first, reports[i - 1].first);
    EXPECT_EQ(reports.back(), std::make_pair<std::uint64_t>(text.size(), text.size()));

    // Returning false from the callback cancels. The same object has just been prepared
    // successfully, so this also shows that a second preparation can be stopped, leaving no font
    // and no message behind.
    file->SetProgress([](std::uint64_t, std::uint64_t) { return false; });
    EXPECT_FALSE(file->Prepare(dc, PageFor(s), TextFont(), messages));
    EXPECT_TRUE(file->WasCancelled());
    EXPECT_EQ(dc.LiveFontCount(), 0);
    EXPECT_TRUE(messages.messages.empty());
    file->EndPrinting(); // the planner still ends every file of a stopped job
}

TEST_F(Preparing, BinaryFileIsPaginatedAndDrawn) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(200000, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    EngineSettings s;
    s.rowNumbers = 1;
    s.wrap = WRAP_WORDS;
    ASSERT_TRUE(Prepare(Write("a.bin", bytes), s));
    ASSERT_GT(Pages(), 0);
    for (int page : {1, Pages() / 2, Pages()}) {
        const auto rows = Draw(page);
        EXPECT_FALSE(rows.empty());
        EXPECT_TRUE(lastDraw);
        // The limit is in bytes: a UTF-8 character takes at most four, and the default row holds
        // 20 characters, its number included.
        for (const DrawnRow& row : rows)
            EXPECT_LE(row.text.size(), 4u * 20);
    }
}

TEST_F(Preparing, OneHugeLineIsPaginatedPieceByPiece) {
    // 50 MB without a line feed: 998-character pieces, each wrapped at words.
    std::string text;
    text.reserve(50u << 20);
    while (text.size() < (50u << 20))
        text += "word ";
    EngineSettings s;
    s.chars = 80;
    s.lines = 60;
    s.wrap = WRAP_WORDS;
    s.rowNumbers = 1;
    ASSERT_TRUE(Prepare(Write("huge.txt", text), s));
    // The text is 52,428,800 bytes. Rows filled to all 80 columns would already need 655,360 rows,
    // or 10,923 pages of 60; the number prefixes and the wrapping at words only add to that.
    ASSERT_GT(Pages(), 10000);
    const auto rows = Draw(Pages());
    EXPECT_TRUE(lastDraw);
    ASSERT_FALSE(rows.empty());
    // The last page was reached from deep inside the one line; finding a word in its last row
    // shows that real text was drawn there, not just a row number.
    EXPECT_NE(rows.back().text.find("word"), std::string::npos);
}

} // namespace
