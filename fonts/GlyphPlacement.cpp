// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/GlyphPlacement.h"

// Places one glyph per code point in stored order, moving the pen by each glyph's advance, so
// empty text returns x.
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
