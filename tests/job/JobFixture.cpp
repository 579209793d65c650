// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/job/JobFixture.h"

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "engine/PrintFile.h"

// Sets up a print job over real files and reads back what it planned and drew. The constructor
// makes the folder and a bare page layout; tests then write files, list them and may change the
// grid, all before Begin, which hands the surface and a new print info to the job. PrintPage
// reuses that info, and the last two methods read the recorded calls and the sheet plan.
JobTest::JobTest() {
    // One fresh folder of its own; a parameterised test's name holds a '/', so the name is
    // not part of it (it would make a folder inside a folder that is never removed).
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quenderly-job-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so dir can only be taken from it afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "cannot make a folder in " << std::filesystem::temp_directory_path();
    dir = pattern;

    doc.m_extensions = {{"Default", 8}, {"h", 4},   {"c", 4},   {"cpp", 4},
                        {"ads", 4},     {"adb", 4}, {"pas", 4}, {"txt", 8}};
    doc.m_topMargin = doc.m_bottomMargin = doc.m_leftMargin = doc.m_rightMargin = 0;
    doc.m_pointHeight = 16;
    doc.m_headerOptions = 0;
    doc.m_footerOptions = 0;
    doc.m_printRowNumbers = 0;
    doc.m_printWrapArrow = 0;
    doc.m_pageBreakOption = BREAK_PHYSICAL_PAGE;

    RecordingSurface::Caps& caps = dc.caps();
    caps.logPixelsX = caps.logPixelsY = 72;
    caps.physicalOffsetX = caps.physicalOffsetY = 0;
    SetGrid(1, 1);
}

JobTest::~JobTest() {
    // A test may have ended the job already, so this can be the second call.
    job.OnEndPrinting();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::string JobTest::Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = dir / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is used.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

std::string JobTest::Add(const std::string& name, int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += name + " " + std::to_string(i) + "\n";
    const std::string path = Write(name, text);
    list.AddFile(path);
    return path;
}

void JobTest::SetGrid(int rows, int columns) {
    doc.m_rows = rows;
    doc.m_columns = columns;
    RecordingSurface::Caps& caps = dc.caps();
    // Physical and printable sizes are equal, leaving no border: a 2 by 2 grid gives 400 x 80.
    caps.horzRes = caps.physicalWidth = kPageWidth * columns;
    caps.vertRes = caps.physicalHeight = kPageHeight * rows;
}

bool JobTest::Begin(bool direct) {
    info = CPrintInfo{};
    info.m_bDirect = direct;
    return job.OnBeginPrinting(dc, info);
}

bool JobTest::PrintPage(int n) {
    info.m_nCurPage = n;
    // This step can end the job by clearing m_bContinuePrinting, so the flag is read before
    // drawing.
    job.OnPrepareDC(info);
    if (!info.m_bContinuePrinting)
        return false;
    job.OnPrint(dc, info);
    return true;
}

std::string JobTest::DrawnText() const {
    std::string out;
    for (const RecordingSurface::Call& call : dc.calls()) {
        if (call.kind != RecordingSurface::Kind::TextOutGrid &&
            call.kind != RecordingSurface::Kind::DrawText)
            continue;
        if (!out.empty())
            out += "|";
        out += call.text;
    }
    return out;
}

std::vector<std::vector<std::string>> JobTest::PlannedSheets() const {
    std::vector<std::vector<std::string>> out;
    // Sheets count from 1; entry 0 is skipped.
    for (int s = 1; s <= job.m_sheetCount; ++s) {
        std::vector<std::string> cells;
        const Sheet& sheet = job.m_sheets[static_cast<std::size_t>(s)];
        for (int i = 0; i < sheet.cellCount; ++i) {
            const SheetCell& cell = sheet.cells[static_cast<std::size_t>(i)];
            // kContents is a marker, not an index into m_jobFiles, so it is tested first.
            const std::string name =
                cell.fileIndex == SheetCell::kContents
                    ? std::string("contents")
                    : job.m_jobFiles[static_cast<std::size_t>(cell.fileIndex)]->GetFileName();
            cells.push_back(name + ":" + std::to_string(cell.filePage));
        }
        out.push_back(cells);
    }
    return out;
}
