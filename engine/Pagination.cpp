// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LineLayout.h"
#include "engine/PrintFile.h"

namespace {

// A source line holds at most this many characters, its line feed included.
constexpr std::size_t kReadLimit = 998;
// Progress is reported after each step of this many bytes.
constexpr std::uint64_t kProgressStep = 1 << 20;

} // namespace

bool CPrintFile::Paginate(CTextReader& reader) {
    const PageLayout& l = m_layout;
    CLineLayout layout(LayoutParams{l.tabSpacing, l.charsPerLine, l.lineWrapOption,
                                    l.printRowNumbers != 0, l.linesPerPage});
    m_pages.clear();
    m_hasText = 0;
    RowNumbering numbering{0, RowNumberDigits(1, l.linesPerPage)};
    PageRecord pending{
        .firstLine = 1, .firstLineOffset = reader.Tell(), .firstLineDigits = numbering.digits};
    int rowsOnPage = 0;
    int lineNumber = 0;
    int lastRowCount = 0;

    const std::uint64_t total = m_identity.size;
    std::uint64_t nextReport = kProgressStep;
    SourceLine line;
    for (;;) {
        const std::uint64_t lineStart = reader.Tell();
        if (!reader.ReadLine(line, kReadLimit))
            break;
        const RowNumbering before = numbering;
        const CLineLayout::Result laid = line.ascii
                                             ? layout.Count(line.bytes, numbering, line.controls)
                                             : layout.Count(line.text, numbering);
        const int count = laid.rows;
        const int numbered = numbering.counter - before.counter;
        ++lineNumber;
        lastRowCount = count;
        for (int i = 1; i <= count; ++i) {
            if (++rowsOnPage < l.linesPerPage)
                continue;
            pending.lastLine = lineNumber;
            pending.lastLineEnd = i;
            m_pages.push_back(pending);
            const int next = static_cast<int>(m_pages.size()) + 1;
            // The rows of this line past the full page already took their numbers; the
            // renderer counts them too, so the next line must not reuse them (a prefix
            // one digit wider would wrap it differently from the page records).
            numbering.counter = (next - 1) * l.linesPerPage + (numbered - i);
            numbering.digits = RowNumberDigits(next, l.linesPerPage);
            if (i < count)
                pending = PageRecord{.firstLine = lineNumber,
                                     .firstLineSkip = i,
                                     .firstLineOffset = lineStart,
                                     .firstLineDigits = before.digits,
                                     .firstLineCounter = before.counter};
            else
                pending = PageRecord{.firstLine = lineNumber + 1,
                                     .firstLineOffset = reader.Tell(),
                                     .firstLineDigits = numbering.digits,
                                     .firstLineCounter = numbering.counter};
            rowsOnPage = 0;
        }
        m_hasText = 1;
        if (laid.tooNarrow) {
            // Row numbers grown as wide as the row: the planner refuses such a page.
            m_pageTooSmall = true;
            m_pages.clear();
            m_pageCount = 0;
            return true;
        }
        if (m_progress && reader.Tell() >= nextReport) {
            nextReport = reader.Tell() + kProgressStep;
            if (!m_progress(reader.Tell(), total))
                return false;
        }
    }
    if (rowsOnPage > 0) {
        pending.lastLine = lineNumber;
        pending.lastLineEnd = lastRowCount;
        m_pages.push_back(pending);
    }
    // The index of a large file is kept for as long as the file is listed: without the
    // slack of its growth.
    m_pages.shrink_to_fit();
    m_pageCount = static_cast<int>(m_pages.size());
    if (m_progress && !m_progress(total, total))
        return false;
    return true;
}
