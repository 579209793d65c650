#include "job/TextArea.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "interfaces/Surface.h"
#include "settings/Units.h"

namespace {

int Saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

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
    e.left = Saturate(left - caps.physicalOffsetX);
    e.top = Saturate(top - caps.physicalOffsetY);
    e.right = Saturate(caps.physicalWidth - right);
    e.bottom = Saturate(caps.physicalHeight - bottom);
    e.evenLeft = e.left;
    e.evenRight = e.right;
    e.evenTop = Saturate(bottom - caps.physicalOffsetY);
    e.evenBottom = Saturate(caps.physicalHeight - top);
    return e;
}

bool IsOutsidePrintableArea(const TextAreaEdges& e, const DeviceCaps& caps, bool swapMargins) {
    if (e.left < 0 || e.top < 0 || e.right > caps.horzRes || e.bottom > caps.vertRes)
        return true;
    return swapMargins && (e.evenTop < 0 || e.evenBottom > caps.vertRes);
}
