// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GlyphPainter.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <QByteArray>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

// The font files' bytes, loaded once per process (implicitly shared between raw fonts).
QByteArray FaceData(const CFontFace& face) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, QByteArray> loaded;
    const std::lock_guard lock(mutex);
    const auto key = std::make_pair(face.FilePath(), face.FaceIndex());
    auto it = loaded.find(key);
    if (it == loaded.end()) {
        const std::string bytes = face.StandaloneData();
        it = loaded.emplace(key, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))
                 .first;
    }
    return it->second;
}

// The face as Qt's own font database loads it, when that is the very same font (its 'head'
// table, with checksum and dates, is identical): Qt's PDF engine embeds such a font and
// keeps the text searchable, while a font loaded from memory is printed as outlines.
QRawFont RegisteredFont(const CFontFace& face, const QRawFont& loaded) {
    QFont font(QString::fromStdString(face.Family()));
    font.setWeight(static_cast<QFont::Weight>(face.Weight()));
    font.setItalic(face.ItalicAngle() != 0);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(std::max(1, static_cast<int>(loaded.pixelSize())));
    QRawFont registered = QRawFont::fromFont(font);
    if (!registered.isValid() || registered.fontTable("head") != loaded.fontTable("head"))
        return loaded;
    registered.setPixelSize(loaded.pixelSize());
    return registered;
}

// Glyphs in a style their face lacks, as the PDF writer has them drawn: outlines slanted
// about their baseline, filled, and for bold stroked with a line of the given width in
// device units (PDF's default miter joins), in the pen's colour; shift moves them down.
void DrawSynthetic(QPainter& painter, const QRawFont& raw, double runScale,
                   const SyntheticStyle& synthetic, const QList<quint32>& ids,
                   const QList<QPointF>& positions, double shift) {
    const QColor colour = painter.pen().color();
    QPainterPath outlines;
    for (qsizetype k = 0; k < ids.size(); ++k) {
        // Qt's y runs down: the tops, at negative y, lean to the right.
        const QTransform place(runScale, 0, -synthetic.skew, 1, positions[k].x() * runScale,
                               positions[k].y() + shift);
        outlines.addPath(place.map(raw.pathForGlyph(ids[k])));
    }
    outlines.setFillRule(Qt::WindingFill);
    painter.save();
    painter.setBrush(colour);
    if (synthetic.stroke > 0) {
        QPen pen(colour, synthetic.stroke);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(5); // half of PDF's 10: Qt counts from the joint
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawPath(outlines);
    painter.restore();
}

} // namespace

const QRawFont& CGlyphPainter::RawFont(const CFontFace& face, double pixelSize) {
    const auto key = std::make_pair(face.FilePath(), face.FaceIndex());
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        const QRawFont loaded(FaceData(face), pixelSize, QFont::PreferNoHinting);
        it = m_fonts.emplace(key, loaded.isValid() ? RegisteredFont(face, loaded) : loaded).first;
    }
    if (it->second.isValid() && it->second.pixelSize() != pixelSize)
        it->second.setPixelSize(pixelSize);
    return it->second;
}

void CGlyphPainter::DrawPicture(QPainter& painter, const PlacedGlyph& picture, double baseline) {
    const ColourBitmap& bitmap = *picture.image;
    auto it = m_pictures.find(&bitmap);
    if (it == m_pictures.end()) {
        const QImage straight(bitmap.rgba.data(), bitmap.width, bitmap.height, bitmap.width * 4,
                              QImage::Format_RGBA8888);
        it = m_pictures
                 .emplace(&bitmap, straight.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                 .first;
    }
    const QRectF box(picture.x, baseline - picture.rise - picture.imageTop, picture.imageWidth,
                     picture.imageHeight);
    // Shrunk to the pixels it covers once, smoothly, as PDF rasterisers filter an image
    // drawn smaller than its samples; painting scaled would take every few samples alone.
    const QRect pixels = painter.transform().mapRect(box).toAlignedRect();
    const QImage* image = &it->second;
    if (pixels.width() > 0 && pixels.height() > 0 && pixels.width() < image->width()) {
        const auto key = std::make_tuple(&bitmap, pixels.width(), pixels.height());
        auto scaled = m_scaledPictures.find(key);
        if (scaled == m_scaledPictures.end())
            scaled = m_scaledPictures
                         .emplace(key, image->scaled(pixels.size(), Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation))
                         .first;
        image = &scaled->second;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, *image);
    painter.restore();
}

void CGlyphPainter::Draw(QPainter& painter, const CScaledFont& font, double baseline,
                         std::span<const PlacedGlyph> glyphs) {
    const double scale = font.HorizontalScale();
    const bool raster =
        painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    // Stroked outlines are not glyph images: rasterisers put them where they fall.
    const double exactBaseline = baseline;
    if (raster) {
        // Each row on a whole pixel row of the image, as PDF rasterisers put glyphs (they
        // take the pixel the baseline falls in); only scale and translation are expected.
        const QTransform& toDevice = painter.transform();
        const double y = toDevice.map(QPointF(0, baseline)).y();
        bool invertible = false;
        const QTransform back = toDevice.inverted(&invertible);
        if (invertible)
            baseline = back.map(QPointF(0, std::floor(y + 1e-6))).y();
    }
    QList<quint32> ids;
    QList<QPointF> positions;
    std::size_t i = 0;
    while (i < glyphs.size()) {
        if (glyphs[i].image || glyphs[i].hidden) {
            if (glyphs[i].image)
                DrawPicture(painter, glyphs[i], exactBaseline);
            ++i;
            continue;
        }
        const CFontFace* face = glyphs[i].face;
        const double squeeze = glyphs[i].squeeze;
        // The horizontal scale applies to the outlines; positions are divided back by it.
        const double runScale = scale * squeeze;
        ids.clear();
        positions.clear();
        for (; i < glyphs.size() && glyphs[i].face == face && glyphs[i].squeeze == squeeze &&
               !glyphs[i].image && !glyphs[i].hidden;
             ++i) {
            ids.push_back(glyphs[i].id);
            positions.push_back(QPointF(glyphs[i].x / runScale, baseline - glyphs[i].rise));
        }
        if (!face || runScale <= 0)
            continue;
        const QRawFont& raw = RawFont(*face, font.PixelSize());
        if (!raw.isValid())
            continue;
        if (const SyntheticStyle synthetic = font.Synthetic(*face); synthetic.Any()) {
            DrawSynthetic(painter, raw, runScale, synthetic, ids, positions,
                          synthetic.stroke > 0 ? exactBaseline - baseline : 0);
            continue;
        }
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(ids);
        run.setPositions(positions);
        painter.save();
        painter.scale(runScale, 1.0);
        painter.drawGlyphRun(QPointF(0, 0), run);
        painter.restore();
    }
}
