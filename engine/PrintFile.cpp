#include "engine/PrintFile.h"

#include <algorithm>

#include "interfaces/MessageBox.h"
#include "resources/StringTable.h"
#include "settings/Options.h"

namespace {

// Rows never hold more characters than this.
constexpr int kRowLimit = 999;

std::string AfterLast(const std::string& s, char c, const std::string& otherwise) {
    const auto pos = s.rfind(c);
    return pos == std::string::npos ? otherwise : s.substr(pos + 1);
}

std::string BeforeLast(const std::string& s, char c) {
    const auto pos = s.rfind(c);
    return pos == std::string::npos ? s : s.substr(0, pos);
}

std::string ReplaceFirst(std::string text, std::string_view what, std::string_view with) {
    const auto pos = text.find(what);
    if (pos != std::string::npos)
        text.replace(pos, what.size(), with);
    return text;
}

} // namespace

CPrintFile::CPrintFile(std::string path) : m_path(std::move(path)) {
    m_fileName = AfterLast(m_path, '/', m_path);
    m_extension = AfterLast(m_path, '.', std::string());
    m_baseName = BeforeLast(m_fileName, '.');
    m_folder = BeforeLast(m_path, '/');
}

CPrintFile::~CPrintFile() {
    EndPrinting();
}

bool CPrintFile::GetPageCount(int& count) const {
    count = m_hasText ? m_pageCount : 0;
    return m_hasText != 0;
}

bool CPrintFile::Prepare(ISurface& dc, int tabSpacing, int pageWidth, int pageHeight,
                         int lineWrapOption, int printWrapArrow, int headerOptions,
                         int footerOptions, const LogFont& font, int printRowNumbers,
                         int rowNumbersGray, IMessageBox& messages) {
    EndPrinting();
    m_cancelled = false;
    m_pageTooSmall = false;
    if (!m_file.Open(m_path)) {
        messages.Show(ReplaceFirst(LoadResString(IDS_CANNOT_OPEN), "%1", m_path),
                      LoadResString(IDS_APP_TITLE), MB_OK);
        return false;
    }
    m_file.Stat(m_paginatedStatus);

    // The layout divides by the spacing; an empty field in the extension editor gives 0.
    // A stop beyond the row limit is never reached, but would make a tab spill row after
    // row of spaces (a spacing of 2000000000 is accepted by the editor).
    m_tabSpacing = std::clamp(tabSpacing, 1, kRowLimit);
    m_pageWidth = pageWidth;
    m_pageHeight = pageHeight;
    m_lineWrapOption = lineWrapOption;
    m_printWrapArrow = printWrapArrow;
    m_headerOptions = headerOptions;
    m_footerOptions = footerOptions;
    m_printRowNumbers = printRowNumbers;
    m_rowNumbersGray = rowNumbersGray;

    CreateFonts(dc, font);
    ComputeGeometry(dc);

    m_pages.clear();
    m_hasText = 0;
    m_rowCounter = 0;
    SetRowNumberDigits(1);
    const int prefix = m_printRowNumbers != 0 ? m_rowNumberDigits + 2 : 0;
    if (m_linesPerPage < 1 || m_charsPerLine <= prefix) {
        m_pageTooSmall = true;
        return true;
    }
    if (!Paginate()) {
        m_cancelled = true;
        EndPrinting();
        return false;
    }
    return true;
}

void CPrintFile::CreateFonts(ISurface& dc, const LogFont& font) {
    const int w = m_pageWidth;
    const int height = 4 * (w / 150);
    m_fontSurface = &dc;
    m_textFont = dc.CreateFontIndirect(font);
    m_bandFont = dc.CreateFont(height, w / 125, 400, "Arial");
    m_folderFont = dc.CreateFont(height, w / 150, 400, "Arial");
    m_nameFont = dc.CreateFont(height, w / 100, 700, "Arial");
}

void CPrintFile::ReleaseFonts() {
    if (m_fontSurface == nullptr)
        return;
    for (FontId* font : {&m_textFont, &m_bandFont, &m_folderFont, &m_nameFont}) {
        if (*font != 0)
            m_fontSurface->DeleteFont(*font);
        *font = 0;
    }
    m_fontSurface = nullptr;
}

void CPrintFile::ComputeGeometry(ISurface& dc) {
    const FontId previous = dc.SelectFont(m_bandFont);
    m_bandLineHeight = dc.GetTextMetrics().LinePitch();
    m_headerHeight = HeaderBlockHeight(m_headerOptions, m_bandLineHeight);
    m_footerHeight = HeaderBlockHeight(m_footerOptions, m_bandLineHeight);

    dc.SelectFont(m_textFont);
    m_lineHeight = dc.GetTextMetrics().LinePitch();
    m_charWidth = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWZXZ") / 26;
    dc.SelectFont(previous);

    m_gutter = m_printWrapArrow == 1 ? 2 * m_charWidth : m_charWidth;
    m_headerWidth = m_footerWidth = m_pageWidth - 2 * m_gutter;

    // A zero pitch or width (a degenerate font) leaves the page unusable instead of
    // dividing by zero.
    m_linesPerPage = 0;
    if (m_lineHeight > 0) {
        const int above = m_headerHeight > 0 ? m_lineHeight / 2 : 0;
        const int below = m_footerHeight > 0 ? m_lineHeight / 2 : 0;
        m_linesPerPage =
            (m_pageHeight - m_headerHeight - m_lineHeight - m_footerHeight - above - below) /
            m_lineHeight;
    }
    m_charsPerLine = 0;
    if (m_charWidth > 0) {
        // Beyond the row limit a row would be dropped at 999 characters; wrap there instead.
        m_charsPerLine = std::min((m_pageWidth - 2 * m_gutter) / m_charWidth, kRowLimit);
    }
}

void CPrintFile::EndPrinting() {
    m_file.Close();
    m_pages.clear();
    m_pages.shrink_to_fit();
    m_hasText = 0;
    m_pageCount = 0;
    ReleaseFonts();
}
