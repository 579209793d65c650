// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/GlyphPlacement.h"

#include <algorithm>

namespace {

// The horizontal scale that brings width into room, 1 when it fits or nearly does.
double SqueezeFor(double width, double room) {
    return room > 0 && width > room * 1.05 ? room / width : 1.0;
}

} // namespace

double PlaceRun(const CScaledFont& font, double x, std::u32string_view text,
                std::vector<PlacedGlyph>& out) {
    out.clear();
    double pen = x;
    for (const char32_t cp : text) {
        const CScaledFont::Glyph g = font.GlyphOf(cp);
        out.push_back(PlacedGlyph{g.face, g.id, pen, 0, g.shown, nullptr, 0, 1, true});
        pen += g.advance;
    }
    return pen;
}

double PlaceGrid(const CScaledFont& font, double x, std::u32string_view text,
                 std::span<const int> columns, int endColumn, int cellWidth,
                 std::vector<PlacedGlyph>& out) {
    out.clear();
    const std::size_t n = text.size();
    const auto columnOf = [&](std::size_t i) {
        return i < columns.size() ? columns[i] : i < n ? 0 : endColumn;
    };
    double right = x;
    std::size_t i = 0;
    while (i < n) {
        const int column = columnOf(i);
        std::size_t j = i + 1;
        while (j < n && columnOf(j) == column)
            ++j;
        const double cellX = x + static_cast<double>(column) * cellWidth;
        const int cells = std::clamp(columnOf(j) - column, 1, 2);
        const double room = cells * static_cast<double>(cellWidth);
        const CScaledFont::Glyph base = font.GlyphOf(text[i]);
        std::vector<CFontFace::ShapedGlyph> shaped;
        if (j - i > 1 && base.face)
            shaped = base.face->Shape(text.substr(i, j - i));
        if (shaped.empty()) {
            PlacedGlyph g{base.face, base.id, cellX, 0, base.shown, nullptr, 0, cells, true};
            // A fallback face's control picture or symbol is often an em wide.
            g.squeeze = SqueezeFor(base.advance, room);
            out.push_back(g);
            right = std::max(right, cellX + base.advance * g.squeeze);
        } else {
            // A cluster sits at its column, its glyphs where HarfBuzz puts them; a face
            // without the ligature gives a glyph per part, which is narrowed as a whole.
            const double upem = std::max(base.face->UnitsPerEm(), 1);
            const double sx = font.PixelSize() * font.HorizontalScale() / upem;
            const double sy = font.PixelSize() / upem;
            int width = 0;
            for (const CFontFace::ShapedGlyph& s : shaped)
                width += s.xAdvance;
            const double squeeze = SqueezeFor(width * sx, room);
            const double step = sx * squeeze;
            double pen = 0;
            for (std::size_t k = 0; k < shaped.size(); ++k) {
                const CFontFace::ShapedGlyph& s = shaped[k];
                PlacedGlyph g{
                    base.face, s.glyph, cellX + (pen + s.xOffset) * step, s.yOffset * sy, 0,
                    nullptr,   0};
                g.squeeze = squeeze;
                if (k == 0) {
                    // It stands for the whole cluster, over all of its cells.
                    g.text = text.data() + i;
                    g.textLength = static_cast<std::uint32_t>(j - i);
                    g.cells = cells;
                }
                out.push_back(g);
                pen += s.xAdvance;
            }
            right = std::max(right, cellX + pen * step);
        }
        i = j;
    }
    return right;
}
