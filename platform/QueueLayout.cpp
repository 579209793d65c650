// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QueueLayout.h"

#include <algorithm>
#include <cmath>

#include <QPageSize>

#include "platform/CupsQueue.h"

namespace {

// Millimetres become inches at 25.4 to the inch, then device units rounded to the nearest: 25.4 mm
// gives kLayoutDpi.
int MillimetresToDevice(double mm) {
    return static_cast<int>(std::lround(mm * kLayoutDpi / 25.4));
}

} // namespace

PdfDevice QueueDevice(const CupsMedia& media, bool landscape) {
    // The paper as Qt sizes it (whole points), so a queue's A4 is the stand-in's A4.
    const QSize points =
        QPageSize(media.size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch).sizePoints();
    PdfDevice device =
        PdfDevice::FromPoints(points.width(), points.height(), landscape, kLayoutDpi);
    double left = media.margins.left();
    double top = media.margins.top();
    double right = media.margins.right();
    double bottom = media.margins.bottom();
    if (landscape) {
        // The copies are needed because each margin takes the value of another. Portrait left 1,
        // top 2, right 3, bottom 4 become left 4, top 1, right 2, bottom 3.
        const double l = left, t = top, r = right, b = bottom;
        left = b;
        top = l;
        right = t;
        bottom = r;
    }
    // Offsets stay on the paper and the printable size stays at least 1, even when the reported
    // margins cover the whole sheet.
    device.offsetX = std::clamp(MillimetresToDevice(left), 0, device.paperWidth - 1);
    device.offsetY = std::clamp(MillimetresToDevice(top), 0, device.paperHeight - 1);
    device.printableWidth =
        std::max(1, device.paperWidth - device.offsetX - MillimetresToDevice(right));
    device.printableHeight =
        std::max(1, device.paperHeight - device.offsetY - MillimetresToDevice(bottom));
    return device;
}

LayoutChoice LayoutFor(const QString& queue, const QString& media, const JobPaper& standIn,
                       bool landscape) {
    LayoutChoice choice;
    if (!queue.isEmpty()) {
        const CCupsQueue destination(queue);
        CupsMedia found;
        choice.error = destination.Media(media, found);
        bool known = !choice.error.Failed();
        // A named paper that fails is retried as the queue's default. choice.error keeps the first
        // failure, so the caller can get a usable device and an error together. An empty name
        // already asked for the default, so it is not retried.
        if (!known && !media.isEmpty())
            known = !destination.Media(QString(), found).Failed();
        if (known) {
            choice.device = QueueDevice(found, landscape);
            choice.media = found.name.toStdString();
            return choice;
        }
    }
    choice.device = PdfStandInDevice(standIn, landscape);
    return choice;
}
