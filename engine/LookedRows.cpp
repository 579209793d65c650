// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LookedRows.h"

#include <algorithm>

CLookedRows::CLookedRows(ISurface& dc, const LogFont& textFont, FontId plain,
                         const IFileHighlight& highlight)
    : m_dc(dc), m_textFont(textFont), m_highlight(highlight) {
    m_fonts[0] = plain;
    m_made[0] = true;
}

CLookedRows::~CLookedRows() {
    if (m_selected != 0)
        m_dc.SelectFont(m_fonts[0]);
    if (m_color != 0)
        m_dc.SetTextColor(0);
    for (std::size_t i = 1; i < m_fonts.size(); ++i)
        if (m_made[i])
            m_dc.DeleteFont(m_fonts[i]);
}

void CLookedRows::BeginLine(int lineNumber, const SourceLine& line) {
    m_runs = m_highlight.LineRuns(lineNumber);
    m_offsets.clear();
    if (!m_runs.empty() && !line.ascii)
        Utf16Offsets(line.text, m_offsets);
}

void CLookedRows::Apply(const TextLook& look) {
    const int which = (look.bold ? 1 : 0) + (look.italic ? 2 : 0);
    const auto index = static_cast<std::size_t>(which);
    if (!m_made[index]) {
        LogFont font = m_textFont;
        // A bold printer font stays bold; bold text of it is bolder still where it can be.
        if (look.bold)
            font.weight = std::max(700, font.weight == 0 ? 400 : font.weight + 300);
        if (look.italic)
            font.italic = 1;
        m_fonts[index] = m_dc.CreateFontIndirect(font);
        m_made[index] = true;
    }
    if (which != m_selected) {
        m_dc.SelectFont(m_fonts[index]);
        m_selected = which;
    }
    if (look.rgb != m_color) {
        m_dc.SetTextColor(look.rgb);
        m_color = look.rgb;
    }
}

void CLookedRows::DrawRow(int x, int y, const PrintedRow& row, int cellWidth) {
    if (m_runs.empty()) {
        Apply(TextLook{});
        m_dc.TextOutGrid(x, y, row.text, row.columns, row.endColumn, cellWidth);
        return;
    }
    SplitRow(row, m_runs, m_offsets, m_spans);
    const std::u32string_view text(row.text);
    const std::span<const int> columns(row.columns);
    // Stretches whose looks draw the same are one call.
    for (std::size_t k = 0; k < m_spans.size();) {
        const TextLook look = m_highlight.Look(m_spans[k].look);
        const std::size_t begin = m_spans[k].begin;
        std::size_t end = m_spans[k].end;
        for (++k; k < m_spans.size() && m_highlight.Look(m_spans[k].look) == look; ++k)
            end = m_spans[k].end;
        const std::size_t count = end - begin;
        const int endColumn = end < columns.size() ? columns[end] : row.endColumn;
        // Spaces draw nothing in any look: no font or colour change for them.
        if (text.substr(begin, count).find_first_not_of(U' ') == std::u32string_view::npos)
            continue;
        Apply(look);
        m_dc.TextOutGrid(x, y, text.substr(begin, count), columns.subspan(begin, count), endColumn,
                         cellWidth);
    }
}
