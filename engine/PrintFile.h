// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PageRecord.h"
#include "engine/ReaderPool.h"
#include "engine/TextReader.h"
#include "interfaces/Error.h"
#include "interfaces/Highlighter.h"
#include "interfaces/LogFont.h"
#include "interfaces/Surface.h"

class IMessageBox;
struct LayoutParams;

// A band font by its parameters ("Arial" of a height, width and weight).
struct BandFont {
    int height = 0;
    int width = 0;
    int weight = 400;
};

// What a job gives Prepare from the settings, with the virtual page's size.
struct PageSettings {
    int tabSpacing = 8;
    int pageWidth = 0; // device units of the job's surfaces
    int pageHeight = 0;
    int lineWrapOption = 0;
    int printWrapArrow = 0;
    int headerOptions = 0;
    int footerOptions = 0;
    int printRowNumbers = 1;
    int rowNumbersGray = 0;
    int numbers = 0;  // NUMBERS_ROWS or NUMBERS_LINES
    int formFeed = 0; // FORMFEED_SHOW or FORMFEED_BREAK
};

// Everything a page of a prepared file is drawn from, computed once by Prepare: the job's
// settings (the tab spacing at least 1) and what follows from them.
struct PageLayout : PageSettings {
    // Geometry, in device units of the job's surfaces.
    int linesPerPage = 0;
    int charsPerLine = 0;
    int lineHeight = 0;
    int bandLineHeight = 0;
    int charWidth = 0;
    int headerWidth = 0;
    int headerHeight = 0;
    int footerWidth = 0;
    int footerHeight = 0;
    int gutter = 0;

    // The fonts, created afresh on the surface of each drawing.
    LogFont textFont;
    BandFont bandFont;
    BandFont folderFont;
    BandFont nameFont;
};

// Why a page was not drawn.
enum class DrawStatus {
    Drawn,
    NoPage,      // the file has no text, or no page of that number
    CannotOpen,  // the file could not be opened again (see the error number)
    FileChanged, // its identity, size or time differ from when it was paginated
    FileEnded,   // it ended before the page's last line
};

struct DrawResult {
    DrawStatus status = DrawStatus::NoPage;
    Error error{}; // why CannotOpen: the errno
    bool Drawn() const { return status == DrawStatus::Drawn; }
};

// One file of the file list and, between Prepare and EndPrinting, its layout and page
// records. Prepare opens the file by its path and closes it; drawing keeps descriptors of
// it open from page to page until EndPrinting, checking each time that the path still
// names the file it paginated.
class CPrintFile {
public:
    explicit CPrintFile(std::string path);
    ~CPrintFile();
    CPrintFile(const CPrintFile&) = delete;
    CPrintFile& operator=(const CPrintFile&) = delete;

    const std::string& GetPath() const { return m_path; }
    std::string GetFileName() const { return m_fileName; }
    std::string GetExtension() const { return m_extension; }
    std::string GetBaseName() const { return m_baseName; }
    std::string GetFolder() const { return m_folder; }
    // Shows the file under name instead of its path's last part, with no folder: a copy of
    // standard input or of a pipe has the name of what it copies, not of the copy's place.
    void SetShownName(const std::string& name);
    // Makes the file's content this UTF-8 text, held in memory, shown under name: a page the
    // job writes itself is laid out and drawn as any file is. Its modification time is the
    // printing time.
    void SetText(std::string text, const std::string& name);
    // After Prepare: when the file was last modified, as it was read.
    std::time_t GetModifiedTime() const;

    // The time the next Prepare shows as the printing time: the job takes it once when it
    // begins, so every band of the job shows the same. Without it Prepare takes the clock's.
    void SetPrintTime(std::time_t time) { m_jobPrintTime = time; }

    // Opens and paginates the file for one job, then closes it. False when it cannot be
    // opened (the message goes to messages) or when progress asked to cancel.
    bool Prepare(ISurface& dc, const PageSettings& settings, const LogFont& font,
                 IMessageBox& messages);

    // Called during pagination with bytes read and the file's size; returning false
    // cancels Prepare.
    using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;
    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    bool WasCancelled() const { return m_cancelled; }

    // After a successful Prepare: the virtual page cannot hold one row, or one character
    // after the row-number prefix. Such a file was not paginated.
    bool IsPageTooSmall() const { return m_pageTooSmall; }

    bool GetPageCount(int& count) const;

