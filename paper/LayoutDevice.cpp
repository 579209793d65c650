// SPDX-License-Identifier: GPL-3.0-or-later
#include "paper/LayoutDevice.h"

// Lets only a paper with both sides above zero reach FromPoints; any other becomes A4.
PdfDevice PdfStandInDevice(const JobPaper& paper, bool landscape) {
    const JobPaper whole = paper.Valid() ? paper : JobPaper::A4();
    return PdfDevice::FromPoints(whole.widthPt, whole.heightPt, landscape, kLayoutDpi);
}
