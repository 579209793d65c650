#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Surface.h"
#include "settings/LogFont.h"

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
    // The engine's own state (stream, fonts, geometry, page records) is added by the engine.
};
