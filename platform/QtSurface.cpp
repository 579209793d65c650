#include "platform/QtSurface.h"

#include <algorithm>

#include <QPainter>
#include <QPrinter>
#include <QRawFont>

#include "platform/QtFont.h"

namespace {

constexpr char16_t kControlPictures = 0x2400; // U+2400 + c for C0, U+2421 for DEL
constexpr char16_t kDelete = 0x7F;

bool IsControl(char16_t c) {
    return c < 0x20 || c == kDelete;
}

int ControlIndex(char16_t c) {
    return c == kDelete ? 0x21 : c;
}

} // namespace

CQtSurface::CQtSurface(QPrinter& printer) : m_printer(&printer) {
    LogFont stock;
    stock.height = 0;
    stock.pitchAndFamily = 0;
    stock.SetFaceName("");
    m_fonts.emplace(0, MakeFont(MakeQtFont(stock, *m_printer)));
}

CQtSurface::CQtSurface(std::unique_ptr<QPrinter> printer) : CQtSurface(*printer) {
    m_owned = std::move(printer);
}

CQtSurface::~CQtSurface() = default;

CQtSurface::Font CQtSurface::MakeFont(QFont font) const {
    Font made{font, QFontMetrics(font, m_printer), 0};
    // Only the font's own glyphs count: a fallback font's control picture would not be
    // one column wide.
    const QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid()) {
        for (int c = 0; c <= 0x21; ++c) {
            if (raw.supportsCharacter(static_cast<uint>(kControlPictures + c)))
                made.controlPictures |= std::uint64_t{1} << c;
        }
    }
    return made;
}

void CQtSurface::SetPainter(QPainter* painter) {
    m_painter = painter;
    m_painterFont = -1;
    if (!m_painter)
        return;
    m_painter->setPen(QPen(Qt::black, 0));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->setBackground(Qt::white);
    m_painter->setBackgroundMode(m_bkMode == BkMode::Transparent ? Qt::TransparentMode
                                                                 : Qt::OpaqueMode);
}

QTransform CQtSurface::SheetTransform(const QSizeF& sheet) const {
    const int width = GetDeviceCaps(DeviceCap::PhysicalWidth);
    const int height = GetDeviceCaps(DeviceCap::PhysicalHeight);
    QTransform transform;
    if (width <= 0 || height <= 0)
        return transform;
    transform.scale(sheet.width() / width, sheet.height() / height);
    transform.translate(GetDeviceCaps(DeviceCap::PhysicalOffsetX),
                        GetDeviceCaps(DeviceCap::PhysicalOffsetY));
    return transform;
}

const QFont& CQtSurface::QtFont(FontId font) const {
    auto it = m_fonts.find(font);
    return (it == m_fonts.end() ? m_fonts.at(0) : it->second).font;
}

int CQtSurface::GetDeviceCaps(DeviceCap cap) const {
    const int dpi = m_printer->resolution();
    const QPageLayout layout = m_printer->pageLayout();
    const QRect paper = layout.fullRectPixels(dpi);
    const QRect page = layout.paintRectPixels(dpi);
    switch (cap) {
    case DeviceCap::HorzRes:
        return page.width();
    case DeviceCap::VertRes:
        return page.height();
    case DeviceCap::LogPixelsX:
    case DeviceCap::LogPixelsY:
        return dpi;
    case DeviceCap::PhysicalWidth:
        return paper.width();
    case DeviceCap::PhysicalHeight:
        return paper.height();
    case DeviceCap::PhysicalOffsetX:
        return page.left() - paper.left();
    case DeviceCap::PhysicalOffsetY:
        return page.top() - paper.top();
    }
    return 0;
}

FontId CQtSurface::CreateFontIndirect(const LogFont& font) {
    const FontId id = m_nextFont++;
    m_fonts.emplace(id, MakeFont(MakeQtFont(font, *m_printer)));
    return id;
}

