// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/PlanProgress.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "job/PrintJob.h"
#include "run/JobProgress.h"
#include "text/Text.h"

namespace {

constexpr int kReadingSteps = 1000;

} // namespace

bool BeginPrintingWithProgress(CPrintJob& job, ISurface& dc, CPrintInfo& info,
                               IJobProgress& progress) {
    job.SetPrepareProgress(
        [&progress](int file, int files, std::uint64_t done, std::uint64_t total) {
            const double part = total ? double(done) / double(total) : 1.0;
            const double share = (file + part) / std::max(files, 1);
            return progress.Update(int(kReadingSteps * share),
                                   Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Reading file %1 of %2…")),
                                       {std::to_string(file + 1), std::to_string(files)}));
        });
    progress.Start(Tr(QT_TRANSLATE_NOOP("QObject", "Reading files…")), kReadingSteps);
    const bool planned = job.OnBeginPrinting(dc, info);
    job.SetPrepareProgress({});
    progress.Finish();
    return planned;
}
