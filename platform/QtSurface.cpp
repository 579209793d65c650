// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtSurface.h"

#include <algorithm>

#include <QPainter>
#include <QPrinter>

#include "fonts/BoxedText.h"
#include "fonts/FontRequestFor.h"
#include "interfaces/Utf8.h"

namespace {

// Measures and draws text, grid rows, rectangles and lines in the printer's device pixels. Fonts
// live in a map under ids; id 0 is the stock font, present from construction on and selected again
// when the selected font is deleted. Text is first placed into m_glyphs, then Paint erases the box
// behind it and draws that list, so a placement needs its Paint before the next one overwrites it.
// Without a painter nothing is drawn, but DrawTextEx still returns a height and LineTo still moves
// the position.
std::u32string Decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += NextUtf8(utf8, i);
    return out;
}

} // namespace

CQtSurface::CQtSurface(QPrinter& printer) : m_printer(&printer) {
    LogFont stock;
    stock.height = 0;
    stock.pitchAndFamily = 0;
    stock.SetFaceName("");
    m_fonts.emplace(0, CScaledFont::Make(RequestFor(stock, m_printer->resolution())));
}

// The printer object stays at the same address when its ownership moves into m_owned, so the
// pointer taken by the delegated constructor remains valid.
CQtSurface::CQtSurface(std::unique_ptr<QPrinter> printer) : CQtSurface(*printer) {
    m_owned = std::move(printer);
}

CQtSurface::~CQtSurface() = default;

void CQtSurface::SetPainter(QPainter* painter) {
    m_painter = painter;
    if (!m_painter)
        return;
    // A pen of width 0 is cosmetic in Qt: lines stay one pixel wide whatever scale the painter's
    // transform has.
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
    // A page without a size gives the identity transform instead of a division by zero.
    if (width <= 0 || height <= 0)
        return transform;
    transform.scale(sheet.width() / width, sheet.height() / height);
    // QTransform applies the last added step to a point first: the offset is added in device
    // units, then scaled. With paper 5000 wide, a sheet 500 wide and an offset of 100, x = 900
    // lands at (900 + 100) * 0.1 = 100.
    transform.translate(GetDeviceCaps(DeviceCap::PhysicalOffsetX),
                        GetDeviceCaps(DeviceCap::PhysicalOffsetY));
    return transform;
}

