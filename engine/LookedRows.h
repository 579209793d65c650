// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/RowLooks.h"
#include "engine/TextReader.h"
#include "interfaces/Highlighter.h"
#include "interfaces/LogFont.h"
#include "interfaces/Surface.h"

// Draws the rows of a page in the looks of their source lines: one grid call per stretch of
// one look, in the printer font or its bold, italic or bold italic member (created on the
// surface at first need, deleted with this), in the look's colour. Every stretch keeps the
// cells the plain row shows it in (its columns, in the row's display order), so a styled row
// has the plain row's pitch, wrap points and order.
class CLookedRows {
public:
    CLookedRows(ISurface& dc, const LogFont& textFont, FontId plain,
                const IFileHighlight& highlight);
    ~CLookedRows();
    CLookedRows(const CLookedRows&) = delete;
    CLookedRows& operator=(const CLookedRows&) = delete;

    // The source line the next rows come from.
    void BeginLine(int lineNumber, const SourceLine& line);
    void DrawRow(int x, int y, const PrintedRow& row, int cellWidth);

private:
    void Apply(const TextLook& look);
    // Splits the stretches into pieces that stand together in display order (m_shown).
    void SplitShown(const PrintedRow& row);

    ISurface& m_dc;
    LogFont m_textFont;
    const IFileHighlight& m_highlight;
    // By bold + 2 x italic; 0 is the printer font itself, the others are made here.
    std::array<FontId, 4> m_fonts{};
    std::array<bool, 4> m_made{};
    int m_selected = 0;
    std::uint32_t m_color = 0;
    std::span<const SourceRun> m_runs;
    std::vector<std::uint32_t> m_offsets;
    std::vector<RowSpan> m_spans;
    struct Part {
        std::size_t begin, end;
        TextLook look;
        int left; // the leftmost column it is shown at
    };
    std::vector<Part> m_parts, m_pieces;
    std::vector<int> m_shown;
};
