#include <algorithm>

#include "engine/Charset.h"
#include "engine/PrintFile.h"

namespace {

// The column each character of a row starts in.
void GridColumns(std::u32string_view text, std::vector<int>& columns) {
    columns.clear();
    int column = 0;
    for (const char32_t c : text) {
        columns.push_back(column);
        column += CharColumns(c);
    }
}

} // namespace

bool CPrintFile::MoveToLine(const PageRecord& record) {
    CTextReader::Status now;
    if (m_file.Stat(now) && now == m_paginatedStatus) {
        m_file.Seek(record.firstLineOffset);
        return true;
    }
    // The file changed since pagination: its offsets mean nothing now, so count lines.
    m_file.Seek(0);
    std::u32string line;
    for (int i = 1; i < record.firstLine; ++i)
        if (!ReadSourceLine(line))
            return false;
    return true;
}

void CPrintFile::DrawWrapArrow(ISurface& dc, int bx, int by, int bw, int bh) const {
    dc.MoveTo(bx, by + bh / 2);
    dc.LineTo(bx + bw / 2, by + bh / 2);
    dc.LineTo(bx + bw / 2, by);
    dc.LineTo(bx + bw, by + bh / 2);
    dc.LineTo(bx + bw / 2, by + bh);
    dc.LineTo(bx + bw / 2, by + bh / 2);
}

bool CPrintFile::DrawPage(ISurface& dc, int x, int y, int pageNumber) {
    if (m_hasText == 0 || pageNumber < 1 || pageNumber > static_cast<int>(m_pages.size()))
        return false;
    const PageRecord& record = m_pages[static_cast<std::size_t>(pageNumber - 1)];
    if (!MoveToLine(record))
        return false;

    const int h = m_lineHeight;
    const int w = m_charWidth;
    const int textX = x + m_gutter;
    const int etop = y + h / 2 + m_headerHeight;
    const int ebottom = y + m_pageHeight - h / 2 - m_footerHeight;

    if (m_headerHeight > 0)
        DrawBand(dc, Rect{textX, y + h / 2, textX + m_headerWidth, etop}, m_headerOptions,
                 pageNumber, false);

    SetRowNumberDigits(pageNumber);
    const int pageDigits = m_rowNumberDigits;
    if (m_printRowNumbers == 1 && m_rowNumbersGray == 1) {
        dc.FillRect(Rect{textX, etop, textX + pageDigits * w, ebottom}, 230, 230, 230);
        dc.SetBkMode(BkMode::Transparent);
    }

    const FontId previous = dc.SelectFont(m_textFont);
    // (pageNumber - 1) x rows per page - firstLineSkip, unless a tab wider than the row
    // spilled rows of bare spaces, which take no number.
    m_rowCounter = record.firstLineCounter;
    int rowTop = m_headerHeight > 0 ? etop + h / 2 : y + h / 2;
    RowList rows;
    std::u32string line;
    std::vector<int> columns;
    for (int lineNumber = record.firstLine; lineNumber <= record.lastLine; ++lineNumber) {
        if (!ReadSourceLine(line)) {
            dc.SelectFont(previous);
            return false;
        }
        // A line carried over from an earlier page keeps the width it was paginated with.
        m_rowNumberDigits = lineNumber == record.firstLine ? record.firstLineDigits : pageDigits;
        int count = 0;
        rows.clear();
        LayoutLine(line, rows, count);
        const int from = lineNumber == record.firstLine ? record.firstLineSkip + 1 : 1;
        const int to = std::min(lineNumber == record.lastLine ? record.lastLineEnd : count, count);
        for (int index = from; index <= to; ++index) {
            const PrintedRow& row = rows[static_cast<std::size_t>(index - 1)];
            if (index > 1 && m_printWrapArrow == 1)
                DrawWrapArrow(dc, x + w / 2, rowTop + h / 4, w, h / 2);
            GridColumns(row.text, columns);
            dc.TextOutGrid(textX, rowTop, row.text, columns, w);
            if (row.continued == 1 && m_printWrapArrow == 1)
                DrawWrapArrow(dc, x + m_pageWidth - m_gutter + w / 2, rowTop + h / 4, w, h / 2);
            rowTop += h;
        }
    }
    m_rowNumberDigits = pageDigits;
    dc.SelectFont(previous);

    if (m_footerHeight > 0)
        DrawBand(dc, Rect{textX, ebottom, textX + m_footerWidth, ebottom + m_footerHeight},
                 m_footerOptions, pageNumber, true);

    if (m_printRowNumbers == 1 && m_rowNumbersGray == 0) {
        const int lineX = textX + (pageDigits + 1) * w;
        dc.MoveTo(lineX, ebottom);
        dc.LineTo(lineX, etop);
    }
    return true;
}
