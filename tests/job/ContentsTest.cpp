// SPDX-License-Identifier: GPL-3.0-or-later
// The contents sheets of a job: where they go among the sheets, and that what they say of
// each file (its pages, the sheet it begins on) is where the plan really puts it.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "engine/PrintFile.h"
#include "job/Contents.h"
#include "job/PageMapping.h"
#include "tests/job/JobFixture.h"

namespace {

// What the contents say of one file: sheet and pages as printed ("-" for none).
struct Listed {
    std::string sheet;
    std::string pages;
    bool operator==(const Listed&) const = default;
};

struct ContentsCase {
    const char* name;
    std::vector<std::pair<std::string, int>> files; // name and lines; 0 lines: not written
    int rows = 1;
    int columns = 1;
    int linesPerPage = 40;
    int breakOption = BREAK_PHYSICAL_PAGE;
    int odd = 1;
    int even = 1;
    int reverse = 0;
    int contentsSheets = 1;
    // The job pages that print a contents sheet, in print order.
    std::vector<int> contentsJobPages;
};

void PrintTo(const ContentsCase& c, std::ostream* os) {
    *os << c.name;
}

class ContentsJob : public JobTest, public testing::WithParamInterface<ContentsCase> {
protected:
    // Virtual pages 400 units wide (48 characters a row) and `lines` rows high.
    void Grid(int rows, int columns, int lines) {
        SetGrid(rows, columns);
        RecordingSurface::Caps& caps = dc.caps();
        caps.horzRes = caps.physicalWidth = 400 * columns;
        caps.vertRes = caps.physicalHeight = 18 * (lines + 1) * rows;
    }

    // The rows the contents draw, page after page.
    std::vector<std::string> ContentsRows() {
        std::vector<std::string> rows;
        int pages = 0;
        job.m_contents->GetPageCount(pages);
        for (int page = 1; page <= pages; ++page) {
            dc.ClearCalls();
            EXPECT_TRUE(job.m_contents->DrawPage(dc, 0, 0, page).Drawn());
            for (const RecordingSurface::Call& call : dc.calls())
                if (call.kind == RecordingSurface::Kind::TextOutGrid)
                    rows.push_back(call.text);
        }
        return rows;
    }

    // Each listed file by name: the rows that begin with a sheet and a page count.
    std::map<std::string, Listed> ListedFiles() {
        std::map<std::string, Listed> listed;
        for (const std::string& row : ContentsRows()) {
            std::istringstream in(row);
            std::string sheet, pages, date, name;
            if (!(in >> sheet >> pages >> date >> name) ||
                !std::regex_match(sheet, std::regex("[0-9]+|-")))
                continue;
            listed[name] = Listed{sheet, pages};
        }
        return listed;
    }

