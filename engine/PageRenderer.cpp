// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "engine/LineDirection.h"
#include "engine/LineLayout.h"
#include "engine/LookedRows.h"
#include "engine/PageFonts.h"
#include "engine/PrintFile.h"
#include "settings/Options.h"
#include "settings/PageMetrics.h"

namespace {

// A source line holds at most this many characters, its line feed included.
constexpr std::size_t kReadLimit = 998;
// A page reads a few kilobytes; a small buffer keeps many drawings at once cheap.
constexpr std::size_t kDrawBuffer = 1 << 14;

// The code points of a row's number: its digits and the two spaces after them.
std::size_t NumberLength(std::u32string_view row) {
    std::size_t digits = 0;
    while (digits < row.size() && row[digits] >= U'0' && row[digits] <= U'9')
        ++digits;
    return std::min(digits + 2, row.size());
}

} // namespace

void CPrintFile::DrawWrapArrow(ISurface& dc, int bx, int by, int bw, int bh) const {
    dc.MoveTo(bx, by + bh / 2);
    dc.LineTo(bx + bw / 2, by + bh / 2);
    dc.LineTo(bx + bw / 2, by);
    dc.LineTo(bx + bw, by + bh / 2);
    dc.LineTo(bx + bw / 2, by + bh);
    dc.LineTo(bx + bw / 2, by + bh / 2);
}

// The first stop of a file is the one it is reported by.
DrawResult CPrintFile::Stop(DrawResult result) const {
    int drawn = static_cast<int>(DrawStatus::Drawn);
    if (m_stopped.compare_exchange_strong(drawn, static_cast<int>(result.status)))
        m_stopError = result.error.errNo;
    return result;
}

