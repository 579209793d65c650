// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "interfaces/Surface.h"
#include "settings/PageMetrics.h"
#include "settings/PrinterSettings.h"
#include "settings/QuenderlyDoc.h"
#include "settings/Units.h"

namespace {

// The figures are worked out in 64 bits: margins saturate at the ends of int, so edge
// differences would overflow an int, and the results are brought back at the end.
using Wide = std::int64_t;

int FontHeightFor(Wide size) {
    return static_cast<int>(std::clamp<Wide>(size, -kMaxFontDeviceHeight, kMaxFontDeviceHeight));
}

Wide LinePitchOf(const ISurface& surface) {
    const TextMetrics tm = surface.GetTextMetrics();
    return static_cast<Wide>(tm.height) + tm.externalLeading;
}

// Creates the two measuring fonts and deletes them again whatever way the computation ends.
class MeasuringFonts {
public:
    explicit MeasuringFonts(ISurface& surface) : m_surface(surface) {}
    MeasuringFonts(const MeasuringFonts&) = delete;
    MeasuringFonts& operator=(const MeasuringFonts&) = delete;
    ~MeasuringFonts() {
        for (FontId font : {printer, band})
            if (font != 0)
                m_surface.DeleteFont(font);
    }
    FontId printer = 0;
    FontId band = 0;

private:
    ISurface& m_surface;
};

} // namespace

bool CQuenderlyDoc::ComputeMetrics() {
    if (m_rows < 1 || m_columns < 1 || m_printer == nullptr)
        return false;

    int orientation = m_orientation;
    GetOrientation(&orientation); // unchanged when the settings cannot be read
    std::unique_ptr<ISurface> surface =
        m_printer->CreateDefaultPrinterSurface(orientation == ORIENT_LANDSCAPE);
    if (!surface)
        return false;

    const int lpx = surface->GetDeviceCaps(DeviceCap::LogPixelsX);
    const int lpy = surface->GetDeviceCaps(DeviceCap::LogPixelsY);
    const Wide pw = surface->GetDeviceCaps(DeviceCap::PhysicalWidth);
    const Wide ph = surface->GetDeviceCaps(DeviceCap::PhysicalHeight);
    const Wide ox = surface->GetDeviceCaps(DeviceCap::PhysicalOffsetX);
    const Wide oy = surface->GetDeviceCaps(DeviceCap::PhysicalOffsetY);

    const Wide left = MillimetresToDevice(m_leftMargin, lpx) - ox;
    const Wide top = MillimetresToDevice(m_topMargin, lpy) - oy;
    const Wide right = pw - MillimetresToDevice(m_rightMargin, lpx);
    const Wide bottom = ph - MillimetresToDevice(m_bottomMargin, lpy);
    const Wide vw = (right - left) / m_columns;
    const Wide vh = (bottom - top) / m_rows;

    // A copy of the record's font for this device; the record keeps its own fields.
    LogFont font = m_printerFont;
    font.height = -PointsToDevice(m_pointHeight, lpy);
    font.width = 0;
    font.weight = std::clamp(font.weight, 0, 1000);

    MeasuringFonts fonts(*surface);
    fonts.printer = surface->CreateFontIndirect(font);
    fonts.band =
        surface->CreateFont(FontHeightFor(4 * (vw / 150)), FontHeightFor(vw / 120), 400, "Arial");

    const FontId previous = surface->SelectFont(fonts.band);
    const Wide bandLine = std::clamp<Wide>(LinePitchOf(*surface), 0, INT_MAX / 3);
    const Wide header = HeaderBlockHeight(m_headerOptions, static_cast<int>(bandLine));
    const Wide footer = HeaderBlockHeight(m_footerOptions, static_cast<int>(bandLine));

    surface->SelectFont(fonts.printer);
    const Wide line = LinePitchOf(*surface);
    const Wide charWidth =
        surface->GetTextExtent(kMeasuringText) / static_cast<Wide>(kMeasuringText.size());
    surface->SelectFont(previous);

    // A font too small to measure would divide by zero below.
    if (line <= 0 || charWidth <= 0)
        return false;

    const Wide gutter = m_printWrapArrow == 1 ? 2 * charWidth : charWidth;
    Wide available = vh - line - header - footer;
    if (header > 0)
        available -= line / 2;
    if (footer > 0)
        available -= line / 2;

    m_linesPerPage = SaturateToInt(available / line);
    m_charsPerLine = SaturateToInt((vw - 2 * gutter) / charWidth);
    m_metricsValid = 1;
    return true;
}
