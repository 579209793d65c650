// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "job/PrintJob.h"

// What the layout needs to know of one job file.
struct LayoutFile {
    int pageCount = 0;
    std::string baseName;
    std::string extension;
    // Its sheets are its own: the next file begins a sheet, whatever the break option.
    bool ownSheets = false;
};

struct SheetGrid {
    int rows = 1;
    int columns = 1;
    int pageWidth = 0;
    int pageHeight = 0;
    int leftEdge = 0;
    int topEdge = 0;
    int evenLeftEdge = 0;
    int evenTopEdge = 0;
    bool swapMargins = false;
    int breakOption = 0; // values outside 0..2 act as BREAK_SAME_NAME
};

// True when both extensions are listed in the extension table.
using ExtensionsListed = std::function<bool(const std::string&, const std::string&)>;

// Lays files into sheets as LayOutSheets does, a file and its pages as they come: the sheets
// laid so far are those of the files given so far. A sheet before the last one never changes
// again, nor does the last once full (Settled).
class CSheetFiller {
public:
    CSheetFiller(const SheetGrid& grid, ExtensionsListed listed, std::vector<Sheet>& sheets);
    // The next file, from index 0 up; its pages follow by AddPages. Returns the sheet it
    // begins on (for a file of no page, the sheet it would begin on).
    int BeginFile(const LayoutFile& file);
    void AddPages(int count);
    // The sheets that no later page or file can change.
    int Settled() const;

private:
    const SheetGrid& m_grid;
    ExtensionsListed m_listed;
    std::vector<Sheet>& m_sheets;
    LayoutFile m_previous;
    bool m_anyFile = false;
    int m_file = -1;
    int m_page = 0; // of the current file
    int m_column = 0;
    int m_row = 0;
    bool m_full = false; // the last sheet is full
};

// Lays the virtual pages of the files, in order, into sheets of rows x columns cells filled
// column by column. The result is indexed 1..K; entry 0 is an unused empty sheet. Cells are
// stored as they are filled, so a sheet holds only its filled cells, whatever the grid size.
// firstSheets, when given, receives the sheet each file begins on (for a file of no page,
// the sheet it would begin on).
std::vector<Sheet> LayOutSheets(const std::vector<LayoutFile>& files, const SheetGrid& grid,
                                const ExtensionsListed& listed,
                                std::vector<int>* firstSheets = nullptr);
