// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "interfaces/Surface.h"
#include "pdf/PdfPage.h"

// The paper a PDF surface reports: its size, resolution and printable area, all in device
// units. The PDF stand-in has no hardware margins.
struct PdfDevice {
    int dpi = 1200;
    int paperWidth = 0;
    int paperHeight = 0;
    int offsetX = 0; // printable area's top-left on the paper
    int offsetY = 0;
    int printableWidth = 0;
    int printableHeight = 0;

    // Paper of a size in PostScript points, whole printable, at dpi (A4 is 595 x 842).
    static PdfDevice FromPoints(int widthPt, int heightPt, bool landscape, int dpi = 1200);
    static PdfDevice A4(bool landscape, int dpi = 1200) {
        return FromPoints(595, 842, landscape, dpi);
    }
    static PdfDevice Letter(bool landscape, int dpi = 1200) {
        return FromPoints(612, 792, landscape, dpi);
    }

    int Caps(DeviceCap cap) const;
    PdfPageGeometry Geometry() const {
        return PdfPageGeometry{paperWidth, paperHeight, offsetX, offsetY, dpi};
    }
    bool operator==(const PdfDevice&) const = default;
};
