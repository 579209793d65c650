// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "engine/LineLayout.h"
#include "engine/PrintFile.h"
#include "settings/Options.h"

namespace {

// A source line holds at most this many characters, its line feed included.
constexpr std::size_t kReadLimit = 998;
// Progress is reported after each step of this many bytes.
constexpr std::uint64_t kProgressStep = 1 << 20;

// A row-number width as a page record keeps it: an int has at most ten digits.
std::uint8_t Small(int digits) {
    return static_cast<std::uint8_t>(digits);
}

} // namespace

LayoutParams CPrintFile::RowLayout(bool sources) const {
    const PageLayout& l = m_layout;
    const bool countLines = l.printRowNumbers != 0 && l.numbers == NUMBERS_LINES;
    const bool formFeedBreaks = l.formFeed == FORMFEED_BREAK;
    // Pages of linesPerPage rows each give each row number its page's width; counting lines
    // or breaking at form feeds, the page records give it.
    return LayoutParams{.tabSpacing = l.tabSpacing,
                        .charsPerLine = l.charsPerLine,
                        .wrap = l.lineWrapOption,
                        .rowNumbers = l.printRowNumbers != 0,
                        .linesPerPage = countLines || formFeedBreaks ? 0 : l.linesPerPage,
                        .sources = sources,
                        .numberLines = countLines,
                        .formFeedBreaks = formFeedBreaks};
}

