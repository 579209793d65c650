// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/LayoutDevice.h"

#include <QLocale>

// Builds the PDF device for layout at kLayoutDpi, using A4 when the paper is invalid, and picks
// Letter or A4 from a locale.
PdfDevice PdfStandInDevice(const JobPaper& paper, bool landscape) {
    const JobPaper whole = paper.Valid() ? paper : JobPaper::A4();
    return PdfDevice::FromPoints(whole.widthPt, whole.heightPt, landscape, kLayoutDpi);
}

JobPaper LocalePaper(const QLocale& locale) {
    const QLocale::Territory territory = locale.territory();
    // Canada is named because a metric locale there would otherwise get A4.
    if (territory == QLocale::UnitedStates || territory == QLocale::Canada ||
        locale.measurementSystem() == QLocale::ImperialUSSystem)
        return JobPaper::Letter();
    return JobPaper::A4();
}
