#include <cstring>
#include <langinfo.h>

#include "engine/PrintFile.h"
#include "resources/StringTable.h"
#include "settings/Options.h"

namespace {

constexpr int kNameBits = HF_FILENAME | HF_FULL_PATH;
constexpr int kDateBits = HF_DATE_MODIFIED | HF_TIME_MODIFIED | HF_DATE_PRINTED | HF_TIME_PRINTED;
constexpr int kPageBits = HF_PAGE_NUMBER | HF_PAGES_TOTAL;
constexpr unsigned kLine = DT_SINGLELINE | DT_TOP;

CPrintFile::Clock& ClockSlot() {
    static CPrintFile::Clock clock;
    return clock;
}

std::string Strftime(const char* format, const std::tm& tm) {
    char text[256];
    const std::size_t n = std::strftime(text, sizeof text, format, &tm);
    return std::string(text, n);
}

// " %x" and/or " %X %p" in the current C locale. Locales whose time format already shows
// the AM/PM designator (12-hour ones, "%r" or "%p" in it) do not get it a second time.
std::string TimeStamp(std::string label, const std::tm& tm, bool date, bool time) {
    if (date)
        label += Strftime(" %x", tm);
    if (time) {
        label += Strftime(" %X", tm);
        const char* format = nl_langinfo(T_FMT);
        const bool hasDesignator = format != nullptr && (std::strstr(format, "%p") != nullptr ||
                                                         std::strstr(format, "%P") != nullptr ||
                                                         std::strstr(format, "%r") != nullptr);
        const std::string designator = Strftime("%p", tm);
        if (!hasDesignator && !designator.empty())
            label += " " + designator;
    }
    return label;
}

int Measure(ISurface& dc, const std::string& text, const Rect& box, unsigned flags) {
    Rect r = box;
    dc.DrawTextEx(text, r, flags | DT_CALCRECT);
    return r.Width();
}

} // namespace

void CPrintFile::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}

void CPrintFile::DrawNameLine(ISurface& dc, const Rect& box, int options) const {
    const bool folder = (options & HF_FULL_PATH) != 0;
    const bool name = (options & HF_FILENAME) != 0;
    if (folder && !name) {
        dc.SelectFont(m_folderFont);
        Rect r = box;
        dc.DrawTextEx(m_folder, r, kLine | DT_CENTER | DT_PATH_ELLIPSIS);
    } else if (name && !folder) {
        dc.SelectFont(m_nameFont);
        Rect r = box;
        dc.DrawTextEx(m_fileName, r, kLine | DT_CENTER | DT_END_ELLIPSIS);
    } else {
        const std::string folderText = m_folder + "/";
        dc.SelectFont(m_folderFont);
        const int folderWidth = Measure(dc, folderText, box, kLine | DT_PATH_ELLIPSIS);
        dc.SelectFont(m_nameFont);
        const int nameWidth = Measure(dc, m_fileName, box, kLine | DT_END_ELLIPSIS);
        const int slack = box.Width() - folderWidth - nameWidth;
        Rect folderBox = box;
        Rect nameBox = box;
        if (slack >= 0) {
            folderBox.left = box.left + slack / 2;
            folderBox.right = folderBox.left + folderWidth;
            nameBox.left = folderBox.right;
            nameBox.right = nameBox.left + nameWidth;
        } else {
            nameBox.left = box.right - std::min(nameWidth, 4 * box.Width() / 5);
            folderBox.right = nameBox.left;
        }
        dc.SelectFont(m_folderFont);
        dc.DrawTextEx(folderText, folderBox, kLine | DT_RIGHT | DT_PATH_ELLIPSIS);
        dc.SelectFont(m_nameFont);
        dc.DrawTextEx(m_fileName, nameBox, kLine | DT_LEFT | DT_END_ELLIPSIS);
    }
    dc.SelectFont(m_bandFont);
}

void CPrintFile::DrawBand(ISurface& dc, const Rect& band, int options, int pageNumber,
                          bool isFooter) const {
    const FontId previous = dc.SelectFont(m_bandFont);
    dc.SetBkMode(BkMode::Transparent);

    if (options & HF_GRAY_BACKGROUND) {
        dc.FillRect(band, 230, 230, 230);
    } else if (isFooter) {
        dc.MoveTo(band.left, band.top);
        dc.LineTo(band.right, band.top);
    } else {
        dc.MoveTo(band.left, band.bottom);
        dc.LineTo(band.right, band.bottom);
    }

    std::string printed;
    if (options & (HF_DATE_PRINTED | HF_TIME_PRINTED)) {
        const std::time_t now = ClockSlot() ? ClockSlot()() : std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        printed = TimeStamp(LoadResString(IDS_PRINTED), tm, options & HF_DATE_PRINTED,
                            options & HF_TIME_PRINTED);
    }
    std::string modified;
    if (options & (HF_DATE_MODIFIED | HF_TIME_MODIFIED)) {
        modified = LoadResString(IDS_MODIFIED);
        CTextReader::Status status;
        if (m_file.Stat(status)) {
            std::tm tm{};
            localtime_r(&status.mtime.tv_sec, &tm);
            modified =
                TimeStamp(modified, tm, options & HF_DATE_MODIFIED, options & HF_TIME_MODIFIED);
        }
    }
    std::string page;
    int pageWidth = 0;
    if (options & kPageBits) {
        page = LoadResString(IDS_PAGE);
        if (options & HF_PAGE_NUMBER)
            page += " " + std::to_string(pageNumber);
        if (options & HF_PAGES_TOTAL)
            page += " " + LoadResString(IDS_OF) + " " + std::to_string(m_pageCount);
        pageWidth = dc.GetTextExtent(page);
    }

    const int b = m_bandLineHeight;
    const int inner = band.left + m_charWidth;
    const int innerRight = band.right - m_charWidth;
    const int pageBoxLeft = innerRight - (7 * pageWidth) / 6;
    const bool hasName = (options & kNameBits) != 0;
    const bool hasDate = (options & kDateBits) != 0;
    const bool hasPage = (options & kPageBits) != 0;
    const int nameTop = band.top + b / 4;
    const int dateTop = hasName ? nameTop + b : nameTop;

    if (hasName) {
        const int right = hasPage && !hasDate ? pageBoxLeft : innerRight;
        DrawNameLine(dc, Rect{inner, nameTop, right, nameTop + b}, options);
    }
    if (hasDate) {
        const Rect box{inner, dateTop, hasPage ? pageBoxLeft : innerRight, dateTop + b};
        const unsigned flags = kLine | DT_CENTER | DT_END_ELLIPSIS;
        if (!printed.empty() && !modified.empty()) {
            const int half = box.Width() / 2;
            Rect left{box.left, box.top, box.right - half, box.bottom};
            Rect right{box.left + half, box.top, box.right, box.bottom};
            dc.DrawTextEx(printed, left, flags);
            dc.DrawTextEx(modified, right, flags);
        } else {
            Rect r = box;
            dc.DrawTextEx(printed.empty() ? modified : printed, r, flags);
        }
    }
    if (hasPage) {
        const int top = hasDate ? dateTop : nameTop;
        Rect r = hasName || hasDate ? Rect{pageBoxLeft, top, innerRight, top + b}
                                    : Rect{inner, top, innerRight, top + b};
        dc.DrawTextEx(page, r, kLine | DT_CENTER | DT_END_ELLIPSIS);
    }
    dc.SelectFont(previous);
}
