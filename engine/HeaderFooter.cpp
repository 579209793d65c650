// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

#include "engine/PageFonts.h"
#include "engine/PrintFile.h"
#include "resources/StringTable.h"
#include "settings/Options.h"
#include "settings/PageMetrics.h"

namespace {

// Draws the header and footer bands of a page: a row for the folder and file name, a row for the
// dates, and the page number beside or below them. FormatTimes must run before DrawBand, since it
// prepares the date texts that DrawBand picks by the same two-bit index. DrawBand then places the
// rows from the band's option bits and hands the name row to DrawNameLine. Now supplies a time
// from the clock that was set, the environment or the system, in that order.
constexpr int kNameBits = HF_FILENAME | HF_FULL_PATH;
constexpr int kDateBits = HF_DATE_MODIFIED | HF_TIME_MODIFIED | HF_DATE_PRINTED | HF_TIME_PRINTED;
constexpr int kPageBits = HF_PAGE_NUMBER | HF_PAGES_TOTAL;
constexpr unsigned kLine = DT_SINGLELINE | DT_TOP;

CPrintFile::Clock& ClockSlot() {
    static CPrintFile::Clock clock;
    return clock;
}

std::string Strftime(const char* format, const std::tm& tm) {
    // strftime returns 0 when the text does not fit or is empty, and the buffer is then not to be
    // read; building from n gives an empty string in both cases.
    char text[256];
    const std::size_t n = std::strftime(text, sizeof text, format, &tm);
    return std::string(text, n);
}

// True when the locale's time format is a 12-hour clock, whose reading needs the
// designator.
bool TwelveHourClock(const char* format) {
    // %r counts here and in HasDesignator, as it is a 12-hour time that already includes the
    // designator.
    return format != nullptr &&
           (std::strstr(format, "%I") != nullptr || std::strstr(format, "%l") != nullptr ||
            std::strstr(format, "%r") != nullptr);
}

bool HasDesignator(const char* format) {
    return format != nullptr &&
           (std::strstr(format, "%p") != nullptr || std::strstr(format, "%P") != nullptr ||
            std::strstr(format, "%r") != nullptr);
}

// " %x" and/or " %X %p" in the current C locale. The designator is added only where the
// locale's time is a 12-hour clock that does not show it already: "18:35:37 PM" would
// misread a 24-hour clock.
std::string TimeStamp(std::string label, const std::tm& tm, bool date, bool time) {
    if (date)
        label += Strftime(" %x", tm);
    if (time) {
        label += Strftime(" %X", tm);
        const char* format = nl_langinfo(T_FMT);
        // Many locales define no designator, so this can be empty; the test below then avoids a
        // trailing space.
        const std::string designator = Strftime("%p", tm);
        if (TwelveHourClock(format) && !HasDesignator(format) && !designator.empty())
            label += " " + designator;
    }
    return label;
}

// The texts of one time by the date (1) and time (2) bits.
void FormatTime(std::string (&texts)[4], const std::string& label, std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    // Entry 0 stands for neither date nor time and stays empty, which DrawBand relies on to tell
    // that a stamp is not wanted.
    texts[0].clear();
    for (int bits = 1; bits < 4; ++bits)
        texts[bits] = TimeStamp(label, tm, (bits & 1) != 0, (bits & 2) != 0);
}

int MeasureText(ISurface& dc, const std::string& text, const Rect& box, unsigned flags) {
    // Works on a copy because DT_CALCRECT changes the rectangle to the measured size instead of
    // drawing.
    Rect r = box;
    dc.DrawTextEx(text, r, flags | DT_CALCRECT);
    return r.Width();
}

} // namespace

void CPrintFile::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}

std::time_t CPrintFile::Now() {
    if (ClockSlot())
        return ClockSlot()();
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long value = std::strtoll(epoch, &end, 10);
        // The whole variable must be a number: an empty value or "12x" falls through to the system
        // time.
        if (end != epoch && *end == '\0')
            return static_cast<std::time_t>(value);
    }
    return std::time(nullptr);
}

void CPrintFile::FormatTimes(std::time_t printed) {
    // Header and footer share one set of texts, so a stamp is formatted when either asks for it.
    const int options = m_layout.headerOptions | m_layout.footerOptions;
    // Cleared first so that texts from earlier options cannot linger when a stamp is no longer
    // selected.
    for (std::string& text : m_printedText)
        text.clear();
    for (std::string& text : m_modifiedText)
        text.clear();
    if (options & (HF_DATE_PRINTED | HF_TIME_PRINTED))
        FormatTime(m_printedText, LoadResString(IDS_PRINTED), printed);
    if (options & (HF_DATE_MODIFIED | HF_TIME_MODIFIED))
        FormatTime(m_modifiedText, LoadResString(IDS_MODIFIED), GetModifiedTime());
}

