// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfSurface.h"

#include <algorithm>
#include <cmath>

#include "fonts/BoxedText.h"
#include "fonts/FontRequestFor.h"
#include "fonts/RowOrder.h"
#include "pdf/PdfFormat.h"

namespace {

// A code point takes at least one byte, so the byte count is enough to reserve. The loop ends
// because NextCodePoint moves i forward.
std::u32string Decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += pdf::NextCodePoint(utf8, i);
    return out;
}

} // namespace

CPdfSurface::CPdfSurface(const PdfDevice& device, std::shared_ptr<CPdfFontTable> fonts)
    : m_device(device), m_fonts(std::move(fonts)), m_page(device.Geometry()) {}

// The stock font, id 0, is fetched on first use; m_font is mutable so that const measuring calls
// can trigger this.
const std::shared_ptr<const CScaledFont>& CPdfSurface::SelectedFont() const {
    if (!m_font)
        m_font = m_fonts->Get(0);
    return m_font;
}

int CPdfSurface::GetDeviceCaps(DeviceCap cap) const {
    return m_device.Caps(cap);
}

FontId CPdfSurface::AddFont(const FontRequest& request, unsigned decoration) {
    // Drawing code creates its fonts for every page: after the first page a surface finds
    // them among its own, without a lock.
    const CPdfFontTable::RequestKey key = CPdfFontTable::KeyOf(request);
    std::shared_ptr<const CScaledFont> font;
    for (const auto& [known, made] : m_made)
        if (known == key)
            font = made;
    if (!font) {
        font = m_fonts->Make(request);
        m_made.emplace_back(key, font);
    }
    // Every call gets a new id, even when the font came from m_made, so deleting one id leaves the
    // others usable. The decoration is kept with the id, not with the shared font.
    const FontId id = m_nextFont++;
    m_own.push_back(OwnFont{id, std::move(font), decoration});
    return id;
}

FontId CPdfSurface::CreateFontIndirect(const LogFont& font) {
    return AddFont(RequestFor(font, m_fonts->Dpi()), CPdfFontTable::DecorationOf(font));
}

FontId CPdfSurface::CreateFont(int height, int width, int weight, std::string_view face) {
    return AddFont(BandRequestFor(height, width, weight, face, m_fonts->Dpi()), 0);
}

// The id's range tells the owner: from kSurfaceFontBase up it belongs to this surface, below that
// to the shared table. An own id that is no longer listed gives null.
std::shared_ptr<const CScaledFont> CPdfSurface::Find(FontId font) const {
    if (font >= CPdfFontTable::kSurfaceFontBase) {
        for (const OwnFont& own : m_own)
            if (own.id == font)
                return own.font;
        return nullptr;
    }
    return m_fonts->Get(font);
}

FontId CPdfSurface::SelectFont(FontId font) {
    const FontId previous = m_selected;
    if (font == m_selected)
        return previous;
    if (font == 0) {
        m_selected = 0;
        m_font = nullptr;
        m_decoration = 0;
        return previous;
    }
    // An id that finds no font leaves the current selection and decoration as they were.
    if (auto found = Find(font)) {
        m_selected = font;
        m_font = std::move(found);
        m_decoration = 0;
        if (font >= CPdfFontTable::kSurfaceFontBase) {
            for (const OwnFont& own : m_own)
                if (own.id == font)
                    m_decoration = own.decoration;
        } else if (font != 0) {
            m_decoration = m_fonts->Decoration(font);
        }
    }
    return previous;
}

// Removes the id only; for an own font, m_made still holds the font object, so a later request
// with the same key gets it back. The stock font can't be deleted.
void CPdfSurface::DeleteFont(FontId font) {
    if (font == 0)
        return;
    if (font >= CPdfFontTable::kSurfaceFontBase)
        std::erase_if(m_own, [font](const OwnFont& own) { return own.id == font; });
    else
        m_fonts->Delete(font);
    // Deleting the selected font leaves the stock font selected.
    if (m_selected == font) {
        m_selected = 0;
        m_font = nullptr;
        m_decoration = 0;
    }
}

TextMetrics CPdfSurface::GetTextMetrics() const {
    return TextMetrics{Font().Height(), Font().ExternalLeading(), Font().AveCharWidth()};
}

int CPdfSurface::GetTextExtent(std::string_view text) const {
    return Font().TextExtent(text);
}

