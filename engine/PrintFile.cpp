// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PrintFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/Encoding.h"
#include "engine/LineLayout.h"
#include "interfaces/Escaped.h"
#include "interfaces/MessageBox.h"
#include "resources/StringTable.h"
#include "settings/Options.h"
#include "settings/PageMetrics.h"

namespace {

// With no c in s the result is otherwise, which lets the caller choose between the whole string
// and an empty one; a c at the very end gives an empty string.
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

// Why a file could not be opened, as the system says it; FIFOs and devices are refused by
// the reader itself.
std::string OpenFailure(int error) {
    if (error == EISDIR)
        return "is a folder";
    if (error == EINVAL)
        return "is not a regular file";
    return std::strerror(error);
}

} // namespace

CPrintFile::CPrintFile(std::string path) : m_path(std::move(path)) {
    // The parts are cut from m_path because the parameter path has already been moved from. For
    // "/src/a.tar.gz" they are the name "a.tar.gz", the extension "gz", the base name "a.tar" and
    // the folder "/src".
    m_fileName = AfterLast(m_path, '/', m_path);
    m_extension = AfterLast(m_path, '.', std::string());
    m_baseName = BeforeLast(m_fileName, '.');
    m_folder = BeforeLast(m_path, '/');
}

// Only what is shown changes: m_path stays, so the file is still opened by its real path.
void CPrintFile::SetShownName(const std::string& name) {
    m_fileName = name;
    m_extension = AfterLast(name, '.', std::string());
    m_baseName = BeforeLast(name, '.');
    m_folder.clear();
    m_folderHidden = true;
}

void CPrintFile::SetText(std::string text, const std::string& name) {
    m_readers.Clear(); // they read the text replaced
    m_text = std::make_shared<const std::string>(std::move(text));
    SetShownName(name);
}

std::time_t CPrintFile::GetModifiedTime() const {
    return m_text ? m_textTime : m_identity.mtime.tv_sec;
}

// Relies on m_decoding as the count left it, since text decoded another way would not match the
// page records. A text held in memory needs no decoding choice.
bool CPrintFile::Reopen(CTextReader& reader) const {
    if (m_text) {
        reader.OpenText(*m_text);
        return true;
    }
    return reader.Open(m_path, m_decoding);
}

CPrintFile::~CPrintFile() {
    EndPrinting();
}

// The count is written even when the answer is false, and is then 0.
bool CPrintFile::GetPageCount(int& count) const {
    count = m_hasText ? m_pageCount : 0;
    return m_hasText != 0;
}

// A page too small to hold anything still gives true, but without a count, so GetPageCount then
// answers false; callers tell the case by IsPageTooSmall. The reader is local, so the file is
// closed on every way out.
bool CPrintFile::Prepare(ISurface& dc, const PageSettings& settings, const LogFont& font,
                         IMessageBox& messages) {
    CTextReader reader;
    if (!Begin(dc, settings, font, messages, reader))
        return false;
    if (m_pageTooSmall)
        return true;
    return EndCount(Count(reader), &messages);
}

bool CPrintFile::Begin(ISurface& dc, const PageSettings& settings, const LogFont& font,
                       IMessageBox& messages, CTextReader& reader) {
    // This also drops the highlight, so SetHighlight has an effect only when called after this
    // point. The stop flags below are reset after it because it leaves them alone.
    EndPrinting();
    m_stopped = static_cast<int>(DrawStatus::Drawn);
    m_stopError = 0;
    m_grew = false;
    m_cancelled = false;
    m_pageTooSmall = false;
    m_countError = Error{};
    const std::time_t printed = m_jobPrintTime ? *m_jobPrintTime : Now();
    // The job's time serves one Prepare only; the next one without SetPrintTime asks the clock.
    m_jobPrintTime.reset();
    m_textTime = printed;
    if (m_text) {
        reader.OpenText(*m_text);
    } else if (!reader.OpenForOnePass(m_path, ForcedEncoding())) {
        messages.Show(ReplaceFirst(LoadResString(IDS_CANNOT_OPEN), "%1", Escaped(m_path)) + ": " +
                          OpenFailure(reader.LastError().errNo),
                      LoadResString(IDS_APP_TITLE), MB_OK);
        return false;
    }
    // The identity must be taken before SetEnd, which uses its size.
    reader.Identify(m_identity);
    // What grows while it is laid out is laid out as it was measured.
    reader.SetEnd(m_identity.size);
    // This decoding may be provisional; Count replaces it when the text turns out not to be UTF-8.
    m_decoding = reader.GetDecoding();

    PageLayout& l = m_layout;
    l = PageLayout{};
    // Assigns only the settings part of the layout. The derived fields keep the defaults of the
    // line above, so nothing of an earlier job remains until Measure fills them.
    static_cast<PageSettings&>(l) = settings;
    // The layout divides by the spacing; an empty field in the extension editor gives 0.
    // A stop beyond the row limit is never reached, but would make a tab spill row after
    // row of spaces (a spacing of 2000000000 is accepted by the editor).
    l.tabSpacing = std::clamp(settings.tabSpacing, 1, kRowLimit);
    l.textFont = font;
    const int w = l.pageWidth;
    // The division comes first and truncates: a width of 1000 gives 4 * 6 = 24, not 26. The font
    // widths below become 8, 6 and 10.
    const int height = 4 * (w / 150);
    l.bandFont = BandFont{height, w / 125, 400};
    l.folderFont = BandFont{height, w / 150, 400};
    l.nameFont = BandFont{height, w / 100, 700};
    // Needs the settings and both the text and band fonts in place, and must come before the size
    // check below, which reads the lines and characters per page it works out.
    Measure(dc);
    FormatTimes(printed);

    m_pages.clear();
    m_hasText = 0;
    // A row has to hold more than its number prefix: with a prefix of 5, 5 characters per line are
    // too few and 6 leave room for one character of text.
    const int prefix = l.printRowNumbers != 0 ? RowNumberDigits(1, l.linesPerPage) + 2 : 0;
    if (l.linesPerPage < 1 || l.charsPerLine <= prefix)
        m_pageTooSmall = true;
    return true;
}

