// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfDevice.h"

#include <utility>

// Describes a sheet in device units and answers capability queries from those numbers. The whole
// sheet is printable, so the offsets stay 0. The sides are swapped only when their shape disagrees
// with the orientation asked for, so either order of width and height gives the same sheet.
PdfDevice PdfDevice::FromPoints(int widthPt, int heightPt, bool landscape, int dpi) {
    if (landscape != (widthPt > heightPt))
        std::swap(widthPt, heightPt);
    PdfDevice device;
    device.dpi = dpi;
    // There are 72 points to the inch: 612 points at 1200 dpi give 612 * 1200 / 72 = 10200 units.
    device.paperWidth = MulDiv(widthPt, dpi, 72);
    device.paperHeight = MulDiv(heightPt, dpi, 72);
    device.printableWidth = device.paperWidth;
    device.printableHeight = device.paperHeight;
    return device;
}

int PdfDevice::Caps(DeviceCap cap) const {
    switch (cap) {
    case DeviceCap::HorzRes:
        return printableWidth;
    case DeviceCap::VertRes:
        return printableHeight;
    case DeviceCap::LogPixelsX:
    case DeviceCap::LogPixelsY:
        return dpi;
    case DeviceCap::PhysicalWidth:
        return paperWidth;
    case DeviceCap::PhysicalHeight:
        return paperHeight;
    case DeviceCap::PhysicalOffsetX:
        return offsetX;
    case DeviceCap::PhysicalOffsetY:
        return offsetY;
    }
    return 0;
}
