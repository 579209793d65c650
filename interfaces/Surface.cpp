// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfaces/Surface.h"

#include "interfaces/Utf8.h"

void ISurface::TextOutGrid(int x, int y, std::u32string_view text, std::span<const int> columns,
                           int /*endColumn*/, int cellWidth) {
    std::string cluster;
    std::size_t i = 0;
    while (i < text.size()) {
        const int column = i < columns.size() ? columns[i] : 0;
        cluster.clear();
        std::size_t j = i;
        while (j < text.size() && (j < columns.size() ? columns[j] : 0) == column) {
            AppendUtf8(cluster, text[j]);
            ++j;
        }
        TextOut(x + column * cellWidth, y, cluster);
        i = j;
    }
}

void ISurface::SetTextColor(std::uint32_t /*rgb*/) {}

void ISurface::SetGridReading(const GridReading& /*reading*/) {}
