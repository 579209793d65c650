// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One virtual page of a paginated file, counted in source lines and their rows; its number
// is its place in the file's list. 32 bytes: a file holds one for every 60 or so rows.
struct PageRecord {
    int firstLine = 0;     // first source line with rows on this page, from 1
    int lastLine = 0;      // last source line with rows on this page
    int firstLineSkip = 0; // rows of firstLine that lie on earlier pages
    int lastLineEnd = 0;   // index, from 1, of the last row of lastLine on this page
    // Byte offset where firstLine begins, so drawing can start reading there.
    std::uint64_t firstLineOffset = 0;
    // How firstLine was numbered when it was paginated: the row-number width of the page
    // its first row is on, and the last number issued before it. Drawing lays the line out
    // again with both, so it breaks into the same rows.
    int firstLineCounter = 0;
    std::uint8_t firstLineDigits = 0;
    // The row-number width of the page's own lines: its largest number's digits.
    std::uint8_t digits = 0;
    // firstLine goes on from the source line before it (a piece of a longer line).
    bool firstLineContinues = false;
};
static_assert(sizeof(PageRecord) <= 32);

// One laid-out row: its code points (row-number prefix included), the column each starts
// in (code points of one cluster share it), the column after its last cluster, and whether
// its source line goes on after it (wrapped on, or cut off here).
struct PrintedRow {
    std::u32string text;
    std::vector<int> columns;
    int continued = 0;
    int endColumn = 0;
    // Only when the layout is asked for them: the index in the source line of each code
    // point, -1 for the row number and the spaces after it.
    std::vector<int> sources;
};

using RowList = std::vector<PrintedRow>;
