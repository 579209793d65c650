// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfaces/Surface.h"

#include <algorithm>

#include "interfaces/Utf8.h"

// Gives surfaces without their own grid drawing a plain fallback built on TextOut. A part of a row
// is cut out and passed to TextOutGrid, which draws each group of neighbouring code points with
// the same column in one call. Reading direction and text colour are ignored.
void ISurface::TextOutGrid(int x, int y, std::u32string_view text, std::span<const int> columns,
                           int /*endColumn*/, int cellWidth) {
    std::string cluster;
    std::size_t i = 0;
    while (i < text.size()) {
        const int column = i < columns.size() ? columns[i] : 0;
        cluster.clear();
        std::size_t j = i;
        // With columns 0, 0, 1 and cells 10 wide, the first two code points are drawn together at
        // x and the third at x + 10.
        while (j < text.size() && (j < columns.size() ? columns[j] : 0) == column) {
            AppendUtf8(cluster, text[j]);
            ++j;
        }
        TextOut(x + column * cellWidth, y, cluster);
        i = j;
    }
}

void ISurface::TextOutGridPart(int x, int y, std::u32string_view text, std::span<const int> columns,
                               int endColumn, int cellWidth, std::size_t begin, std::size_t end) {
    // end is limited first, so that begin <= end <= text.size() holds afterwards and count cannot
    // wrap.
    end = std::min(end, text.size());
    begin = std::min(begin, end);
    const std::size_t count = end - begin;
    // The part ends where the next code point's column starts, or at the row's end if none
    // follows.
    const int partEnd = end < columns.size() ? columns[end] : endColumn;
    // The columns still count from the row's start, so x is passed unchanged.
    TextOutGrid(x, y, text.substr(begin, count),
                columns.subspan(std::min(begin, columns.size()),
                                std::min(count, columns.size() - std::min(begin, columns.size()))),
                partEnd, cellWidth);
}

void ISurface::GridShownColumns(std::u32string_view text, std::span<const int> columns,
                                int /*endColumn*/, std::vector<int>& shown) const {
    // Code points without a column entry keep 0, and surplus entries are not copied.
    shown.assign(text.size(), 0);
    std::copy_n(columns.begin(), std::min(columns.size(), text.size()), shown.begin());
}

void ISurface::SetTextColor(std::uint32_t /*rgb*/) {}

void ISurface::SetGridReading(const GridReading& /*reading*/) {}
