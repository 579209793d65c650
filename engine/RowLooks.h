// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/PageRecord.h"
#include "interfaces/Highlighter.h"

// A stretch of a printed row drawn in one look: its code points [begin, end).
struct RowSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::uint8_t look = 0;
    bool operator==(const RowSpan&) const = default;
};

// The UTF-16 offset of each code point of a source line, and one more for its end.
void Utf16Offsets(std::u32string_view line, std::vector<std::uint32_t>& offsets);

// Splits a row laid out with its sources into stretches of one look each, in order and
// covering the whole row, by the runs of its source line; offsets are the line's UTF-16
// offsets, or empty for a line of one code unit per code point. The row number and what
// no run covers are plain (look 0); a cluster takes the look of its first code point, so a
// stretch never splits one.
void SplitRow(const PrintedRow& row, std::span<const SourceRun> runs,
              std::span<const std::uint32_t> offsets, std::vector<RowSpan>& spans);