    // Draws one virtual page with its top-left corner at (x, y). Reads nothing but the
    // prepared layout and records, and the file through a descriptor of its own, and
    // creates its fonts on dc: pages of one file may be drawn at once from any number of
    // threads, each on its own surface. A file that only grew since Prepare (the same file,
    // longer) is drawn as it was paginated and noted (Grew). One that was replaced or
    // changed in place (FileChanged), became shorter (FileEnded) or cannot be opened
    // again is stopped: from then on none of its pages is drawn, and StoppedBy says why.
    DrawResult DrawPage(ISurface& dc, int x, int y, int pageNumber) const;
    // Since Prepare: why drawing stopped (Drawn when it never did), and whether the file
    // was found longer than it was paginated.
    DrawResult StoppedBy() const {
        return DrawResult{static_cast<DrawStatus>(m_stopped.load()), Error{{}, m_stopError.load()}};
    }
    bool Grew() const { return m_grew.load(); }
    void EndPrinting();

    // After Prepare: the file's source lines as UTF-8 without their line feeds, one after
    // another, numbered as the page records number them. False when it cannot be read as
    // it was paginated.
    bool ReadSourceLines(const std::function<void(std::string_view line)>& line) const;
    // The highlighting pages are drawn with until EndPrinting; null prints plain.
    void SetHighlight(std::shared_ptr<const IFileHighlight> highlight) {
        m_highlight = std::move(highlight);
    }
    const IFileHighlight* GetHighlight() const { return m_highlight.get(); }

    // Geometry of the current job, valid after Prepare.
    int GetLinesPerPage() const { return m_layout.linesPerPage; }
    int GetCharsPerLine() const { return m_layout.charsPerLine; }
    const PageLayout& GetLayout() const { return m_layout; }
    const std::vector<PageRecord>& GetPages() const { return m_pages; }

    // The clock printing times come from; an empty function restores the system clock,
    // which SOURCE_DATE_EPOCH (seconds since 1970) stops, as it fixes a PDF's creation date.
    // Tests set a fixed or an advancing time.
    using Clock = std::function<std::time_t()>;
    static void SetClock(Clock clock);
    static std::time_t Now();

private:
    // How this file's rows are laid out: one answer for pagination and for drawing, so a
    // page is drawn with the rows it was counted with.
    LayoutParams RowLayout(bool sources) const;

    // Prepare in its steps, so that the pages can be counted apart from the surface (see
    // CPageCount). Begin opens the file into reader, measures the page and formats the
    // times; false when the file cannot be opened (told to messages). A page too small is
    // noted, not counted.
    bool Begin(ISurface& dc, const PageSettings& settings, const LogFont& font,
               IMessageBox& messages, CTextReader& reader);
    // Paginates from reader, and once more in the decoding that holds when the file was
    // not the UTF-8 it was taken for. Asks nothing.
    enum class CountEnd { Counted, Cancelled, CannotOpen };
    CountEnd Count(CTextReader& reader);
    // What Prepare makes of the end of a count: false when cancelled, or when the file could
    // not be opened again (told to messages, when given).
    bool EndCount(CountEnd end, IMessageBox* messages);
    friend class CPageCount;

    std::string m_path;
    std::shared_ptr<const std::string> m_text; // SetText
    std::string m_fileName;
    std::string m_extension;
    std::string m_baseName;
    std::string m_folder;
    bool m_folderHidden = false; // SetShownName: the header names no folder
    Progress m_progress;
    bool m_cancelled = false;
    int m_countPass = 0;  // each pagination from the file's start counts one
    Error m_countError{}; // why a count could not open the file again
    bool m_pageTooSmall = false;
    int m_hasText = 0;
    int m_pageCount = 0;
    std::optional<std::time_t> m_jobPrintTime;
    std::time_t m_textTime = 0; // the printing time of the last Prepare, a text's modification

    // Between Prepare and EndPrinting.
    PageLayout m_layout;
    Decoding m_decoding;
    FileIdentity m_identity;
    std::vector<PageRecord> m_pages;
    std::shared_ptr<const IFileHighlight> m_highlight;
    std::string m_printedText[4];  // by the date and time bits: "Printed:" and its fields
    std::string m_modifiedText[4]; // the same for "Modified:"
    // Set by the drawing threads: the first stop, and a file found longer.
    mutable std::atomic<int> m_stopped{static_cast<int>(DrawStatus::Drawn)};
    mutable std::atomic<int> m_stopError{0};
    mutable std::atomic<bool> m_grew{false};
    // The descriptors drawings keep open between pages, until EndPrinting.
    mutable CReaderPool m_readers;
    DrawResult Stop(DrawResult result) const;

    // Opens the file again (or the text) in the decoding it was paginated in.
    bool Reopen(CTextReader& reader) const;
    void Measure(ISurface& dc);
    bool Paginate(CTextReader& reader);
    void FormatTimes(std::time_t printed);

    class Fonts;
    void DrawWrapArrow(ISurface& dc, int bx, int by, int bw, int bh) const;
    void DrawBand(ISurface& dc, const Fonts& fonts, const Rect& band, int options, int pageNumber,
                  bool isFooter) const;
    void DrawNameLine(ISurface& dc, const Fonts& fonts, const Rect& box, int options) const;
};
