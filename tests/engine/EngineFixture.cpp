// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/EngineFixture.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

// The process id keeps test programs that run side by side apart, and the counter does the same
// for fixtures within one process, so tests can reuse file names such as "layout.txt".
EngineTest::EngineTest() {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("quenderly-engine-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
}

// The print file is destroyed before the directory that holds its input is removed. The error_code
// overload keeps a failed removal from throwing, which in a destructor would end the program.
EngineTest::~EngineTest() {
    file.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Binary mode keeps line ends and arbitrary bytes as given, and a second call with the same name
// replaces the content. The stream is closed on return, so the caller can open the path at once.
std::string EngineTest::Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return path.string();
}

LogFont EngineTest::TextFont() {
    LogFont font;
    font.height = -10;
    font.width = kCharWidth;
    return font;
}

// Adds a gutter on both sides of the text, two characters wide with arrows and one without: 12
// columns need a page of 16 character widths with arrows and 14 without.
int EngineTest::PageWidth(const EngineSettings& s) {
    const int gutter = s.arrows == 1 ? 2 * kCharWidth : kCharWidth;
    return s.chars * kCharWidth + 2 * gutter;
}

// A non-zero pageHeight overrides the height derived from the line count.
int EngineTest::PageHeight(const EngineSettings& s) {
    return s.pageHeight != 0 ? s.pageHeight : (s.lines + 1) * kLineHeight;
}

PageSettings EngineTest::PageFor(const EngineSettings& s) {
    PageSettings page;
    page.tabSpacing = s.tab;
    page.pageWidth = PageWidth(s);
    page.pageHeight = PageHeight(s);
    page.lineWrapOption = s.wrap;
    page.printWrapArrow = s.arrows;
    page.headerOptions = s.header;
    page.footerOptions = s.footer;
    page.printRowNumbers = s.rowNumbers;
    page.rowNumbersGray = s.gray;
    page.numbers = s.numbers;
    page.formFeed = s.formFeed;
    return page;
}

// Each call replaces the previous print file, so one test can lay out several texts in turn. Draw
// and Pages refer to the latest one.
bool EngineTest::Prepare(const std::string& path, const EngineSettings& s) {
    file = std::make_unique<CPrintFile>(path);
    return file->Prepare(dc, PageFor(s), TextFont(), messages);
}

std::vector<DrawnRow> EngineTest::Layout(const std::string& text, const EngineSettings& s) {
    EXPECT_TRUE(Prepare(Write("layout.txt", text), s));
    std::vector<DrawnRow> all;
    for (int page = 1; page <= Pages(); ++page) {
        const std::vector<DrawnRow> rows = Draw(page);
        EXPECT_TRUE(lastDraw) << "page " << page;
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

std::vector<DrawnRow> EngineTest::Draw(int page, int x, int y) {
    dc.ClearCalls();
    lastDraw = file->DrawPage(dc, x, y, page).Drawn();
    return Rows();
}

int EngineTest::Pages() const {
    int count = 0;
    file->GetPageCount(count);
    return count;
}

// Rebuilds rows from the recorded calls. A start arrow is drawn before its row's text, so it is
// remembered until the next grid call, while an end arrow marks the row already stored.
std::vector<DrawnRow> EngineTest::Rows() const {
    using Kind = RecordingSurface::Kind;
    const auto& calls = dc.calls();
    std::vector<DrawnRow> rows;
    bool pendingStart = false;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const auto& call = calls[i];
        if (call.kind == Kind::TextOutGrid) {
            rows.push_back(DrawnRow{call.text, call.x, call.y, pendingStart, false});
            pendingStart = false;
            continue;
        }
        // An arrow is a MoveTo followed by five LineTo calls.
        if (call.kind != Kind::MoveTo || i + 5 >= calls.size())
            continue;
        bool arrow = true;
        for (std::size_t k = 1; k <= 5; ++k)
            arrow = arrow && calls[i + k].kind == Kind::LineTo;
        if (!arrow)
            continue;
        // Start arrows sit in the left gutter, left of the text; end arrows right of it.
        int textX = rows.empty() ? 0 : rows.back().x;
        for (std::size_t k = i + 6; k < calls.size(); ++k) {
            if (calls[k].kind == Kind::TextOutGrid) {
                textX = calls[k].x;
                break;
            }
        }
        if (call.x < textX)
            pendingStart = true;
        else if (!rows.empty())
            rows.back().endArrow = true;
        // Together with the loop's own increment this moves past all six calls of the arrow.
        i += 5;
    }
    return rows;
}

// A row continued on both sides reads "<text>".
std::string Brief(const DrawnRow& row) {
    return (row.startArrow ? "<" : "") + row.text + (row.endArrow ? ">" : "");
}

std::vector<std::string> Brief(const std::vector<DrawnRow>& rows) {
    std::vector<std::string> out;
    for (const DrawnRow& row : rows)
        out.push_back(Brief(row));
    return out;
}
