// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/SheetLayout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "settings/Options.h"

namespace {

// Places the pages of files into sheets of grid cells, column by column. BeginFile decides whether
// a file opens a new sheet or goes on at the next free cell, and AddPages then places its pages
// one by one, so each file needs BeginFile before its AddPages. The column, row and full flag
// carry the position from call to call. The filler keeps references to the caller's grid and sheet
// vector, so both must outlive it. LayOutSheets runs these steps over a whole list.
bool StartsOnNewSheet(const SheetGrid& grid, const LayoutFile* previous, const LayoutFile& file,
                      bool atSheetStart, const ExtensionsListed& listed) {
    if (previous != nullptr && previous->ownSheets)
        return true;
    switch (grid.breakOption) {
    case BREAK_PHYSICAL_PAGE:
        return true;
    case BREAK_VIRTUAL_PAGE:
        return atSheetStart;
    default: // BREAK_SAME_NAME, and any value the settings store may hold
        if (previous == nullptr)
            return true;
        if (previous->baseName == file.baseName && listed(previous->extension, file.extension))
            return atSheetStart;
        return true;
    }
}

} // namespace

CSheetFiller::CSheetFiller(const SheetGrid& grid, ExtensionsListed listed,
                           std::vector<Sheet>& sheets)
    : m_grid(grid), m_listed(std::move(listed)), m_sheets(sheets) {
    // Drops whatever the vector held and leaves the unused entry 0, so a sheet's index is also its
    // number.
    m_sheets.assign(1, Sheet{});
}

int CSheetFiller::BeginFile(const LayoutFile& file) {
    // A full sheet sets column and row back to 0, so this also holds right after one.
    const bool atSheetStart = m_sheets.size() == 1 || (m_column == 0 && m_row == 0);
    if (StartsOnNewSheet(m_grid, m_anyFile ? &m_previous : nullptr, file, atSheetStart, m_listed)) {
        m_sheets.emplace_back();
        m_column = m_row = 0;
    }
    // Whether a full sheet is followed by another is this file's to decide.
    m_full = false;
    m_previous = file;
    m_anyFile = true;
    ++m_file;
    m_page = 0;
    return static_cast<int>(m_sheets.size()) - 1;
}

void CSheetFiller::AddPages(int count) {
    for (int i = 0; i < count; ++i) {
        // The next sheet is made only when a page needs it, so a file ending on the last cell
        // leaves no blank sheet behind.
        if (m_full) {
            m_sheets.emplace_back();
            m_full = false;
        }
        const std::size_t number = m_sheets.size() - 1;
        const bool swapped = m_grid.swapMargins && number % 2 == 0;
        Sheet& sheet = m_sheets.back();
        SheetCell cell;
        // The offset from the edge can exceed an int on a text area wider than one holds
        // (negative margins); the cell itself lies inside the area, whose edges do fit.
        cell.left = static_cast<int>((swapped ? m_grid.evenLeftEdge : m_grid.leftEdge) +
                                     std::int64_t{m_column} * m_grid.pageWidth);
        cell.top = static_cast<int>((swapped ? m_grid.evenTopEdge : m_grid.topEdge) +
                                    std::int64_t{m_row} * m_grid.pageHeight);
        cell.fileIndex = m_file;
        cell.filePage = ++m_page;
        cell.separatorLeft = m_column > 0 ? 1 : 0;
        cell.separatorTop = m_row > 0 ? 1 : 0;
        sheet.cells.push_back(cell);
        ++sheet.cellCount;

        // With 2 rows and 2 columns, pages 1 and 2 fill the left column, 3 and 4 the right one;
        // page 5 begins a sheet.
        if (++m_row == m_grid.rows) {
            m_row = 0;
            if (++m_column == m_grid.columns) {
                m_column = 0;
                m_full = true; // the next page of this file begins a sheet
            }
        }
    }
}

int CSheetFiller::Settled() const {
    const int last = static_cast<int>(m_sheets.size()) - 1;
    // With sheets 1 to 3 laid, this gives 3 when the third is full, else 2.
    return m_full ? last : std::max(last - 1, 0);
}

std::vector<Sheet> LayOutSheets(const std::vector<LayoutFile>& files, const SheetGrid& grid,
                                const ExtensionsListed& listed, std::vector<int>* firstSheets) {
    std::vector<Sheet> sheets;
    CSheetFiller filler(grid, listed, sheets);
    if (firstSheets)
        firstSheets->clear();
    for (const LayoutFile& file : files) {
        const int first = filler.BeginFile(file);
        if (firstSheets)
            firstSheets->push_back(first);
        filler.AddPages(file.pageCount);
    }
    return sheets;
}