FontId CQtSurface::CreateFont(int height, int width, int weight, std::string_view face) {
    LogFont font;
    font.height = height;
    font.width = width;
    font.weight = weight;
    font.pitchAndFamily = 0;
    font.SetFaceName(face);
    return CreateFontIndirect(font);
}

FontId CQtSurface::SelectFont(FontId font) {
    const FontId previous = m_selected;
    if (m_fonts.count(font))
        m_selected = font;
    return previous;
}

void CQtSurface::DeleteFont(FontId font) {
    if (font == 0)
        return;
    if (m_fonts.erase(font) == 0)
        return;
    // Deleting the selected font leaves the stock font selected rather than a dangling one.
    if (m_selected == font)
        m_selected = 0;
    if (m_painterFont == font)
        m_painterFont = -1;
}

const CQtSurface::Font& CQtSurface::Current() const {
    return m_fonts.at(m_selected);
}

TextMetrics CQtSurface::GetTextMetrics() const {
    const QFontMetrics& fm = Current().metrics;
    return TextMetrics{fm.ascent() + fm.descent(), fm.leading(), fm.averageCharWidth()};
}

QString CQtSurface::Visible(std::string_view text) const {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const std::uint64_t pictures = Current().controlPictures;
    for (QChar& ch : s) {
        const char16_t c = ch.unicode();
        if (!IsControl(c))
            continue;
        const int index = ControlIndex(c);
        ch = (pictures >> index) & 1 ? QChar(char16_t(kControlPictures + index)) : QChar(u'?');
    }
    return s;
}

int CQtSurface::GetTextExtent(std::string_view text) const {
    return Current().metrics.horizontalAdvance(Visible(text));
}

void CQtSurface::ApplyFont() {
    if (m_painterFont == m_selected)
        return;
    m_painter->setFont(Current().font);
    m_painterFont = m_selected;
}

void CQtSurface::TextOut(int x, int y, std::string_view text) {
    if (!m_painter || text.empty())
        return;
    ApplyFont();
    m_painter->drawText(QPoint(x, y + Current().metrics.ascent()), Visible(text));
}

int CQtSurface::DrawTextEx(std::string_view text, Rect& rect, unsigned flags) {
    const QFontMetrics& fm = Current().metrics;
    QString shown = Visible(text);
    // Qt elides against fractional widths, so a box sized by this surface's own (rounded)
    // measurement could lose the text's end; only a text that measures wider is shortened.
    if ((flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) &&
        fm.horizontalAdvance(shown) > rect.Width()) {
        const Qt::TextElideMode mode = flags & DT_PATH_ELLIPSIS ? Qt::ElideMiddle : Qt::ElideRight;
        shown = fm.elidedText(shown, mode, std::max(rect.Width(), 0));
    }
    const int extent = fm.horizontalAdvance(shown);
    const int height = fm.ascent() + fm.descent();
    if (flags & DT_CALCRECT) {
        rect.right = rect.left + extent;
        rect.bottom = rect.top + height;
        return height;
    }
    if (!m_painter || shown.isEmpty())
        return height;
    int x = rect.left;
    if (flags & DT_CENTER)
        x = rect.left + (rect.Width() - extent) / 2;
    else if (flags & DT_RIGHT)
        x = rect.right - extent;
    ApplyFont();
    m_painter->drawText(QPoint(x, rect.top + fm.ascent()), shown);
    return height;
}

void CQtSurface::FillRect(const Rect& rect, int red, int green, int blue) {
    if (!m_painter || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    m_painter->fillRect(
        QRect(rect.left, rect.top, rect.Width(), rect.Height()),
        QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255)));
}

void CQtSurface::SetBkMode(BkMode mode) {
    m_bkMode = mode;
    if (m_painter)
        m_painter->setBackgroundMode(mode == BkMode::Transparent ? Qt::TransparentMode
                                                                 : Qt::OpaqueMode);
}

void CQtSurface::MoveTo(int x, int y) {
    m_position = QPoint(x, y);
}

void CQtSurface::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (m_painter)
        m_painter->drawLine(m_position, to);
    m_position = to;
}
