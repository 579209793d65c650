// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/EngineFixture.h"

#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Kind = RecordingSurface::Kind;
using Call = RecordingSurface::Call;

constexpr std::time_t kPrinted = 1700000000;  // 2023-11-14 22:13:20 UTC
constexpr std::time_t kModified = 1600000000; // 2020-09-13 12:26:40 UTC
// Flags for a text that stands alone in its box. A text that shows only a folder is expected with
// DT_PATH_ELLIPSIS in place of DT_END_ELLIPSIS.
constexpr unsigned kCentred = DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS;

// Bands of a virtual page 600 units wide inside one-character gutters (W = 620): the band
// font is 16 high and 4 wide, so band lines are b = 18 apart; the band runs from x 10 to
// 610 and its text from 20 to 600.
class Bands : public EngineTest {
protected:
    static constexpr int kB = 18;
    static constexpr int kLi = 20;
    static constexpr int kRi = 600;

    // Both the zone and the clock are pinned, because the expected strings hold exact dates and
    // times. tzset makes the C library take up the changed TZ.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The value is copied before setenv, which may invalidate the pointer from getenv. nullopt
        // marks a variable that was not set, as distinct from one set to an empty string, so
        // TearDown can unset it again.
        m_oldTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
        CPrintFile::SetClock([] { return kPrinted; });
    }
    void TearDown() override {
        // The clock, the environment and the locale belong to the whole process, so whatever a
        // test leaves in them would reach the tests that run after it. The locale is put back here
        // because two tests below switch it and may end early.
        CPrintFile::SetClock({});
        if (m_oldTz)
            setenv("TZ", m_oldTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        std::setlocale(LC_ALL, "C.UTF-8");
    }

    // Prepares a file of `lines` lines with two rows per page and draws `page`.
    void DrawBands(int header, int footer, int page = 1, int lines = 14,
                   const std::string& name = "notes.old.txt") {
        s.chars = 60;
        s.arrows = 0;
        s.header = header;
        s.footer = footer;
        const int hh = HeaderBlockHeight(header, kB);
        const int fh = HeaderBlockHeight(footer, kB);
        // Each band that takes space adds its block height and a margin of 5, half a row height
        // rounded down. The three row heights on top of that must give two rows per page, which is
        // asserted after Prepare. The default 14 lines then fill 14 / 2 = 7 pages, the total the
        // page strings expect.
        s.pageHeight = hh + fh + (hh ? 5 : 0) + (fh ? 5 : 0) + 3 * kLineHeight;
        std::string text;
        for (int i = 1; i <= lines; ++i)
            text += "row " + std::to_string(i) + "\n";
        path = Write(name, text);
        // Both the access and the modification time are set, and before Prepare: a file whose time
        // changes after it was prepared is refused when drawn.
        timespec times[2] = {{kModified, 0}, {kModified, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        ASSERT_TRUE(Prepare(path, s));
        ASSERT_EQ(file->GetLinesPerPage(), 2);
        // Draw clears the recorded calls first, so Texts and Rules see this page alone even when a
        // test calls DrawBands several times.
        Draw(page);
    }

    std::vector<Call> Texts() const { return dc.CallsOf(Kind::DrawText); }
    // Finds each MoveTo directly followed by a LineTo and returns both ends, so one rule gives two
    // entries. Comparing i + 1 with the size also keeps an empty recording from wrapping below
    // zero.
    std::vector<Call> Rules() const {
        std::vector<Call> out;
        const auto& calls = dc.calls();
        for (std::size_t i = 0; i + 1 < calls.size(); ++i)
            if (calls[i].kind == Kind::MoveTo && calls[i + 1].kind == Kind::LineTo) {
                out.push_back(calls[i]);
                out.push_back(calls[i + 1]);
            }
        return out;
    }
    const RecordingSurface::FontInfo& FontOf(const Call& c) const { return dc.Font(c.font); }

    // DrawBands fills in the settings and the path and leaves them set, so a test can read the
    // page height or prepare the same file again.
    EngineSettings s;
    std::string path;

private:
    std::optional<std::string> m_oldTz;
};

TEST_F(Bands, FileNameOnlyIsCentredInBoldWithARuleBelow) {
    DrawBands(HF_FILENAME, 0);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "notes.old.txt");
    // 18 / 4 rounds down to 4, so the text box runs from y 9 to 27 inside a band from 5 to 32. The
    // rule lies on the lower edge of the band.
    EXPECT_EQ(texts[0].rect, (Rect{kLi, 5 + kB / 4, kRi, 5 + kB / 4 + kB}));
    EXPECT_EQ(texts[0].flags, kCentred);
    EXPECT_EQ(FontOf(texts[0]).face, "Arial");
    EXPECT_EQ(FontOf(texts[0]).weight, 700);
    EXPECT_EQ(FontOf(texts[0]).width, 620 / 100);
    const int bottom = 5 + kB + kB / 2;
    const auto rules = Rules();
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(std::make_pair(rules[0].x, rules[0].y), std::make_pair(10, bottom));
    EXPECT_EQ(std::make_pair(rules[1].x, rules[1].y), std::make_pair(610, bottom));
    // Drawing has to put back the font that was selected before it.
    EXPECT_EQ(dc.SelectedFont(), 0);
}

TEST_F(Bands, NameDateAndPageStringOnTwoLines) {
    DrawBands(HF_FILENAME | HF_DATE_PRINTED | HF_PAGE_NUMBER | HF_PAGES_TOTAL, 0, 3);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    const int line1 = 5 + kB / 4;
    const int line2 = line1 + kB;
    EXPECT_EQ(texts[0].text, "notes.old.txt");
    EXPECT_EQ(texts[0].rect, (Rect{kLi, line1, kRi, line1 + kB}));
    const int pageWidth = 11 * 4; // "Page 3 of 7" in the band font
    // The page string gets its own width plus a sixth: 7 * 44 / 6 = 51, so its box runs from 549
    // to 600. The date is centred in what remains, 20 to 549, and not on the whole line.
    const int pageBox = kRi - 7 * pageWidth / 6;
    EXPECT_EQ(texts[1].text, "Printed: 11/14/23");
    EXPECT_EQ(texts[1].rect, (Rect{kLi, line2, pageBox, line2 + kB}));
    EXPECT_EQ(texts[1].flags, kCentred);
    EXPECT_EQ(texts[2].text, "Page 3 of 7");
    EXPECT_EQ(texts[2].rect, (Rect{pageBox, line2, kRi, line2 + kB}));
    EXPECT_EQ(FontOf(texts[2]).weight, 400);
    EXPECT_EQ(FontOf(texts[2]).width, 620 / 125);
}

TEST_F(Bands, FooterPageNumberAloneIsCentredWithARuleAbove) {
    DrawBands(0, HF_PAGE_NUMBER, 3);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    // The band ends 11 / 2 = 5 units above the page bottom and is 27 high. Its rule is on the
    // upper edge, towards the rows, where a header has it below.
    const int top = s.pageHeight - kLineHeight / 2 - (kB + kB / 2);
    EXPECT_EQ(texts[0].text, "Page 3");
    EXPECT_EQ(texts[0].rect, (Rect{kLi, top + kB / 4, kRi, top + kB / 4 + kB}));
    const auto rules = Rules();
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(std::make_pair(rules[0].x, rules[0].y), std::make_pair(10, top));
    EXPECT_EQ(std::make_pair(rules[1].x, rules[1].y), std::make_pair(610, top));
}

TEST_F(Bands, PageStringVariants) {
    const struct {
        int options;
        const char* text;
    } cases[] = {
        {HF_PAGE_NUMBER | HF_PAGES_TOTAL, "Page 2 of 7"},
        {HF_PAGE_NUMBER, "Page 2"},
        {HF_PAGES_TOTAL, "Page of 7"},
    };
    // Each bit contributes its own part, so the total without the number still reads "Page of 7".
    for (const auto& c : cases) {
        DrawBands(c.options, 0, 2);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
    }
}

TEST_F(Bands, FolderOnlyShowsTheFolderWithPathEllipsis) {
    DrawBands(HF_FULL_PATH, 0);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    // A folder shown alone has no slash at its end; the one in the next test joins it to the name.
    EXPECT_EQ(texts[0].text, dir.string());
    EXPECT_EQ(texts[0].flags, DT_SINGLELINE | DT_CENTER | DT_PATH_ELLIPSIS);
    EXPECT_EQ(FontOf(texts[0]).width, 620 / 150);
}

TEST_F(Bands, FolderAndNameFormOneCentredUnit) {
    DrawBands(HF_FULL_PATH | HF_FILENAME, 0);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    const std::string folder = dir.string() + "/";
    const int folderWidth = static_cast<int>(folder.size()) * 4;
    const int nameWidth = 13 * 6;
    // The name is bold and 6 wide per character, the folder 4. A folder of 40 characters with its
    // slash takes 160 and the name 78, leaving 580 - 160 - 78 = 342: the folder box runs from 191
    // to 351 and the name from 351 to 429. Right alignment in the first box and left alignment in
    // the second make them meet without a gap.
    const int slack = (kRi - kLi) - folderWidth - nameWidth;
    ASSERT_GE(slack, 0);
    EXPECT_EQ(texts[0].text, folder);
    EXPECT_EQ(texts[0].rect.left, kLi + slack / 2);
    EXPECT_EQ(texts[0].rect.right, kLi + slack / 2 + folderWidth);
    EXPECT_EQ(texts[0].flags, DT_SINGLELINE | DT_RIGHT | DT_PATH_ELLIPSIS);
    EXPECT_EQ(texts[1].text, "notes.old.txt");
    EXPECT_EQ(texts[1].rect.left, texts[0].rect.right);
    EXPECT_EQ(texts[1].rect.right, texts[0].rect.right + nameWidth);
    EXPECT_EQ(texts[1].flags, DT_SINGLELINE | DT_LEFT | DT_END_ELLIPSIS);
}

// A copy of standard input is shown under the name it was given, alone: the copy's
// folder is no folder of the user's, whichever of the two bits the header has.
TEST_F(Bands, AShownNameStandsAloneWithoutTheCopysFolder) {
    // The casts give the braced list a single element type, without which the loop could not
    // deduce one.
    for (const int options : {HF_FULL_PATH | HF_FILENAME, int(HF_FULL_PATH), int(HF_FILENAME)}) {
        DrawBands(options, 0);
        // DrawBands has written the file and set the page up; a new object then takes its place so
        // that the shown name is known before Prepare. Only what is displayed changes: GetPath
        // still gives the copy.
        file = std::make_unique<CPrintFile>(path);
        file->SetShownName("stdin");
        EXPECT_EQ(file->GetFileName(), "stdin");
        EXPECT_EQ(file->GetFolder(), "");
        EXPECT_EQ(file->GetPath(), path);
        ASSERT_TRUE(file->Prepare(dc, PageFor(s), TextFont(), messages));
        Draw(1);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u) << options;
        EXPECT_EQ(texts[0].text, "stdin") << options;
        EXPECT_EQ(texts[0].flags, kCentred) << options;
    }
}

