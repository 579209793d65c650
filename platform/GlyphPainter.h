// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include <QImage>
#include <QRawFont>

#include "fonts/GlyphPlacement.h"

class QPainter;

// Paints placed glyphs as glyph runs of a QRawFont loaded from the very font file the font
// layer measured, so the screen shows the printed glyphs at the printed positions; colour
// pictures are drawn in their boxes and the hidden glyphs under them are left out.
class CGlyphPainter {
public:
    // Glyphs on a baseline, at the font's em size and horizontal scale, in the painter's
    // pen colour.
    void Draw(QPainter& painter, const CScaledFont& font, double baseline,
              std::span<const PlacedGlyph> glyphs);

private:
    const QRawFont& RawFont(const CFontFace& face, double pixelSize);
    // A colour picture in its box, as the PDF writer places it.
    void DrawPicture(QPainter& painter, const PlacedGlyph& picture, double baseline);

    std::map<std::pair<std::string, int>, QRawFont> m_fonts; // by file and index, one size
    std::map<const ColourBitmap*, QImage> m_pictures;
    std::map<std::tuple<const ColourBitmap*, int, int>, QImage> m_scaledPictures; // by size
};
