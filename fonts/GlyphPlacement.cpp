#include "fonts/GlyphPlacement.h"

#include <algorithm>

double PlaceRun(const CScaledFont& font, double x, std::u32string_view text,
                std::vector<PlacedGlyph>& out) {
    out.clear();
    double pen = x;
    for (const char32_t cp : text) {
        const CScaledFont::Glyph g = font.GlyphOf(cp);
        out.push_back(PlacedGlyph{g.face, g.id, pen, 0, g.shown, nullptr, 0});
        pen += g.advance;
    }
    return pen;
}

double PlaceGrid(const CScaledFont& font, double x, std::u32string_view text,
                 std::span<const int> columns, int cellWidth, std::vector<PlacedGlyph>& out) {
    out.clear();
    const auto columnOf = [&](std::size_t i) { return i < columns.size() ? columns[i] : 0; };
    double right = x;
    std::size_t i = 0;
    while (i < text.size()) {
        const int column = columnOf(i);
        std::size_t j = i + 1;
        while (j < text.size() && columnOf(j) == column)
            ++j;
        const double cellX = x + static_cast<double>(column) * cellWidth;
        const CScaledFont::Glyph base = font.GlyphOf(text[i]);
        std::vector<CFontFace::ShapedGlyph> shaped;
        if (j - i > 1 && base.face)
            shaped = base.face->Shape(text.substr(i, j - i));
        if (shaped.empty()) {
            PlacedGlyph g{base.face, base.id, cellX, 0, base.shown, nullptr, 0};
            // The cells up to the next cluster; the last one's from its advance.
            const int cells = std::clamp(j < text.size() ? columnOf(j) - column
                                                         : (base.advance > 1.5 * cellWidth ? 2 : 1),
                                         1, 2);
            const double room = cells * static_cast<double>(cellWidth);
            if (room > 0 && base.advance > room * 1.05)
                g.squeeze = room / base.advance;
            out.push_back(g);
            right = std::max(right, cellX + base.advance);
        } else {
            // A cluster sits at its column, its glyphs where HarfBuzz puts them.
            const double upem = std::max(base.face->UnitsPerEm(), 1);
            const double sx = font.PixelSize() * font.HorizontalScale() / upem;
            const double sy = font.PixelSize() / upem;
            double pen = 0;
            for (std::size_t k = 0; k < shaped.size(); ++k) {
                const CFontFace::ShapedGlyph& s = shaped[k];
                PlacedGlyph g{base.face, s.glyph, cellX + (pen + s.xOffset) * sx, s.yOffset * sy, 0,
                              nullptr,   0};
                if (k == 0) {
                    g.text = text.data() + i;
                    g.textLength = static_cast<std::uint32_t>(j - i);
                }
                out.push_back(g);
                pen += s.xAdvance;
            }
            right = std::max(right, cellX + pen * sx);
        }
        i = j;
    }
    return right;
}