TEST_F(Bands, LongFolderIsShortenedAndEndsAtTheName) {
    const std::string deep(120, 'd');
    std::filesystem::create_directories(dir / deep);
    DrawBands(HF_FULL_PATH | HF_FILENAME, 0, 1, 14, deep + "/notes.old.txt");
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // The name keeps its full 78 units at the right end, from 522 to 600, and the folder has to
    // fit into the 502 that are left.
    const int nameWidth = 13 * 6;
    EXPECT_EQ(texts[1].text, "notes.old.txt");
    EXPECT_EQ(texts[1].rect, (Rect{kRi - nameWidth, 5 + kB / 4, kRi, 5 + kB / 4 + kB}));
    EXPECT_EQ(texts[0].rect.left, kLi);
    EXPECT_EQ(texts[0].rect.right, kRi - nameWidth);
    EXPECT_NE(texts[0].text.find("..."), std::string::npos);
    // The folder is shortened by whole characters of 4 units, so it may not fill its box. At most
    // 125 fit, 500 units, and the text then starts at 22, not 20; being right-aligned, it still
    // ends where the name begins.
    EXPECT_EQ(texts[0].x + static_cast<int>(texts[0].text.size()) * 4, kRi - nameWidth);
}

TEST_F(Bands, NameLongerThanTheLineTakesAtMostFourFifths) {
    const std::string name = std::string(150, 'n') + ".txt";
    DrawBands(HF_FULL_PATH | HF_FILENAME, 0, 1, 14, name);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // The name would need 154 * 6 = 924 units but is held to 4 * 580 / 5 = 464, so it starts at
    // 136 and leaves 116 for the folder. The ellipsis replaces its end, extension included.
    EXPECT_EQ(texts[1].rect.left, kRi - 4 * (kRi - kLi) / 5);
    EXPECT_EQ(texts[1].text.substr(texts[1].text.size() - 3), "...");
}