void CPrintFile::DrawNameLine(ISurface& dc, const Fonts& fonts, const Rect& box,
                              int options) const {
    // A file shown under a name of its own has no folder to show: the name stands alone.
    const bool folder = (options & HF_FULL_PATH) != 0 && !m_folderHidden;
    // With the folder hidden, the name is drawn even if only the full path was asked for, so the
    // row is not left blank.
    const bool name = (options & HF_FILENAME) != 0 || (m_folderHidden && !folder);
    if (folder && !name) {
        dc.SelectFont(fonts.folder);
        Rect r = box;
        dc.DrawTextEx(m_folder, r, kLine | DT_CENTER | DT_PATH_ELLIPSIS);
    } else if (name && !folder) {
        dc.SelectFont(fonts.name);
        Rect r = box;
        dc.DrawTextEx(m_fileName, r, kLine | DT_CENTER | DT_END_ELLIPSIS);
    } else {
        const std::string folderText = m_folder + "/";
        dc.SelectFont(fonts.folder);
        // Each part is measured in the font it is drawn with, so the font must be selected before
        // each measurement.
        const int folderWidth = MeasureText(dc, folderText, box, kLine | DT_PATH_ELLIPSIS);
        dc.SelectFont(fonts.name);
        const int nameWidth = MeasureText(dc, m_fileName, box, kLine | DT_END_ELLIPSIS);
        const int slack = box.Width() - folderWidth - nameWidth;
        Rect folderBox = box;
        Rect nameBox = box;
        // Both fit, so the pair is centred as one: in a box 1000 wide, a folder of 300 and a name
        // of 200 leave 500, and the folder starts at 250 with the name following at 550.
        if (slack >= 0) {
            folderBox.left = box.left + slack / 2;
            folderBox.right = folderBox.left + folderWidth;
            nameBox.left = folderBox.right;
            nameBox.right = nameBox.left + nameWidth;
        } else {
            // Too wide together: the name keeps its width up to four fifths of the box and the
            // folder gets the rest. In a box of 1000, a name of 900 is held to 800 and the folder
            // has 200.
            nameBox.left = box.right - std::min(nameWidth, 4 * box.Width() / 5);
            folderBox.right = nameBox.left;
        }
        dc.SelectFont(fonts.folder);
        dc.DrawTextEx(folderText, folderBox, kLine | DT_RIGHT | DT_PATH_ELLIPSIS);
        dc.SelectFont(fonts.name);
        dc.DrawTextEx(m_fileName, nameBox, kLine | DT_LEFT | DT_END_ELLIPSIS);
    }
    // DrawBand goes on to draw the dates and page number and expects its own font to be selected.
    dc.SelectFont(fonts.band);
}

void CPrintFile::DrawBand(ISurface& dc, const Fonts& fonts, const Rect& band, int options,
                          int pageNumber, bool isFooter) const {
    const FontId previous = dc.SelectFont(fonts.band);
    dc.SetBkMode(BkMode::Transparent);

    if (options & HF_GRAY_BACKGROUND) {
        dc.FillRect(band, kBandGrey, kBandGrey, kBandGrey);
    } else if (isFooter) {
        dc.MoveTo(band.left, band.top);
        dc.LineTo(band.right, band.top);
    } else {
        dc.MoveTo(band.left, band.bottom);
        dc.LineTo(band.right, band.bottom);
    }

    // Bit 1 is the date and bit 2 the time, matching the order FormatTime fills the texts in; both
    // together pick entry 3.
    const int dateBits = (options & HF_DATE_PRINTED ? 1 : 0) | (options & HF_TIME_PRINTED ? 2 : 0);
    const std::string& printed = m_printedText[dateBits];
    const int modifiedBits =
        (options & HF_DATE_MODIFIED ? 1 : 0) | (options & HF_TIME_MODIFIED ? 2 : 0);
    const std::string& modified = m_modifiedText[modifiedBits];
    std::string page;
    int pageWidth = 0;
    if (options & kPageBits) {
        page = LoadResString(IDS_PAGE);
        if (options & HF_PAGE_NUMBER)
            page += " " + std::to_string(pageNumber);
        if (options & HF_PAGES_TOTAL)
            page += " " + LoadResString(IDS_OF) + " " + std::to_string(m_pageCount);
        // Measured while the band font is selected, the one the page text is drawn with.
        pageWidth = dc.GetTextExtent(page);
    }

    const int b = m_layout.bandLineHeight;
    const int inner = band.left + m_layout.charWidth;
    const int innerRight = band.right - m_layout.charWidth;
    // The box is a sixth wider than the text: a width of 120 gets 140, leaving 10 on each side
    // once centred. Without a page text the width is 0 and the box vanishes.
    const int pageBoxLeft = innerRight - (7 * pageWidth) / 6;
    const bool hasName = (options & kNameBits) != 0;
    const bool hasDate = (options & kDateBits) != 0;
    const bool hasPage = (options & kPageBits) != 0;
    const int nameTop = band.top + b / 4;
    // With a line height of 20 the name starts 5 below the band's top and the dates at 25; without
    // a name the dates move up to 5.
    const int dateTop = hasName ? nameTop + b : nameTop;

    if (hasName) {
        // The page number sits on the date row when there is one, so the name gives up room only
        // when the two share a row.
        const int right = hasPage && !hasDate ? pageBoxLeft : innerRight;
        DrawNameLine(dc, fonts, Rect{inner, nameTop, right, nameTop + b}, options);
    }
    if (hasDate) {
        const Rect box{inner, dateTop, hasPage ? pageBoxLeft : innerRight, dateTop + b};
        const unsigned flags = kLine | DT_CENTER | DT_END_ELLIPSIS;
        if (!printed.empty() && !modified.empty()) {
            // Two stamps split the row: a box 300 wide gives each 150, printed on the left and
            // modified on the right.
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
        // Alone in the band, the page text is centred over the full width; otherwise it keeps to
        // the right-hand box reserved above.
        Rect r = hasName || hasDate ? Rect{pageBoxLeft, top, innerRight, top + b}
                                    : Rect{inner, top, innerRight, top + b};
        dc.DrawTextEx(page, r, kLine | DT_CENTER | DT_END_ELLIPSIS);
    }
    // Gives the surface back with the font the caller had selected.
    dc.SelectFont(previous);
}