// Rows fill a page until it holds linesPerPage of them or a form feed (when they break
// pages) ends it, even an empty one. Counting rows, each page is as wide as the largest number
// it can carry; counting lines, as its largest line number: a page on which a line of more
// digits begins is laid out again from its start at the wider count.
bool CPrintFile::Paginate(CTextReader& reader) {
    const PageLayout& l = m_layout;
    const LayoutParams params = RowLayout(false);
    const bool countLines = params.numberLines;
    CLineLayout layout(params);
    m_pages.clear();
    m_hasText = 0;
    const int perPage = l.linesPerPage;
    int rowsBefore = 0; // rows on the pages closed so far
    const auto startDigits = [&](int counter) {
        return countLines ? DigitCount(std::max(counter, 1))
                          : DigitCount(std::int64_t{rowsBefore} + perPage);
    };
    RowNumbering numbering{0, startDigits(0)};
    int pageDigits = numbering.digits;
    PageRecord pending{.firstLine = 1,
                       .firstLineOffset = reader.Tell(),
                       .firstLineDigits = Small(numbering.digits),
                       .digits = Small(pageDigits)};
    int pendingBreaks = 0; // form feeds of firstLine before the page
    int rowsOnPage = 0;
    int lineNumber = 0;
    int lastRowLine = 0; // the last row placed: its line and its index in the line
    int lastRowIndex = 0;
    bool atLineStart = true;
    // Laying a page out again: its first line's rows and form feeds on earlier pages.
    bool again = false;
    int skipRows = 0;
    int skipBreaks = 0;
    // The page as it stood when the line of more digits came, in case the wider page ends
    // before that line begins: the page then keeps its narrower numbers, and the line starts
    // the next one.
    struct Narrow {
        int line = 0; // the line of more digits; 0: no page is being laid out again
        std::uint64_t offset = 0;
        RowNumbering numbering;
        PageRecord pending;
        int pendingBreaks = 0;
        int rowsOnPage = 0;
        int lastRowLine = 0;
        int lastRowIndex = 0;
    } narrow;
    bool widerFailed = false;
    int breakBefore = 0; // the line a page ends before, when it did not fit the wider page
    int keepNarrow = 0;  // the line whose own form feed ends the page before it shows

    // Ends the page being filled; the caller starts the next.
    const auto endPage = [&] {
        if (rowsOnPage > 0) {
            pending.lastLine = lastRowLine;
            pending.lastLineEnd = lastRowIndex;
        } else {
            pending.lastLine = pending.firstLine - 1; // an empty page
            pending.lastLineEnd = 0;
        }
        m_pages.push_back(pending);
        rowsBefore += rowsOnPage;
        rowsOnPage = 0;
    };

    const std::uint64_t total = m_identity.size;
    std::uint64_t nextReport = kProgressStep;
    SourceLine line;
    for (;;) {
        const std::uint64_t lineStart = reader.Tell();
        if (!reader.ReadLine(line, kReadLimit))
            break;
        ++lineNumber;
        const bool carried = again && (skipRows > 0 || skipBreaks > 0);
        numbering.continues = !atLineStart;
        numbering.digits = carried ? pending.firstLineDigits : pageDigits;
        again = false;
        if (lineNumber == breakBefore) {
            breakBefore = 0;
            endPage();
            pageDigits = numbering.digits = startDigits(numbering.counter);
            pending = PageRecord{.firstLine = lineNumber,
                                 .firstLineOffset = lineStart,
                                 .firstLineCounter = numbering.counter,
                                 .firstLineDigits = Small(numbering.digits),
                                 .digits = Small(pageDigits)};
            pendingBreaks = 0;
        }
        if (countLines && !carried && !numbering.continues && lineNumber != keepNarrow) {
            const int wider = DigitCount(std::int64_t{numbering.counter} + 1);
            if (wider > pageDigits && rowsOnPage > 0) {
                narrow = Narrow{lineNumber,    lineStart,  numbering,   pending,
                                pendingBreaks, rowsOnPage, lastRowLine, lastRowIndex};
                // Lay the page out again from its first line, at the wider count.
                pageDigits = wider;
                pending.digits = Small(wider);
                if (pending.firstLineSkip == 0 && pendingBreaks == 0)
                    pending.firstLineDigits = Small(wider);
                numbering = RowNumbering{pending.firstLineCounter, pending.firstLineDigits,
                                         pending.firstLineContinues};
                lineNumber = pending.firstLine - 1;
                atLineStart = !pending.firstLineContinues;
                skipRows = pending.firstLineSkip;
                skipBreaks = pendingBreaks;
                rowsOnPage = 0;
                again = true;
                reader.Seek(pending.firstLineOffset);
                continue;
            }
            if (wider > pageDigits) {
                pageDigits = numbering.digits = wider;
                pending.digits = Small(wider);
                if (pending.firstLine == lineNumber)
                    pending.firstLineDigits = Small(wider);
            }
        }
        const RowNumbering before = numbering;
        const CLineLayout::Result laid = line.ascii
                                             ? layout.Count(line.bytes, numbering, line.controls)
                                             : layout.Count(line.text, numbering);
        const int count = laid.rows;
        const int numbered = numbering.counter - before.counter;
        const std::vector<int>& breaks = layout.PageBreaks();
        atLineStart = line.EndsWithLineFeed();

        // Closes the page being filled after row i of this line; the next one begins with
        // the line's rest, or with the next line.
        int i = skipRows;
        std::size_t nextBreak = static_cast<std::size_t>(skipBreaks);
        skipRows = skipBreaks = 0;
        const auto closePage = [&] {
            if (narrow.line != 0) {
                // The wider page ends before its line of more digits begins: by its
                // rows, or by a form feed the line begins with.
                widerFailed = true;
                if (lineNumber == narrow.line)
                    keepNarrow = narrow.line;
                else
                    breakBefore = narrow.line;
                return;
            }
            endPage();
            if (!countLines) {
                // The rows of this line past the page already took their numbers; the
                // renderer counts them too, so the next line must not reuse them (a prefix
                // one digit wider would wrap it differently from the page records).
                numbering.counter = rowsBefore + (numbered - i);
            }
            pageDigits = numbering.digits = startDigits(numbering.counter);
            if (i < count || nextBreak < breaks.size()) {
                pending = PageRecord{.firstLine = lineNumber,
                                     .firstLineSkip = i,
                                     .firstLineOffset = lineStart,
                                     .firstLineCounter = before.counter,
                                     .firstLineDigits = Small(before.digits),
                                     .digits = Small(pageDigits),
                                     .firstLineContinues = before.continues};
                pendingBreaks = static_cast<int>(nextBreak);
            } else {
                pending = PageRecord{.firstLine = lineNumber + 1,
                                     .firstLineOffset = reader.Tell(),
                                     .firstLineCounter = numbering.counter,
                                     .firstLineDigits = Small(numbering.digits),
                                     .digits = Small(pageDigits),
                                     .firstLineContinues = !atLineStart};
                pendingBreaks = 0;
            }
        };
        for (;;) {
            while (!widerFailed && nextBreak < breaks.size() && breaks[nextBreak] == i) {
                ++nextBreak;
                closePage();
            }
            if (widerFailed || i >= count)
                break;
            if (lineNumber == narrow.line)
                narrow.line = 0; // the line of more digits has begun on the wider page
            // The rows up to the page's end, the line's next form feed or its end, at once.
            int upTo = count;
            if (nextBreak < breaks.size() && breaks[nextBreak] > i)
                upTo = std::min(upTo, breaks[nextBreak]);
            const int placed = std::min(upTo - i, perPage - rowsOnPage);
            i += placed;
            rowsOnPage += placed;
            lastRowLine = lineNumber;
            lastRowIndex = i;
            if (rowsOnPage >= perPage)
                closePage();
        }
        if (widerFailed) {
            // Back to the page as it stood, to end it before that line.
            widerFailed = false;
            numbering = narrow.numbering;
            pageDigits = narrow.pending.digits;
            pending = narrow.pending;
            pendingBreaks = narrow.pendingBreaks;
            rowsOnPage = narrow.rowsOnPage;
            lastRowLine = narrow.lastRowLine;
            lastRowIndex = narrow.lastRowIndex;
            lineNumber = narrow.line - 1;
            atLineStart = true;
            reader.Seek(narrow.offset);
            narrow.line = 0;
            continue;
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
        pending.lastLine = lastRowLine;
        pending.lastLineEnd = lastRowIndex;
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
