#include "engine/PrintFile.h"

namespace {

// A source line holds at most this many characters, its line feed included.
constexpr std::size_t kReadLimit = 998;
// Progress is reported after each step of this many bytes.
constexpr std::uint64_t kProgressStep = 1 << 20;

} // namespace

bool CPrintFile::ReadSourceLine(std::u32string& line) {
    return m_file.ReadLine(line, kReadLimit);
}

bool CPrintFile::Paginate() {
    m_pages.clear();
    m_hasText = 0;
    m_rowCounter = 0;
    m_rowTooNarrow = false;
    SetRowNumberDigits(1);
    PageRecord pending{.pageNumber = 1, .firstLine = 1, .firstLineDigits = m_rowNumberDigits};
    int rowsOnPage = 0;
    int lineNumber = 0;
    int lastRowCount = 0;

    const std::uint64_t total = m_paginatedStatus.size;
    std::uint64_t nextReport = kProgressStep;
    RowList rows;
    std::u32string line;
    m_file.Seek(0);
    for (;;) {
        const std::uint64_t lineStart = m_file.Tell();
        if (!ReadSourceLine(line))
            break;
        const int digits = m_rowNumberDigits;
        const int counter = m_rowCounter;
        int count = 0;
        rows.clear();
        m_countRowsOnly = true;
        LayoutLine(line, rows, count);
        m_countRowsOnly = false;
        const int numbered = m_rowCounter - counter;
        ++lineNumber;
        lastRowCount = count;
        for (int i = 1; i <= count; ++i) {
            if (++rowsOnPage < m_linesPerPage)
                continue;
            pending.lastLine = lineNumber;
            pending.lastLineEnd = i;
            m_pages.push_back(pending);
            const int next = pending.pageNumber + 1;
            // The rows of this line past the full page already took their numbers; the
            // renderer counts them too, so the next line must not reuse them (a prefix
            // one digit wider would wrap it differently from the page records).
            m_rowCounter = (next - 1) * m_linesPerPage + (numbered - i);
            SetRowNumberDigits(next);
            if (i < count)
                pending = PageRecord{.pageNumber = next,
                                     .firstLine = lineNumber,
                                     .firstLineSkip = i,
                                     .firstLineOffset = lineStart,
                                     .firstLineDigits = digits,
                                     .firstLineCounter = counter};
            else
                pending = PageRecord{.pageNumber = next,
                                     .firstLine = lineNumber + 1,
                                     .firstLineOffset = m_file.Tell(),
                                     .firstLineDigits = m_rowNumberDigits,
                                     .firstLineCounter = m_rowCounter};
            rowsOnPage = 0;
        }
        m_hasText = 1;
        if (m_rowTooNarrow) {
            // Row numbers grown as wide as the row: the planner refuses such a page.
            m_pageTooSmall = true;
            m_pages.clear();
            m_pageCount = 0;
            return true;
        }
        if (m_progress && m_file.Tell() >= nextReport) {
            nextReport = m_file.Tell() + kProgressStep;
            if (!m_progress(m_file.Tell(), total))
                return false;
        }
    }
    if (rowsOnPage > 0) {
        pending.lastLine = lineNumber;
        pending.lastLineEnd = lastRowCount;
        m_pages.push_back(pending);
    }
    m_pageCount = static_cast<int>(m_pages.size());
    if (m_progress && !m_progress(total, total))
        return false;
    return true;
}