TEST_F(Bands, AllDateBitsSplitTheLineAtItsMiddle) {
    DrawBands(HF_DATE_PRINTED | HF_TIME_PRINTED | HF_DATE_MODIFIED | HF_TIME_MODIFIED, 0);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // Each half is 290 wide and the two boxes meet at 310. Date and time of the same kind share
    // one label and one text.
    const int half = (kRi - kLi) / 2;
    const int top = 5 + kB / 4;
    // The C locale's clock has 24 hours: no designator follows it.
    EXPECT_EQ(texts[0].text, "Printed: 11/14/23 22:13:20");
    EXPECT_EQ(texts[0].rect, (Rect{kLi, top, kRi - half, top + kB}));
    EXPECT_EQ(texts[1].text, "Modified: 09/13/20 12:26:40");
    EXPECT_EQ(texts[1].rect, (Rect{kLi + half, top, kRi, top + kB}));
}

TEST_F(Bands, TimeInLocaleWithItsOwnDesignatorIsNotDoubled) {
    // A failed setlocale leaves the locale as it was, so the test is skipped: the expected text
    // depends on this locale's 12-hour clock, which turns 22:13:20 into 10:13:20 PM.
    if (std::setlocale(LC_ALL, "en_US.UTF-8") == nullptr)
        GTEST_SKIP() << "en_US.UTF-8 is not installed";
    DrawBands(HF_TIME_PRINTED, 0);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Printed: 10:13:20 PM");
}

