// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QPoint>
#include <QSizeF>
#include <QTransform>

#include "fonts/GlyphPlacement.h"
#include "fonts/ScaledFont.h"
#include "interfaces/Surface.h"
#include "platform/GlyphPainter.h"

class QPainter;
class QPrinter;

// The drawing surface over Qt, for the preview (and any QPainter). It measures with the
// font layer, as the PDF writer does, at the printer's resolution, and draws the same
// glyphs from the same font files at the same positions (grid rows at x + column * cell
// width), through an optional painter: the printer's own, or one on a preview image with a
// scale transform. Without a painter the surface only measures.
class CQtSurface : public ISurface {
public:
    // Measures on `printer`, which must outlive the surface.
    explicit CQtSurface(QPrinter& printer);
    // Measures on a printer the surface owns (not null).
    explicit CQtSurface(std::unique_ptr<QPrinter> printer);
    ~CQtSurface() override;

    CQtSurface(const CQtSurface&) = delete;
    CQtSurface& operator=(const CQtSurface&) = delete;

    // The painter the next drawing calls go to, or nullptr to only measure. The painter's
    // own transform maps device units to its device (identity on the printer). The pen and
    // background mode are applied to it here and on every later change; whoever paints on
    // it directly in between calls SetPainter again before the surface draws.
    void SetPainter(QPainter* painter);
    QPainter* Painter() const { return m_painter; }
    // The transform for a preview painter that shows the whole sheet in `sheet` (its own
    // pixels): device units, whose origin is the printable area, onto the scaled paper.
    QTransform SheetTransform(const QSizeF& sheet) const;
    QPrinter& Printer() const { return *m_printer; }

    // The font behind a created font (the stock font for an unknown id).
    const CScaledFont& Font(FontId font) const;

    int GetDeviceCaps(DeviceCap cap) const override;
    FontId CreateFontIndirect(const LogFont& font) override;
    FontId CreateFont(int height, int width, int weight, std::string_view face) override;
    FontId SelectFont(FontId font) override;
    void DeleteFont(FontId font) override;
    TextMetrics GetTextMetrics() const override;
    int GetTextExtent(std::string_view text) const override;
    void TextOut(int x, int y, std::string_view text) override;
    void TextOutGrid(int x, int y, std::u32string_view text, std::span<const int> columns,
                     int endColumn, int cellWidth) override;
    void TextOutGridPart(int x, int y, std::u32string_view text, std::span<const int> columns,
                         int endColumn, int cellWidth, std::size_t begin, std::size_t end) override;
    void GridShownColumns(std::u32string_view text, std::span<const int> columns, int endColumn,
                          std::vector<int>& shown) const override;
    void SetGridReading(const GridReading& reading) override;
    int DrawTextEx(std::string_view text, Rect& rect, unsigned flags) override;
    void SetTextColor(std::uint32_t rgb) override;
    void FillRect(const Rect& rect, int red, int green, int blue) override;
    void SetBkMode(BkMode mode) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

private:
    FontId Add(const FontRequest& request);
    const CScaledFont& Current() const;
    // The placed glyphs with their box erased first on an opaque background.
    void Paint(int left, int top, double right);

    std::unique_ptr<QPrinter> m_owned;
    QPrinter* m_printer = nullptr;
    QPainter* m_painter = nullptr;
    std::map<FontId, CScaledFont> m_fonts;
    FontId m_nextFont = 1;
    FontId m_selected = 0;
    BkMode m_bkMode = BkMode::Opaque;
    std::uint32_t m_textColor = 0;
    QPoint m_position;
    CGlyphPainter m_glyphPainter;
    std::vector<PlacedGlyph> m_glyphs;
    GridReading m_reading;
    std::u32string m_text;
};

// Lends a painter to a surface for one drawing pass and takes it back when the pass ends,
// so the surface never keeps a painter that is gone.
class CLentPainter {
public:
    CLentPainter(CQtSurface& surface, QPainter& painter) : m_surface(surface) {
        surface.SetPainter(&painter);
    }
    ~CLentPainter() { m_surface.SetPainter(nullptr); }
    CLentPainter(const CLentPainter&) = delete;
    CLentPainter& operator=(const CLentPainter&) = delete;

private:
    CQtSurface& m_surface;
};