// Paginates at most twice. A cancelled first pass is not repeated, even if the decoding had failed
// by then.
CPrintFile::CountEnd CPrintFile::Count(CTextReader& reader) {
    ++m_countPass;
    bool paginated = Paginate(reader);
    if (paginated && reader.ProvisionFailed()) {
        // Not UTF-8 after all: the whole file again, in the decoding that holds.
        m_decoding = reader.GetDecoding();
        if (!reader.Open(m_path, m_decoding)) {
            m_countError = reader.LastError();
            return CountEnd::CannotOpen;
        }
        // The file may have changed between the two passes, so identity and end are taken again to
        // match the pages that are kept.
        reader.Identify(m_identity);
        reader.SetEnd(m_identity.size);
        ++m_countPass;
        paginated = Paginate(reader);
    }
    return paginated ? CountEnd::Counted : CountEnd::Cancelled;
}

bool CPrintFile::EndCount(CountEnd end, IMessageBox* messages) {
    switch (end) {
    case CountEnd::Counted:
        return true;
    case CountEnd::Cancelled:
        // EndPrinting does not touch this flag, so WasCancelled can still tell a cancel from a
        // failure afterwards; the next Begin clears it.
        m_cancelled = true;
        EndPrinting();
        return false;
    case CountEnd::CannotOpen:
        break;
    }
    if (messages) {
        messages->Show(ReplaceFirst(LoadResString(IDS_CANNOT_OPEN), "%1", Escaped(m_path)) + ": " +
                           OpenFailure(m_countError.errNo),
                       LoadResString(IDS_APP_TITLE), MB_OK);
    }
    EndPrinting();
    return false;
}

void CPrintFile::Measure(ISurface& dc) {
    PageLayout& l = m_layout;
    const FontId text = dc.CreateFontIndirect(l.textFont);
    const FontId band =
        dc.CreateFont(l.bandFont.height, l.bandFont.width, l.bandFont.weight, "Arial");

    // The font selected before is kept so that it can be selected again before the two measuring
    // fonts are deleted; neither is then in use on the surface.
    const FontId previous = dc.SelectFont(band);
    l.bandLineHeight = dc.GetTextMetrics().LinePitch();
    l.headerHeight = HeaderBlockHeight(l.headerOptions, l.bandLineHeight);
    l.footerHeight = HeaderBlockHeight(l.footerOptions, l.bandLineHeight);

    dc.SelectFont(text);
    l.lineHeight = dc.GetTextMetrics().LinePitch();
    // An average over the measuring text, rounded down to whole units.
    l.charWidth = dc.GetTextExtent(kMeasuringText) / static_cast<int>(kMeasuringText.size());
    dc.SelectFont(previous);
    dc.DeleteFont(text);
    dc.DeleteFont(band);

    // The gutter is taken off both sides. With characters 10 wide and the arrow on it is 20, so a
    // page 1000 wide leaves 960, or 96 characters.
    l.gutter = l.printWrapArrow == 1 ? 2 * l.charWidth : l.charWidth;
    l.headerWidth = l.footerWidth = l.pageWidth - 2 * l.gutter;

    // A zero pitch or width (a degenerate font) leaves the page unusable instead of
    // dividing by zero.
    l.linesPerPage = 0;
    if (l.lineHeight > 0) {
        const int above = l.headerHeight > 0 ? l.lineHeight / 2 : 0;
        const int below = l.footerHeight > 0 ? l.lineHeight / 2 : 0;
        // One line height always stays free, and half a line more beside each band that is
        // present. A page 1000 high with bands of 40 and lines of 20 gives (1000 - 40 - 20 - 40 -
        // 10 - 10) / 20 = 44 lines. Bands taller than the page give zero or less, which Begin
        // notes as too small.
        l.linesPerPage =
            (l.pageHeight - l.headerHeight - l.lineHeight - l.footerHeight - above - below) /
            l.lineHeight;
    }
    l.charsPerLine = 0;
    if (l.charWidth > 0) {
        // Beyond the row limit a row would be dropped at 999 characters; wrap there instead.
        l.charsPerLine = std::min((l.pageWidth - 2 * l.gutter) / l.charWidth, kRowLimit);
    }
}

// May be called repeatedly. The stop status, its error and the grown flag stay, so StoppedBy and
// Grew still answer after the job.
void CPrintFile::EndPrinting() {
    m_readers.Clear();
    m_highlight.reset();
    m_pages.clear();
    // clear alone keeps the capacity; this asks for the memory back.
    m_pages.shrink_to_fit();
    m_hasText = 0;
    m_pageCount = 0;
}