void CPdfSurface::Decorate(double left, double right, int top) {
    if (m_decoration == 0 || right <= left)
        return;
    // Where the face's own tables would put the lines, near enough: a twentieth of the em
    // thick, a tenth below the baseline, a third of the ascent above it.
    const CScaledFont& font = Font();
    // The minimum of 1 keeps the line at small sizes: at pixel size 8, 8/20 rounds to 0. With size
    // 100, ascent 90 and top 0, the underline fills 100 to 105 and the strike-out 60 to 65.
    const int thickness = std::max(1, static_cast<int>(std::lround(font.PixelSize() / 20)));
    const int baseline = top + font.Ascent();
    const int l = static_cast<int>(std::lround(left)), r = static_cast<int>(std::lround(right));
    if (m_decoration & CPdfFontTable::kUnderline) {
        const int y = baseline + static_cast<int>(std::lround(font.PixelSize() / 10));
        m_page.FillRect(l, y, r, y + thickness, 0, 0, 0);
    }
    if (m_decoration & CPdfFontTable::kStrikeOut) {
        const int y = baseline - font.Ascent() / 3;
        m_page.FillRect(l, y, r, y + thickness, 0, 0, 0);
    }
}

void CPdfSurface::OpaqueBox(int left, int top, int right) {
    // On an opaque background text erases what lies under its box; over white paper that
    // changes nothing, so the box is drawn only once something else has been painted.
    if (m_bkMode != BkMode::Opaque || !m_page.HasFill() || right <= left)
        return;
    m_page.FillRect(left, top, right, top + Font().Height(), 255, 255, 255);
}

void CPdfSurface::EmitGlyphs(int top, int cellWidth) {
    // Trailing spaces draw nothing.
    while (!m_glyphs.empty() && m_glyphs.back().codePoint == U' ' &&
           m_glyphs.back().textLength == 0)
        m_glyphs.pop_back();
    if (m_glyphs.empty())
        return;
    m_page.SetTextStyle(Font().Weight(), Font().Italic());
    m_page.DrawGlyphs(top + Font().Ascent(), Font().PixelSize(), Font().HorizontalScale(),
                      cellWidth, m_glyphs.data(), m_glyphs.size());
}

// The box has to come before the glyphs, or it would paint over them. PlaceRun fills m_glyphs and
// returns the pen position after the text, which sets the right edge of box and decoration.
void CPdfSurface::DrawRun(int x, int top, std::u32string_view text) {
    FlushPath();
    const double pen = PlaceRun(Font(), x, text, m_glyphs);
    OpaqueBox(x, top, static_cast<int>(std::lround(pen)));
    EmitGlyphs(top, 0);
    Decorate(x, pen, top);
}

void CPdfSurface::TextOut(int x, int y, std::string_view text) {
    if (text.empty())
        return;
    m_text = Decode(text);
    DrawRun(x, y, m_text);
}

void CPdfSurface::TextOutGrid(int x, int y, std::u32string_view text, std::span<const int> columns,
                              int endColumn, int cellWidth) {
    TextOutGridPart(x, y, text, columns, endColumn, cellWidth, 0, text.size());
}

void CPdfSurface::TextOutGridPart(int x, int y, std::u32string_view text,
                                  std::span<const int> columns, int endColumn, int cellWidth,
                                  std::size_t begin, std::size_t end) {
    FlushPath();
    end = std::min(end, text.size());
    if (begin >= end)
        return;
    // Rows that read as they are stored, of one-byte codes: written straight away. A
    // right-to-left paragraph may reorder even a row of Latin letters, and a stretch of one
    // moves where the rest of its row reads right to left.
    if (!m_reading.rightToLeft && columns.size() >= end &&
        (end - begin == text.size() || ShownAsStored(text)) &&
        DrawCodeRow(x, y, text.substr(begin, end - begin), columns.subspan(begin, end - begin),
                    end < columns.size() ? columns[end] : endColumn, cellWidth))
        return;
    const GridExtent placed = PlaceGrid(Font(), x, text, columns, endColumn, cellWidth, m_glyphs,
                                        m_reading, GridPart{begin, end});
    // A row drawn in stretches of several looks: each erases and decorates its own cells.
    const int left = x + placed.leftColumn * cellWidth;
    OpaqueBox(left, y, static_cast<int>(std::lround(placed.right)));
    EmitGlyphs(y, cellWidth);
    // On the grid the lines cover the row's cells.
    Decorate(left, x + static_cast<double>(placed.rightColumn) * cellWidth, y);
}

void CPdfSurface::GridShownColumns(std::u32string_view text, std::span<const int> columns,
                                   int endColumn, std::vector<int>& shown) const {
    ShowGrid(text, columns, endColumn, m_reading, shown);
}

void CPdfSurface::SetGridReading(const GridReading& reading) {
    m_reading = reading;
}

