// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/PlanProgress.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "job/PrintJob.h"
#include "run/JobProgress.h"
#include "text/Text.h"

namespace {

// Wraps the two ways a CPrintJob begins in a progress display: ShowReading installs a callback
// that turns bytes read into steps, the job plans, and the callback is removed before the display
// finishes.
constexpr int kReadingSteps = 1000;

void ShowReading(CPrintJob& job, IJobProgress& progress) {
    job.SetPrepareProgress(
        [&progress](int file, int files, std::uint64_t done, std::uint64_t total) {
            // A file with no bytes counts as fully read, which also avoids dividing by zero.
            // Halfway through the second of four files (file is 1), share is (1 + 0.5) / 4 =
            // 0.375, so step 375.
            const double part = total ? double(done) / double(total) : 1.0;
            const double share = (file + part) / std::max(files, 1);
            return progress.Update(int(kReadingSteps * share),
                                   Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Reading file %1 of %2…")),
                                       {std::to_string(file + 1), std::to_string(files)}));
        });
    progress.Start(Tr(QT_TRANSLATE_NOOP("QObject", "Reading files…")), kReadingSteps);
}

} // namespace

bool BeginPrintingWithProgress(CPrintJob& job, ISurface& dc, CPrintInfo& info,
                               IJobProgress& progress) {
    ShowReading(job, progress);
    const bool planned = job.OnBeginPrinting(dc, info);
    // The callback holds a reference to progress, so it must not stay in the job after this call.
    job.SetPrepareProgress({});
    progress.Finish();
    return planned;
}

bool BeginCountingWithProgress(CPrintJob& job, ISurface& dc, CPrintInfo& info,
                               IJobProgress& progress, int sheets) {
    ShowReading(job, progress);
    bool planned = job.BeginCounting(dc, info);
    job.SetPrepareProgress({});
    if (planned && job.IsCounting()) {
        planned = job.WaitForSheets(sheets, info, [&job, &progress] {
            // At least 1, so an empty count does not divide by zero.
            const std::uint64_t total = std::max<std::uint64_t>(job.BytesToCount(), 1);
            return progress.Update(int(kReadingSteps * double(job.CountedBytes()) / double(total)));
        });
    }
    progress.Finish();
    return planned;
}