    // The sheet that holds each file's first page, as the plan has it.
    std::map<std::string, int> FirstSheets() const {
        std::map<std::string, int> first;
        for (int s = 1; s <= job.m_sheetCount; ++s)
            for (const SheetCell& cell : job.m_sheets[static_cast<std::size_t>(s)].cells)
                if (cell.fileIndex >= 0 && cell.filePage == 1)
                    first.emplace(
                        job.m_jobFiles[static_cast<std::size_t>(cell.fileIndex)]->GetFileName(), s);
        return first;
    }
};

TEST_P(ContentsJob, ListsEachFileWhereThePlanPutsIt) {
    const ContentsCase& c = GetParam();
    Grid(c.rows, c.columns, c.linesPerPage);
    doc.m_contents = 1;
    doc.m_pageBreakOption = c.breakOption;
    doc.m_printOddPages = c.odd;
    doc.m_printEvenPages = c.even;
    doc.m_reverseOrder = c.reverse;
    for (const auto& [name, lines] : c.files) {
        if (lines > 0)
            Add(name, lines);
        else
            list.AddFile((dir / name).string());
    }
    // Shown without the temporary folder, whose length would decide the rows.
    for (int row = 0; row < list.GetRowCount(); ++row)
        list.GetFile(row)->SetShownName(list.GetFile(row)->GetFileName());
    ASSERT_TRUE(Begin(true));
    ASSERT_NE(job.m_contents, nullptr);
    EXPECT_EQ(job.m_contentsSheets, c.contentsSheets) << testing::PrintToString(ContentsRows());

    // The contents' sheets hold the contents alone, and nothing else holds any of it.
    for (int s = 1; s <= job.m_sheetCount; ++s)
        for (const SheetCell& cell : job.m_sheets[static_cast<std::size_t>(s)].cells)
            EXPECT_EQ(cell.fileIndex == SheetCell::kContents, s <= c.contentsSheets)
                << "sheet " << s;

    const std::map<std::string, Listed> listed = ListedFiles();
    const std::map<std::string, int> first = FirstSheets();
    ASSERT_EQ(listed.size(), c.files.size());
    for (const auto& [name, lines] : c.files) {
        SCOPED_TRACE(name);
        ASSERT_EQ(listed.count(name), 1u);
        if (lines == 0) {
            EXPECT_EQ(listed.at(name), (Listed{"-", "-"}));
            continue;
        }
        ASSERT_EQ(first.count(name), 1u);
        EXPECT_EQ(listed.at(name).sheet, std::to_string(first.at(name)));
        EXPECT_GT(first.at(name), c.contentsSheets);
        // One line of the fixture's files is one row, so lines make the pages.
        const int pages = (lines + c.linesPerPage - 1) / c.linesPerPage;
        EXPECT_EQ(listed.at(name).pages, std::to_string(pages));
    }

    // Through the printing protocol: the job pages that show no row of a file ("a.txt 1").
    std::vector<int> shown;
    const std::regex fileRow("[^ ]+\\.txt [0-9]+");
    for (int page = 1; page <= info.m_nMaxPage; ++page) {
        dc.ClearCalls();
        ASSERT_TRUE(PrintPage(page));
        bool contents = false;
        bool file = false;
        for (const RecordingSurface::Call& call : dc.calls()) {
            if (call.kind != RecordingSurface::Kind::TextOutGrid)
                continue;
            (std::regex_match(call.text, fileRow) ? file : contents) = true;
        }
        EXPECT_NE(file, contents) << "page " << page;
        if (contents)
            shown.push_back(page);
    }
    EXPECT_EQ(shown, c.contentsJobPages);
}

std::vector<std::pair<std::string, int>> ManyFiles(int count, int lines) {
    std::vector<std::pair<std::string, int>> files;
    for (int i = 1; i <= count; ++i)
        files.emplace_back("f" + std::to_string(i) + ".txt", lines);
    return files;
}

INSTANTIATE_TEST_SUITE_P(
    Plans, ContentsJob,
    testing::Values(ContentsCase{.name = "ThreeFiles",
                                 .files = {{"a.txt", 50}, {"b.txt", 3}, {"c.txt", 81}},
                                 .contentsJobPages = {1}},
                    // Asked for, one file gets its contents too.
                    ContentsCase{
                        .name = "OneFile", .files = {{"only.txt", 2}}, .contentsJobPages = {1}},
                    // Fourteen rows a page: title, headings and a row a file need a second sheet,
                    // and the numbers count it.
                    ContentsCase{.name = "TwoSheetsOfContents",
                                 .files = ManyFiles(12, 1),
                                 .linesPerPage = 14,
                                 .contentsSheets = 2,
                                 .contentsJobPages = {1, 2}},
                    // Past sheet 9 the numbers grow a digit while the contents take three sheets.
                    ContentsCase{.name = "NumbersPastNine",
                                 .files = ManyFiles(9, 1),
                                 .linesPerPage = 4,
                                 .contentsSheets = 3,
                                 .contentsJobPages = {1, 2, 3}},
                    // A file that cannot be opened is listed as not printed and takes no sheet.
                    ContentsCase{.name = "UnopenedFile",
                                 .files = {{"a.txt", 2}, {"gone.txt", 0}, {"b.txt", 2}},
                                 .contentsJobPages = {1}},
                    // Pages that share sheets: the contents fill three cells of four, and the first
                    // file still begins on a sheet of its own.
                    ContentsCase{.name = "VirtualBreaksOnAGrid",
                                 .files = {{"a.txt", 3}, {"b.txt", 3}},
                                 .rows = 2,
                                 .columns = 2,
                                 .linesPerPage = 2,
                                 .breakOption = BREAK_VIRTUAL_PAGE,
                                 .contentsJobPages = {1}},
                    // Odd, even and reverse printing take the contents sheets as any others: sheets
                    // 1 and 2 are contents, 3 to 14 the files.
                    ContentsCase{.name = "OddSheets",
                                 .files = ManyFiles(12, 1),
                                 .linesPerPage = 14,
                                 .even = 0,
                                 .contentsSheets = 2,
                                 .contentsJobPages = {1}},
                    ContentsCase{.name = "EvenSheets",
                                 .files = ManyFiles(12, 1),
                                 .linesPerPage = 14,
                                 .odd = 0,
                                 .contentsSheets = 2,
                                 .contentsJobPages = {1}},
                    // Six rows on two sheets of five, then three of files.
                    ContentsCase{.name = "Reverse",
                                 .files = ManyFiles(3, 1),
                                 .linesPerPage = 5,
                                 .reverse = 1,
                                 .contentsSheets = 2,
                                 .contentsJobPages = {4, 5}}),
    [](const testing::TestParamInfo<ContentsCase>& info) { return info.param.name; });

TEST_F(JobTest, NoContentsUnlessAskedOrWithNothingToPrint) {
    Add("a.txt", 1);
    Add("b.txt", 1);
    ASSERT_TRUE(Begin(true));
    EXPECT_EQ(job.m_contentsSheets, 0);
    EXPECT_EQ(job.m_contents, nullptr);
    EXPECT_EQ(PlannedSheets(), (std::vector<std::vector<std::string>>{{"a.txt:1"}, {"b.txt:1"}}));
    job.OnEndPrinting();

    // Empty files print no page, and contents of nothing are not worth a sheet.
    doc.m_contents = 1;
    CFileListModel empty{doc};
    CPrintJob emptyJob{doc, empty, messages};
    empty.AddFile(Write("empty.txt", ""));
    CPrintInfo emptyInfo;
    emptyInfo.m_bDirect = true;
    ASSERT_TRUE(emptyJob.OnBeginPrinting(dc, emptyInfo));
    EXPECT_EQ(emptyJob.m_contentsSheets, 0);
    EXPECT_EQ(emptyJob.m_contents, nullptr);
    emptyJob.OnEndPrinting();
}

// The text on its own: columns that stay, names that go on in their column, and a narrow
// page where the names take rows of their own.
TEST(ContentsText, WrapsNamesInTheirColumn) {
    ContentsEntry e;
    e.name = "a-rather-long-file-name.txt";
    e.folder = "/src";
    e.modified = 0;
    e.pages = 12;
    e.firstSheet = 3;
    const std::string date = ContentsDate(0);
    const std::string lead = "    3     12  " + date + std::string(8 - date.size(), ' ') + "  ";
    const std::string indent(lead.size(), ' ');
    EXPECT_EQ(ContentsText({e}, static_cast<int>(lead.size()) + 16, false),
              "Sheet  Pages  Modified  File\n" + lead + "a-rather-long-fi\n" + indent +
                  "le-name.txt\n" + indent + "/src\n");

    ContentsEntry gone;
    gone.name = "gone";
    gone.opened = false;
    EXPECT_EQ(ContentsText({gone}, 20, true), "Contents\n\n"
                                              "Sheet  Pages  Modified  \n"
                                              "  File\n"
                                              "    -      -  -         \n"
                                              "  gone\n"
                                              "  not printed: it co\n"
                                              "  uld not be opened\n");
}

} // namespace
