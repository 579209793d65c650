// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PlanProgress.h"

#include <algorithm>
#include <cstdint>

#include <QObject>

#include "job/PrintJob.h"
#include "print/JobProgress.h"

namespace {

// Runs a job's OnBeginPrinting while its file and byte counts move one progress bar; the answer to
// each update, false after a cancel, goes back to the job.
constexpr int kReadingSteps = 1000;

} // namespace

bool BeginPrintingWithProgress(CPrintJob& job, ISurface& dc, CPrintInfo& info,
                               IJobProgress& progress) {
    job.SetPrepareProgress(
        [&progress](int file, int files, std::uint64_t done, std::uint64_t total) {
            // A file of no bytes counts as read. The second of four files, half read, gives (1 +
            // 0.5) / 4 = 0.375, step 375.
            const double part = total ? double(done) / double(total) : 1.0;
            const double share = (file + part) / std::max(files, 1);
            return progress.Update(int(kReadingSteps * share),
                                   QObject::tr("Reading file %1 of %2…").arg(file + 1).arg(files));
        });
    progress.Start(QObject::tr("Reading files…"), kReadingSteps);
    const bool planned = job.OnBeginPrinting(dc, info);
    // The callback refers to progress, which may not outlive this call, so the job must not keep
    // it.
    job.SetPrepareProgress({});
    progress.Finish();
    return planned;
}
