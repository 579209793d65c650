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

// Lays the virtual pages of the files, in order, into sheets of rows x columns cells filled
// column by column. The result is indexed 1..K; entry 0 is an unused empty sheet. Cells are
// stored as they are filled, so a sheet holds only its filled cells, whatever the grid size.
// firstSheets, when given, receives the sheet each file begins on (for a file of no page,
// the sheet it would begin on).
std::vector<Sheet> LayOutSheets(const std::vector<LayoutFile>& files, const SheetGrid& grid,
                                const ExtensionsListed& listed,
                                std::vector<int>* firstSheets = nullptr);
