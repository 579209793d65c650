// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageSize>
#include <QString>

#include "interfaces/Error.h"
#include "pdf/PdfDevice.h"

struct CupsMedia;
class QLocale;

// The device units a job is laid out and drawn in. Every job is written by the PDF writer
// at 1200 dpi, the resolution of Qt's high-resolution printer, so the figures (rows and
// characters per virtual page) do not depend on where the PDF goes.
constexpr int kLayoutDpi = 1200;

// The PDF stand-in: the paper whole and printable, no hardware border. A4 landscape is
// 14033 x 9917 (the paper's whole points, as Qt rounds them, at 1200 dpi).
PdfDevice PdfStandInDevice(const QPageSize& paper, bool landscape);

// A queue's paper with the printable area CUPS reports for it. CUPS gives the margins of
// the paper fed portrait; landscape content is turned a quarter counter-clockwise onto it,
// so its top edge lies along the paper's left edge.
PdfDevice QueueDevice(const CupsMedia& media, bool landscape);

// What a job on a destination is laid out on.
struct LayoutChoice {
    PdfDevice device;
    QString media; // the CUPS name of the paper found for a queue; empty otherwise
    Error error;   // why the paper asked for was not found (the default was taken)
};

// One CUPS query of queue's capabilities (cupsCopyDestInfo) for the paper named media
// (the queue's default when empty or unknown to it); the PDF stand-in's figures for
// standIn when queue is empty, or when the queue reports no paper at all. -o passes no
// queue and so makes no CUPS call.
LayoutChoice LayoutFor(const QString& queue, const QString& media, const QPageSize& standIn,
                       bool landscape);

// The stand-in's paper for a locale: Letter in the US and Canada (and wherever US
// measures are used), A4 elsewhere, including the C locale.
QPageSize::PageSizeId LocalePaper(const QLocale& locale);
