// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "paper/LayoutDevice.h"

struct CupsMedia;

// A queue's paper with the printable area CUPS reports for it. CUPS gives the margins of
// the paper fed portrait; landscape content is turned a quarter counter-clockwise onto it,
// so its top edge lies along the paper's left edge.
PdfDevice QueueDevice(const CupsMedia& media, bool landscape);

// One CUPS query of queue's capabilities (cupsCopyDestInfo) for the paper named media
// (the queue's default when empty or unknown to it); the PDF stand-in's figures for
// standIn when queue is empty, or when the queue reports no paper at all. -o passes no
// queue and so makes no CUPS call.
LayoutChoice LayoutFor(const std::string& queue, const std::string& media, const JobPaper& standIn,
                       bool landscape);

// The default paper of queue as CUPS reports it (lpoptions included), raw queues too, in
// whole points with its CUPS name; not Valid() when it reports none.
JobPaper QueueDefaultPaper(const std::string& queue);
