// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/TextArea.h"

#include <cstdint>

#include "interfaces/Surface.h"
#include "settings/Units.h"

namespace {

// Turns margins in millimetres into text area edges in device units and tests them against the
// printable area. Margins are widened to 64 bits first, so the sums cannot overflow before
// SaturateToInt brings them back into an int.
std::int64_t Px(double mm, int dotsPerInch) {
    return MillimetresToDevice(mm, dotsPerInch);
}

} // namespace

DeviceCaps ReadDeviceCaps(const ISurface& dc) {
    DeviceCaps caps;
    caps.horzRes = dc.GetDeviceCaps(DeviceCap::HorzRes);
    caps.vertRes = dc.GetDeviceCaps(DeviceCap::VertRes);
    caps.logPixelsX = dc.GetDeviceCaps(DeviceCap::LogPixelsX);
    caps.logPixelsY = dc.GetDeviceCaps(DeviceCap::LogPixelsY);
    caps.physicalWidth = dc.GetDeviceCaps(DeviceCap::PhysicalWidth);
    caps.physicalHeight = dc.GetDeviceCaps(DeviceCap::PhysicalHeight);
    caps.physicalOffsetX = dc.GetDeviceCaps(DeviceCap::PhysicalOffsetX);
    caps.physicalOffsetY = dc.GetDeviceCaps(DeviceCap::PhysicalOffsetY);
    return caps;
}

TextAreaEdges ComputeEdges(const DeviceCaps& caps, const MarginsMm& margins) {
    const std::int64_t left = Px(margins.left, caps.logPixelsX);
    const std::int64_t right = Px(margins.right, caps.logPixelsX);
    const std::int64_t top = Px(margins.top, caps.logPixelsY);
    const std::int64_t bottom = Px(margins.bottom, caps.logPixelsY);

    TextAreaEdges e;
    // A margin of 236 units with an offset of 100 gives 136. A margin smaller than the offset
    // gives a negative edge, which IsOutsidePrintableArea reports.
    e.left = SaturateToInt(left - caps.physicalOffsetX);
    e.top = SaturateToInt(top - caps.physicalOffsetY);
    e.right = SaturateToInt(caps.physicalWidth - right);
    e.bottom = SaturateToInt(caps.physicalHeight - bottom);
    e.evenLeft = e.left;
    e.evenRight = e.right;
    // The bottom margin sets the top edge here and the top margin the bottom edge, so the text
    // height stays the same.
    e.evenTop = SaturateToInt(bottom - caps.physicalOffsetY);
    e.evenBottom = SaturateToInt(caps.physicalHeight - top);
    return e;
}

bool IsOutsidePrintableArea(const TextAreaEdges& e, const DeviceCaps& caps, bool swapMargins) {
    if (e.left < 0 || e.top < 0 || e.right > caps.horzRes || e.bottom > caps.vertRes)
        return true;
    // Left and right need no second test, as even sheets share them.
    return swapMargins && (e.evenTop < 0 || e.evenBottom > caps.vertRes);
}
