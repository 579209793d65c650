#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include "interfaces/Surface.h"

class QPainter;
class QPrinter;

// The drawing surface over Qt. Every measurement is made with QFontMetrics on the
// measuring printer; drawing goes through an optional painter, which may be the printer's
// own or one on a preview image with a scale transform, so preview and print lay out alike.
// Without a painter the surface only measures (the planner measures before any painting).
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
    // own transform maps device units to its device (identity on the printer). The pen,
    // background mode and fonts are applied to it here and on every later change; whoever
    // paints on it directly in between calls SetPainter again before the surface draws.
    void SetPainter(QPainter* painter);
    QPainter* Painter() const { return m_painter; }
    // The transform for a preview painter that shows the whole sheet in `sheet` (its own
    // pixels): device units, whose origin is the printable area, onto the scaled paper.
    QTransform SheetTransform(const QSizeF& sheet) const;
    QPrinter& Printer() const { return *m_printer; }

    // The Qt font behind a created font (the stock font for an unknown id).
    const QFont& QtFont(FontId font) const;

    int GetDeviceCaps(DeviceCap cap) const override;
    FontId CreateFontIndirect(const LogFont& font) override;
    FontId CreateFont(int height, int width, int weight, std::string_view face) override;
    FontId SelectFont(FontId font) override;
    void DeleteFont(FontId font) override;
    TextMetrics GetTextMetrics() const override;
    int GetTextExtent(std::string_view text) const override;
    void TextOut(int x, int y, std::string_view text) override;
    int DrawTextEx(std::string_view text, Rect& rect, unsigned flags) override;
    void FillRect(const Rect& rect, int red, int green, int blue) override;
    void SetBkMode(BkMode mode) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

private:
    struct Font {
        QFont font;
        QFontMetrics metrics;
        // Bit c set: the font has the control picture U+2400 + c (bit 32 for DEL's U+2421).
        std::uint64_t controlPictures = 0;
    };

    Font MakeFont(QFont font) const;
    const Font& Current() const;
    QString Visible(std::string_view text) const;
    void ApplyFont();

    std::unique_ptr<QPrinter> m_owned;
    QPrinter* m_printer = nullptr;
    QPainter* m_painter = nullptr;
    std::map<FontId, Font> m_fonts;
    FontId m_nextFont = 1;
    FontId m_selected = 0;
    FontId m_painterFont = -1; // the font last set on the painter
    BkMode m_bkMode = BkMode::Opaque;
    QPoint m_position;
};
