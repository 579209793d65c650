// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "interfaces/Error.h"
#include "paper/JobPaper.h"
#include "pdf/PdfDevice.h"

// The device units a job is laid out and drawn in. Every job is written by the PDF writer
// at 1200 dpi, the resolution of Qt's high-resolution printer, so the figures (rows and
// characters per virtual page) do not depend on where the PDF goes.
constexpr int kLayoutDpi = 1200;

// The PDF stand-in: the paper whole and printable, no hardware border (A4 when the paper
// has no size). A4 landscape is 14033 x 9917 (the paper's whole points at 1200 dpi).
PdfDevice PdfStandInDevice(const JobPaper& paper, bool landscape);

// What a job on a destination is laid out on.
struct LayoutChoice {
    PdfDevice device;
    std::string media; // the CUPS name of the paper found for a queue; empty otherwise
    Error error;       // why the paper asked for was not found (the default was taken)
};
