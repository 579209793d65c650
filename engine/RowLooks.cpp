// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RowLooks.h"

#include <algorithm>

// Cuts a printed row into spans of one look each, from highlighting runs measured in UTF-16 code
// units. The offset table translates a character's index in its source line into code units: "a",
// U+1F600, "b" gives 0, 1, 3, 4, the last entry being the line's length. SplitRow takes each
// character cluster through its source index and that table to the run covering it, and joins
// neighbours of equal look.
void Utf16Offsets(std::u32string_view line, std::vector<std::uint32_t>& offsets) {
    offsets.resize(line.size() + 1);
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        offsets[i] = at;
        at += line[i] > 0xFFFF ? 2 : 1;
    }
    offsets[line.size()] = at;
}

namespace {

// The look of the code unit at offset among runs sorted by offset.
std::uint8_t LookAt(std::span<const SourceRun> runs, std::uint32_t offset) {
    const auto after =
        std::upper_bound(runs.begin(), runs.end(), offset,
                         [](std::uint32_t o, const SourceRun& run) { return o < run.offset; });
    if (after == runs.begin())
        return 0;
    const SourceRun& run = *(after - 1);
    // The run found is the last one starting at or before offset, but it may end earlier: a run at
    // 5 of length 3 covers 5 to 7, and 8 gets look 0.
    return offset - run.offset < run.length ? run.look : 0;
}

} // namespace

void SplitRow(const PrintedRow& row, std::span<const SourceRun> runs,
              std::span<const std::uint32_t> offsets, std::vector<RowSpan>& spans) {
    spans.clear();
    const std::size_t n = row.text.size();
    std::uint8_t clusterLook = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Characters in the same column form one cluster and keep the look of its first, so a
        // combining mark is not parted from its base.
        const bool clusterStart =
            i == 0 || i >= row.columns.size() || row.columns[i] != row.columns[i - 1];
        if (clusterStart) {
            const int source = i < row.sources.size() ? row.sources[i] : -1;
            clusterLook = 0;
            if (source >= 0 && !runs.empty()) {
                const auto index = static_cast<std::size_t>(source);
                // An empty table means that index and code unit offset are equal; an index past
                // the table is held to the line's end.
                const std::uint32_t unit = offsets.empty() ? static_cast<std::uint32_t>(index)
                                           : index < offsets.size() ? offsets[index]
                                                                    : offsets.back();
                clusterLook = LookAt(runs, unit);
            }
        }
        if (spans.empty() || spans.back().look != clusterLook)
            spans.push_back(RowSpan{i, i + 1, clusterLook});
        else
            spans.back().end = i + 1;
    }
}
