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

// The same, through CPrintJob::BeginCounting: where the job's pages may be counted after the
// begin step, this returns once `sheets` sheets are planned (or counting ended), the bytes
// counted so far shown as the files read; the counting goes on.
bool BeginCountingWithProgress(CPrintJob& job, ISurface& dc, CPrintInfo& info,
                               IJobProgress& progress, int sheets);