DrawResult CPrintFile::DrawPage(ISurface& dc, int x, int y, int pageNumber) const {
    if (m_hasText == 0 || pageNumber < 1 || pageNumber > static_cast<int>(m_pages.size()))
        return DrawResult{DrawStatus::NoPage};
    const PageRecord& record = m_pages[static_cast<std::size_t>(pageNumber - 1)];

    if (DrawResult stopped = StoppedBy(); stopped.status != DrawStatus::Drawn)
        return stopped;

    // The records hold for the bytes that were paginated, and only for those. A file that
    // only grew (a log still written to) still holds them, as its first bytes.
    std::unique_ptr<CTextReader> kept = m_readers.Take();
    const struct GiveBack {
        CReaderPool& pool;
        std::unique_ptr<CTextReader>& reader;
        ~GiveBack() { pool.Give(std::move(reader)); }
    } giveBack{m_readers, kept};
    if (kept && !m_text) {
        // A descriptor kept from an earlier page still reads the file it was opened on:
        // the name must still lead to that file, as it would for a new one.
        struct stat st {};
        if (stat(m_path.c_str(), &st) != 0) {
            Error error = SystemError({});
            kept.reset();
            return Stop(DrawResult{DrawStatus::CannotOpen, std::move(error)});
        }
        if (static_cast<std::uint64_t>(st.st_dev) != m_identity.device ||
            static_cast<std::uint64_t>(st.st_ino) != m_identity.inode) {
            kept.reset();
            return Stop(DrawResult{DrawStatus::FileChanged});
        }
    } else if (!kept) {
        kept = std::make_unique<CTextReader>(kDrawBuffer);
        if (!Reopen(*kept)) {
            Error error = kept->LastError();
            kept.reset();
            return Stop(DrawResult{DrawStatus::CannotOpen, std::move(error)});
        }
    }
    CTextReader& reader = *kept;
    FileIdentity now;
    if (!reader.Identify(now))
        return Stop(DrawResult{DrawStatus::FileChanged});
    if (!(now == m_identity)) {
        if (now.device != m_identity.device || now.inode != m_identity.inode ||
            now.size == m_identity.size)
            return Stop(DrawResult{DrawStatus::FileChanged});
        if (now.size < m_identity.size)
            return Stop(DrawResult{DrawStatus::FileEnded});
        m_grew = true;
    }
    reader.SetEnd(m_identity.size);
    reader.Seek(record.firstLineOffset);

    const PageLayout& l = m_layout;
    const Fonts fonts(dc, l);
    const int h = l.lineHeight;
    const int w = l.charWidth;
    const int textX = x + l.gutter;
    const int etop = y + h / 2 + l.headerHeight;
    const int ebottom = y + l.pageHeight - h / 2 - l.footerHeight;

    if (l.headerHeight > 0)
        DrawBand(dc, fonts, Rect{textX, y + h / 2, textX + l.headerWidth, etop}, l.headerOptions,
                 pageNumber, false);

    const int pageDigits = record.digits;
    if (l.printRowNumbers == 1 && l.rowNumbersGray == 1) {
        dc.FillRect(Rect{textX, etop, textX + pageDigits * w, ebottom}, kBandGrey, kBandGrey,
                    kBandGrey);
        dc.SetBkMode(BkMode::Transparent);
    }

    const FontId previous = dc.SelectFont(fonts.text);
    CLineLayout layout(RowLayout(m_highlight != nullptr));
    std::optional<CLookedRows> looked;
    if (m_highlight)
        looked.emplace(dc, l.textFont, fonts.text, *m_highlight);
    // Counting rows: the rows before the page, less firstLineSkip, unless a tab wider than
    // the row spilled rows of bare spaces, which take no number.
    RowNumbering numbering{record.firstLineCounter, record.firstLineDigits,
                           record.firstLineContinues};
    bool atLineStart = !record.firstLineContinues;
    int rowTop = l.headerHeight > 0 ? etop + h / 2 : y + h / 2;
    RowList rows;
    SourceLine line;
    GridReading reading; // as the surface has it
    for (int lineNumber = record.firstLine; lineNumber <= record.lastLine; ++lineNumber) {
        if (!reader.ReadLine(line, kReadLimit)) {
            looked.reset();
            dc.SelectFont(previous);
            dc.SetGridReading(GridReading{});
            return Stop(DrawResult{DrawStatus::FileEnded});
        }
        // A line carried over from an earlier page keeps the width it was paginated with.
        if (lineNumber != record.firstLine) {
            numbering.digits = pageDigits;
            numbering.continues = !atLineStart;
        }
        atLineStart = line.EndsWithLineFeed();
        rows.clear();
        const int count = (line.ascii ? layout.Layout(line.bytes, numbering, rows)
                                      : layout.Layout(line.text, numbering, rows))
                              .rows;
        if (looked)
            looked->BeginLine(lineNumber, line);
        // The line's direction holds for all of its rows; each row's number stays first.
        GridReading wanted{0, !line.ascii && StartsRightToLeft(line.text)};
        const std::vector<int>& breaks = layout.PageBreaks();
        const int from = lineNumber == record.firstLine ? record.firstLineSkip + 1 : 1;
        const int to = std::min(lineNumber == record.lastLine ? record.lastLineEnd : count, count);
        for (int index = from; index <= to; ++index) {
            const PrintedRow& row = rows[static_cast<std::size_t>(index - 1)];
            // A row after a form feed begins a part of its line, not a wrapped row.
            const bool wrapped =
                index > 1 && std::find(breaks.begin(), breaks.end(), index - 1) == breaks.end();
            if (wrapped && l.printWrapArrow == 1)
                DrawWrapArrow(dc, x + w / 2, rowTop + h / 4, w, h / 2);
            wanted.textStart = l.printRowNumbers != 0 ? NumberLength(row.text) : 0;
            if (!(wanted == reading)) {
                reading = wanted;
                dc.SetGridReading(reading);
            }
            if (looked)
                looked->DrawRow(textX, rowTop, row, w);
            else
                dc.TextOutGrid(textX, rowTop, row.text, row.columns, row.endColumn, w);
            if (row.continued == 1 && l.printWrapArrow == 1)
                DrawWrapArrow(dc, x + l.pageWidth - l.gutter + w / 2, rowTop + h / 4, w, h / 2);
            rowTop += h;
        }
    }
    looked.reset();
    dc.SelectFont(previous);
    if (!(reading == GridReading{}))
        dc.SetGridReading(GridReading{});

    if (l.footerHeight > 0)
        DrawBand(dc, fonts, Rect{textX, ebottom, textX + l.footerWidth, ebottom + l.footerHeight},
                 l.footerOptions, pageNumber, true);

    if (l.printRowNumbers == 1 && l.rowNumbersGray == 0) {
        const int lineX = textX + (pageDigits + 1) * w;
        dc.MoveTo(lineX, ebottom);
        dc.LineTo(lineX, etop);
    }
    return DrawResult{DrawStatus::Drawn};
}
