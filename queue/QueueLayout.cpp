// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/QueueLayout.h"

#include <algorithm>
#include <cmath>

#include <cups/cups.h>
#include <cups/pwg.h>

#include "queue/CupsQueue.h"

namespace {

int MillimetresToDevice(double mm) {
    return static_cast<int>(std::lround(mm * kLayoutDpi / 25.4));
}

// 210 mm gives 595.28 and so 595 points; 297 mm gives 841.89 and so 842.
int MillimetresToPoints(double mm) {
    return static_cast<int>(std::lround(mm * 72 / 25.4));
}

} // namespace

PdfDevice QueueDevice(const CupsMedia& media, bool landscape) {
    // The paper in whole points, a size close to a standard one as that one, so a queue's
    // A4 is the stand-in's A4 (595 x 842).
    double widthMm = media.widthMm;
    double heightMm = media.heightMm;
    if (const pwg_media_t* known = pwgMediaForSize(static_cast<int>(std::lround(widthMm * 100)),
                                                   static_cast<int>(std::lround(heightMm * 100)))) {
        widthMm = known->width / 100.0;
        heightMm = known->length / 100.0;
    }
    PdfDevice device = PdfDevice::FromPoints(MillimetresToPoints(widthMm),
                                             MillimetresToPoints(heightMm), landscape, kLayoutDpi);
    double left = media.leftMm;
    double top = media.topMm;
    double right = media.rightMm;
    double bottom = media.bottomMm;
    if (landscape) {
        // The old values are copied first because each assignment overwrites one that a later line
        // needs. Portrait margins of left 3, top 4, right 6 and bottom 12 become left 12, top 3,
        // right 4 and bottom 6.
        const double l = left, t = top, r = right, b = bottom;
        left = b;
        top = l;
        right = t;
        bottom = r;
    }
    // Needs a paper at least one unit wide and high. However large the margins, the offset stays
    // on the paper and the printable area keeps at least one unit.
    device.offsetX = std::clamp(MillimetresToDevice(left), 0, device.paperWidth - 1);
    device.offsetY = std::clamp(MillimetresToDevice(top), 0, device.paperHeight - 1);
    device.printableWidth =
        std::max(1, device.paperWidth - device.offsetX - MillimetresToDevice(right));
    device.printableHeight =
        std::max(1, device.paperHeight - device.offsetY - MillimetresToDevice(bottom));
    return device;
}

LayoutChoice LayoutFor(const std::string& queue, const std::string& media, const JobPaper& standIn,
                       bool landscape) {
    LayoutChoice choice;
    if (!queue.empty()) {
        const CCupsQueue destination(queue);
        CupsMedia found;
        choice.error = destination.Media(media, found);
        bool known = !choice.error.Failed();
        // A paper unknown to the queue falls back to the queue's default, but choice.error keeps
        // the first failure, so a caller can get a usable device and an error together.
        if (!known && !media.empty())
            known = !destination.Media({}, found).Failed();
        if (known) {
            choice.device = QueueDevice(found, landscape);
            choice.media = found.name;
            return choice;
        }
    }
    choice.device = PdfStandInDevice(standIn, landscape);
    return choice;
}

JobPaper QueueDefaultPaper(const std::string& queue) {
    CupsMedia media;
    if (queue.empty() || CCupsQueue(queue).Media(std::string(), media).Failed())
        return JobPaper{};
    // These points come from the reported size itself, without QueueDevice's step to the nearby
    // standard size.
    return JobPaper{media.name, MillimetresToPoints(media.widthMm),
                    MillimetresToPoints(media.heightMm)};
}
