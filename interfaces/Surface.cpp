// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfaces/Surface.h"

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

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
