// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct CPrintInfo;
class CPrintJob;
class IJobProgress;
class ISurface;

// Plans job on dc while progress shows the files being read: 0 to 1000 over all the files,
// each file's share by its bytes, labelled with its place in the list. The user's Cancel
// stops the plan. Returns what CPrintJob::OnBeginPrinting returns.
bool BeginPrintingWithProgress(CPrintJob& job, ISurface& dc, CPrintInfo& info,
                               IJobProgress& progress);
