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

void CLookedRows::SplitShown(const PrintedRow& row) {
    const std::size_t n = row.text.size();
    const auto column = [&](std::size_t i) {
        return i < row.columns.size() && i < n ? row.columns[i] : row.endColumn;
    };
    // The end of the cluster that starts at i.
    const auto next = [&](std::size_t i) {
        std::size_t j = i + 1;
        while (j < n && column(j) == column(i))
            ++j;
        return j;
    };
    m_pieces.clear();
    for (const Part& part : m_parts) {
        Part piece = part;
        piece.left = m_shown[part.begin];
        std::size_t previous = part.begin;
        for (std::size_t i = next(part.begin); i < part.end; i = next(i)) {
            // Two clusters stand together when one is shown just right of the other.
            const bool together =
                m_shown[i] == m_shown[previous] + (column(i) - column(previous)) ||
                m_shown[previous] == m_shown[i] + (column(next(i)) - column(i));
            if (!together) {
                piece.end = i;
                m_pieces.push_back(piece);
                piece.begin = i;
                piece.left = m_shown[i];
            }
            piece.left = std::min(piece.left, m_shown[i]);
            previous = i;
        }
        piece.end = part.end;
        m_pieces.push_back(piece);
    }
    m_parts.swap(m_pieces);
}

void CLookedRows::DrawRow(int x, int y, const PrintedRow& row, int cellWidth) {
    if (m_runs.empty()) {
        Apply(TextLook{});
        m_dc.TextOutGrid(x, y, row.text, row.columns, row.endColumn, cellWidth);
        return;
    }
    SplitRow(row, m_runs, m_offsets, m_spans);
    const std::u32string_view text(row.text);
    // Stretches whose looks draw the same are one call; spaces draw nothing in any look, so
    // no font or colour change for them.
    m_parts.clear();
    for (std::size_t k = 0; k < m_spans.size();) {
        const TextLook look = m_highlight.Look(m_spans[k].look);
        const std::size_t begin = m_spans[k].begin;
        std::size_t end = m_spans[k].end;
        for (++k; k < m_spans.size() && m_highlight.Look(m_spans[k].look) == look; ++k)
            end = m_spans[k].end;
        if (text.substr(begin, end - begin).find_first_not_of(U' ') != std::u32string_view::npos)
            m_parts.push_back(Part{begin, end, look, 0});
    }
    // Each stretch is drawn where the whole row, in display order, shows it, in pieces that
    // stand together on the row, from the left: a reader of the page meets the row's glyphs
    // in the order the plain row gives them.
    if (m_parts.size() > 1) {
        m_dc.GridShownColumns(text, row.columns, row.endColumn, m_shown);
        SplitShown(row);
        std::stable_sort(m_parts.begin(), m_parts.end(),
                         [](const Part& a, const Part& b) { return a.left < b.left; });
    }
    for (const Part& part : m_parts) {
        Apply(part.look);
        m_dc.TextOutGridPart(x, y, text, row.columns, row.endColumn, cellWidth, part.begin,
                             part.end);
    }
}
