#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PageRecord.h"
#include "interfaces/Surface.h"
#include "engine/TextReader.h"
#include "interfaces/LogFont.h"

class IMessageBox;

// One file of the file list and, between Prepare and EndPrinting, its open stream, fonts,
// geometry and page records.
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

    // Opens and paginates the file for one job. False when it cannot be opened (the
    // message goes to messages) or when progress asked to cancel.
    bool Prepare(ISurface& dc, int tabSpacing, int pageWidth, int pageHeight, int lineWrapOption,
                 int printWrapArrow, int headerOptions, int footerOptions, const LogFont& font,
                 int printRowNumbers, int rowNumbersGray, IMessageBox& messages);

    // Called during pagination with bytes read and the file's size; returning false
    // cancels Prepare.
    using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;
    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    bool WasCancelled() const { return m_cancelled; }

    // After a successful Prepare: the virtual page cannot hold one row, or one character
    // after the row-number prefix. Such a file was not paginated.
    bool IsPageTooSmall() const { return m_pageTooSmall; }

    bool GetPageCount(int& count) const;
    bool DrawPage(ISurface& dc, int x, int y, int pageNumber);
    void EndPrinting();

    // Geometry of the current job, valid after Prepare.
    int GetLinesPerPage() const { return m_linesPerPage; }
    int GetCharsPerLine() const { return m_charsPerLine; }
    const std::vector<PageRecord>& GetPages() const { return m_pages; }

    // The clock the bands take the printing time from; an empty function restores the
    // system clock. Tests set a fixed time.
    using Clock = std::function<std::time_t()>;
    static void SetClock(Clock clock);

private:
    std::string m_path;
    std::string m_fileName;
    std::string m_extension;
    std::string m_baseName;
    std::string m_folder;
    Progress m_progress;
    bool m_cancelled = false;
    bool m_pageTooSmall = false;
    int m_hasText = 0;
    int m_pageCount = 0;

    // Job copies of the settings.
    int m_printRowNumbers = 1;
    int m_rowNumbersGray = 0;
    int m_tabSpacing = 8;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_lineWrapOption = 0;
    int m_printWrapArrow = 0;
    int m_headerOptions = 0;
    int m_footerOptions = 0;

    // Layout state.
    int m_rowCounter = 0;
    int m_rowNumberDigits = 3;
    int m_rowPrefixLength = 5;
    // A row had no room for text: its number filled it, or it reached 999 characters
    // before its last column.
    bool m_rowTooNarrow = false;
    bool m_countRowsOnly = false; // pagination needs the rows, not their text
    std::u32string m_rowBuffer;   // the row being laid out
    std::vector<int> m_rowSource; // for each of its characters, the line position it came from

    // Geometry.
    int m_linesPerPage = 0;
    int m_charsPerLine = 0;
    int m_lineHeight = 0;
    int m_bandLineHeight = 0;
    int m_charWidth = 0;
    int m_headerWidth = 0;
    int m_headerHeight = 0;
    int m_footerWidth = 0;
    int m_footerHeight = 0;
    int m_gutter = 0;

    // Resources between Prepare and EndPrinting.
    CTextReader m_file;
    CTextReader::Status m_paginatedStatus;
    std::vector<PageRecord> m_pages;
    ISurface* m_fontSurface = nullptr; // the surface the fonts below belong to
    FontId m_textFont = 0;
    FontId m_bandFont = 0;
    FontId m_folderFont = 0;
    FontId m_nameFont = 0;

    void CreateFonts(ISurface& dc, const LogFont& font);
    void ReleaseFonts();
    void ComputeGeometry(ISurface& dc);
    bool Paginate();
    bool ReadSourceLine(std::u32string& line);
    bool ReportProgress();

    void SetRowNumberDigits(int pageNumber);
    void FormatRowNumber(int& length, std::u32string& rowBuffer);
    bool LayoutLine(std::u32string_view line, RowList& rows, int& rowCount);

    bool MoveToLine(const PageRecord& record);
    void DrawWrapArrow(ISurface& dc, int bx, int by, int bw, int bh) const;
    void DrawBand(ISurface& dc, const Rect& band, int options, int pageNumber, bool isFooter) const;
    void DrawNameLine(ISurface& dc, const Rect& box, int options) const;
};