TEST_F(Bands, TimeInLocaleWithoutDesignatorHasNone) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // The date follows the locale as well, with the day first and a four-digit year.
    DrawBands(HF_DATE_MODIFIED | HF_TIME_MODIFIED, 0);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Modified: 13.09.2020 12:26:40");
}

TEST_F(Bands, GreyBackgroundAloneMakesNoBand) {
    DrawBands(0, 0);
    const int plain = file->GetLinesPerPage();
    // Only the band options change and the page height stays, so an equal row count shows that the
    // grey bit alone reserves no space.
    s.header = s.footer = HF_GRAY_BACKGROUND;
    ASSERT_TRUE(Prepare(path, s));
    EXPECT_EQ(file->GetLinesPerPage(), plain);
    Draw(1);
    EXPECT_TRUE(dc.CallsOf(Kind::FillRect).empty());
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(Rules().empty());
}

TEST_F(Bands, GreyBackgroundCoversTheWholeBandWithoutRule) {
    DrawBands(HF_GRAY_BACKGROUND | HF_PAGE_NUMBER, HF_GRAY_BACKGROUND | HF_PAGE_NUMBER);
    const auto fills = dc.CallsOf(Kind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    // The fill spans the band from 10 to 610, wider than the text area, and its full height from 5
    // to 32. It stands in for the rule, so no line is drawn in either band.
    EXPECT_EQ(fills[0].rect, (Rect{10, 5, 610, 5 + kB + kB / 2}));
    EXPECT_EQ(fills[0].red, 230);
    EXPECT_EQ(fills[1].rect.bottom, s.pageHeight - kLineHeight / 2);
    EXPECT_TRUE(Rules().empty());
    EXPECT_EQ(Texts().size(), 2u); // the same field in both bands
}

} // namespace