bool CPdfSurface::DrawCodeRow(int x, int y, std::u32string_view text, std::span<const int> columns,
                              int endColumn, int cellWidth) {
    // Most rows: characters of the primary face from U+0020 to U+00FF, one per column.
    if (columns.size() < text.size() || cellWidth <= 0 ||
        endColumn != columns[0] + static_cast<int>(text.size()))
        return false;
    const CScaledFont& font = Font();
    const CFontFace* face = font.Face().get();
    const int first = columns[0];
    if (m_codeFont != SelectedFont() || m_codeCell != cellWidth) {
        // Rows come in thousands with one font and cell: each code is looked up once.
        m_codeFont = SelectedFont();
        m_codeCell = cellWidth;
        m_codeAdvance.fill(kCodeUnknown);
    }
    const double room = cellWidth * 1.05;
    m_codes.resize(text.size());
    double lastAdvance = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c < 0x20 || c > 0xFF || columns[i] != first + static_cast<int>(i))
            return false;
        double& advance = m_codeAdvance[c];
        if (advance == kCodeUnknown) {
            const CScaledFont::Glyph g = font.GlyphOf(c);
            advance = g.face != face || g.id == 0 || g.shown != c || g.advance > room ? kCodeRefused
                                                                                      : g.advance;
        }
        if (advance == kCodeRefused)
            return false;
        m_codes[i] = static_cast<char>(c);
        lastAdvance = advance;
    }
    const double start = x + static_cast<double>(first) * cellWidth;
    const double right = start + static_cast<double>(text.size() - 1) * cellWidth + lastAdvance;
    OpaqueBox(static_cast<int>(start), y, static_cast<int>(std::lround(right)));
    const std::size_t end = m_codes.find_last_not_of(' ');
    if (end != std::string::npos) {
        m_codes.resize(end + 1);
        m_page.SetTextStyle(font.Weight(), font.Italic());
        m_page.DrawCodeRow(y + font.Ascent(), font.PixelSize(), font.HorizontalScale(), cellWidth,
                           face, start, m_codes);
    }
    // On the grid the lines cover the cells.
    Decorate(start, x + static_cast<double>(endColumn) * cellWidth, y);
    return true;
}

int CPdfSurface::DrawTextEx(std::string_view text, Rect& rect, unsigned flags) {
    m_text = Decode(text);
    const BoxedLine line = LayOutInBox(Font(), m_text, rect, flags);
    if (line.x)
        DrawRun(*line.x, rect.top, m_text);
    return line.height;
}

void CPdfSurface::SetTextColor(std::uint32_t rgb) {
    m_page.SetTextColor(rgb & 0xFFFFFF);
}

void CPdfSurface::FillRect(const Rect& rect, int red, int green, int blue) {
    // Lines drawn earlier must reach the page before the fill, or they would end up on top of it.
    FlushPath();
    m_page.FillRect(rect.left, rect.top, rect.right, rect.bottom, red, green, blue);
}

void CPdfSurface::SetBkMode(BkMode mode) {
    m_bkMode = mode;
}

void CPdfSurface::MoveTo(int x, int y) {
    FlushPath();
    m_x = x;
    m_y = y;
    m_path.emplace_back(x, y);
}

void CPdfSurface::LineTo(int x, int y) {
    // After a flush emptied the path, drawing resumes from the remembered pen position.
    if (m_path.empty())
        m_path.emplace_back(m_x, m_y);
    m_path.emplace_back(x, y);
    m_x = x;
    m_y = y;
    // Longer than the arrow: no arrow, so the path can go out now.
    if (m_path.size() > 6)
        FlushPath();
}

// Sends the pending points to the page, either as one arrow or as separate segments. A lone MoveTo
// point paints nothing.
void CPdfSurface::FlushPath() {
    const std::size_t n = m_path.size();
    if (n == 6) {
        // The wrap arrow of the box (bx, by, bw, bh), halves truncating.
        const int bx = m_path[0].first;
        const int by = m_path[2].second;
        const int bw = m_path[3].first - bx;
        const int bh = m_path[4].second - by;
        // The box is read back from the points, then all six are checked against it. Box (10, 20,
        // 8, 6) expects (10,23), (14,23), (14,20), (18,23), (14,26), (14,23); one differing point
        // makes the path plain lines.
        const std::pair<int, int> expected[6] = {
            {bx, by + bh / 2},      {bx + bw / 2, by + bh / 2}, {bx + bw / 2, by},
            {bx + bw, by + bh / 2}, {bx + bw / 2, by + bh},     {bx + bw / 2, by + bh / 2}};
        if (bw >= 0 && bh >= 0 && std::equal(m_path.begin(), m_path.end(), expected)) {
            m_page.DrawArrow(bx, by, bw, bh);
            m_path.clear();
            return;
        }
    }
    for (std::size_t i = 1; i < n; ++i)
        m_page.Line(m_path[i - 1].first, m_path[i - 1].second, m_path[i].first, m_path[i].second);
    // A path that went out early continues from its last point.
    if (n > 6) {
        // Keeping the last point joins the next segment to this one, so a long polyline goes out
        // six segments at a time without a gap.
        const auto last = m_path.back();
        m_path.clear();
        m_path.push_back(last);
    } else {
        m_path.clear();
    }
}

PdfFinishedPage CPdfSurface::Finish(CDeflater& deflater) {
    FlushPath();
    m_path.clear();
    PdfFinishedPage page = m_page.Finish(deflater);
    m_selected = 0;
    m_font = nullptr;
    m_decoration = 0;
    m_bkMode = BkMode::Opaque;
    m_reading = GridReading{};
    m_x = m_y = 0;
    return page;
}
