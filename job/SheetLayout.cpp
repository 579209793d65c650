// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/SheetLayout.h"

#include <cstdint>

#include "settings/Options.h"

namespace {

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

std::vector<Sheet> LayOutSheets(const std::vector<LayoutFile>& files, const SheetGrid& grid,
                                const ExtensionsListed& listed, std::vector<int>* firstSheets) {
    std::vector<Sheet> sheets(1);
    if (firstSheets)
        firstSheets->clear();
    int column = 0;
    int row = 0;
    auto beginSheet = [&] {
        sheets.emplace_back();
        column = 0;
        row = 0;
    };

    const LayoutFile* previous = nullptr;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const LayoutFile& file = files[f];
        const bool atSheetStart = sheets.size() == 1 || (column == 0 && row == 0);
        if (StartsOnNewSheet(grid, previous, file, atSheetStart, listed))
            beginSheet();
        previous = &file;
        if (firstSheets)
            firstSheets->push_back(static_cast<int>(sheets.size()) - 1);

        for (int page = 1; page <= file.pageCount; ++page) {
            const std::size_t number = sheets.size() - 1;
            const bool swapped = grid.swapMargins && number % 2 == 0;
            Sheet& sheet = sheets.back();
            SheetCell cell;
            // The offset from the edge can exceed an int on a text area wider than one holds
            // (negative margins); the cell itself lies inside the area, whose edges do fit.
            cell.left = static_cast<int>((swapped ? grid.evenLeftEdge : grid.leftEdge) +
                                         std::int64_t{column} * grid.pageWidth);
            cell.top = static_cast<int>((swapped ? grid.evenTopEdge : grid.topEdge) +
                                        std::int64_t{row} * grid.pageHeight);
            cell.fileIndex = static_cast<int>(f);
            cell.filePage = page;
            cell.separatorLeft = column > 0 ? 1 : 0;
            cell.separatorTop = row > 0 ? 1 : 0;
            sheet.cells.push_back(cell);
            ++sheet.cellCount;

            if (++row == grid.rows) {
                row = 0;
                if (++column == grid.columns) {
                    column = 0;
                    if (page < file.pageCount)
                        beginSheet();
                }
            }
        }
    }
    return sheets;
}