const CScaledFont& CQtSurface::Font(FontId font) const {
    auto it = m_fonts.find(font);
    return it == m_fonts.end() ? m_fonts.at(0) : it->second;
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

// Ids count up from 1 and are not reused after DeleteFont, so an old id cannot come to name a
// newer font.
FontId CQtSurface::Add(const FontRequest& request) {
    const FontId id = m_nextFont++;
    m_fonts.emplace(id, CScaledFont::Make(request));
    return id;
}

FontId CQtSurface::CreateFontIndirect(const LogFont& font) {
    return Add(RequestFor(font, m_printer->resolution()));
}

FontId CQtSurface::CreateFont(int height, int width, int weight, std::string_view face) {
    return Add(BandRequestFor(height, width, weight, face, m_printer->resolution()));
}

// An unknown id leaves the selection as it was. The previous id is returned either way, so a
// caller can select it again afterwards.
FontId CQtSurface::SelectFont(FontId font) {
    const FontId previous = m_selected;
    if (m_fonts.count(font))
        m_selected = font;
    return previous;
}

void CQtSurface::DeleteFont(FontId font) {
    // The stock font is kept for good, because Font and Current fall back on id 0 being in the
    // map.
    if (font == 0)
        return;
    if (m_fonts.erase(font) == 0)
        return;
    // Deleting the selected font leaves the stock font selected rather than a dangling one.
    if (m_selected == font)
        m_selected = 0;
}

// The lookup cannot fail: SelectFont accepts only ids in the map, and DeleteFont resets the
// selection when it removes that font.
const CScaledFont& CQtSurface::Current() const {
    return m_fonts.at(m_selected);
}

TextMetrics CQtSurface::GetTextMetrics() const {
    const CScaledFont& font = Current();
    return TextMetrics{font.Height(), font.ExternalLeading(), font.AveCharWidth()};
}

int CQtSurface::GetTextExtent(std::string_view text) const {
    return Current().TextExtent(text);
}

// Callers check m_painter and fill m_glyphs first. The top is that of the text box, so the
// baseline lies one ascent below it.
void CQtSurface::Paint(int left, int top, double right) {
    const CScaledFont& font = Current();
    // Rounds to the nearest pixel: 120.4 ends the box at 120, 120.5 at 121.
    const int end = static_cast<int>(right + 0.5);
    if (m_bkMode == BkMode::Opaque && end > left)
        m_painter->fillRect(QRect(left, top, end - left, font.Height()), Qt::white);
    if (m_textColor == 0) {
        m_glyphPainter.Draw(*m_painter, font, top + font.Ascent(), m_glyphs);
        return;
    }
    // Only the glyphs take the text colour; lines keep the black pen.
    m_painter->setPen(QPen(QColor::fromRgb(m_textColor), 0));
    m_glyphPainter.Draw(*m_painter, font, top + font.Ascent(), m_glyphs);
    m_painter->setPen(QPen(Qt::black, 0));
}

void CQtSurface::SetTextColor(std::uint32_t rgb) {
    // Drops the top byte, so 0xFF000000 counts as black and takes the path in Paint that leaves
    // the pen alone.
    m_textColor = rgb & 0xFFFFFF;
}

void CQtSurface::TextOut(int x, int y, std::string_view text) {
    if (!m_painter || text.empty())
        return;
    m_text = Decode(text);
    const double right = PlaceRun(Current(), x, m_text, m_glyphs);
    Paint(x, y, right);
}

void CQtSurface::TextOutGrid(int x, int y, std::u32string_view text, std::span<const int> columns,
                             int endColumn, int cellWidth) {
    TextOutGridPart(x, y, text, columns, endColumn, cellWidth, 0, text.size());
}

void CQtSurface::TextOutGridPart(int x, int y, std::u32string_view text,
                                 std::span<const int> columns, int endColumn, int cellWidth,
                                 std::size_t begin, std::size_t end) {
    // Covers an empty text, an empty range and a begin past the end of the text; an end past it is
    // let through.
    if (!m_painter || begin >= std::min(end, text.size()))
        return;
    const GridExtent placed = PlaceGrid(Current(), x, text, columns, endColumn, cellWidth, m_glyphs,
                                        m_reading, GridPart{begin, end});
    // A row drawn in stretches of several looks: each erases only its own cells.
    Paint(x + placed.leftColumn * cellWidth, y, placed.right);
}

void CQtSurface::GridShownColumns(std::u32string_view text, std::span<const int> columns,
                                  int endColumn, std::vector<int>& shown) const {
    ShowGrid(text, columns, endColumn, m_reading, shown);
}

// Kept for later grid calls: drawing and GridShownColumns use the same reading, so set it before
// either.
void CQtSurface::SetGridReading(const GridReading& reading) {
    m_reading = reading;
}

int CQtSurface::DrawTextEx(std::string_view text, Rect& rect, unsigned flags) {
    const CScaledFont& font = Current();
    m_text = Decode(text);
    const BoxedLine line = LayOutInBox(font, m_text, rect, flags);
    // No x means there is nothing to draw, yet the height is still returned.
    if (m_painter && line.x) {
        const double right = PlaceRun(font, *line.x, m_text, m_glyphs);
        Paint(*line.x, rect.top, right);
    }
    return line.height;
}

void CQtSurface::FillRect(const Rect& rect, int red, int green, int blue) {
    if (!m_painter || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // Out-of-range components are clamped, 300 to 255 and -5 to 0, since QColor would treat them
    // as an invalid colour.
    m_painter->fillRect(
        QRect(rect.left, rect.top, rect.Width(), rect.Height()),
        QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255)));
}

void CQtSurface::SetBkMode(BkMode mode) {
    // Stored even without a painter; SetPainter applies it to the next one.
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
