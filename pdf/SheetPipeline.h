// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "interfaces/Error.h"
#include "pdf/PdfDevice.h"
#include "pdf/PdfFontTable.h"

class CPdfDocument;
class CPdfSurface;

// Sheets drawn and compressed on worker threads, each with its own surface, and added to
// the document strictly in order, with a bounded number of finished pages waiting. The
// output is the same byte for byte whatever the number of threads.
//
//   CPdfDocument doc; doc.Open(path, {title, CDeflater::LevelForThreads(threads)});
//   Error error = CSheetPipeline::Run(doc, device, fonts, sheets,
//                                     [&](int sheet, CPdfSurface& dc) { ...; return true; },
//                                     {threads});
//   error = error.Failed() ? error : doc.Close();
class CSheetPipeline {
public:
    // Draws sheet (from 0) onto a blank surface; false stops the job. Called on worker
    // threads, several sheets at once, so it must only read shared state.
    using DrawSheet = std::function<bool(int sheet, CPdfSurface& surface)>;

    struct Options {
        int threads = 0;  // 0: the CPUs this process may use (UsableCpus)
        int inFlight = 0; // sheets drawn ahead of the writer; 0: 2 per thread
        const std::atomic<bool>* cancel = nullptr; // set from anywhere to stop
        // When given, the number of sheets added to the document so far, for another
        // thread to show progress without a lock.
        std::atomic<int>* written = nullptr;
        // When given, asked on the writing thread, in order, once a sheet is drawn: false
        // leaves it out of the document (it still counts as written).
        std::function<bool(int sheet)> keep;
    };

    // The number of threads Options.threads stands for.
    static int Threads(int requested);

    // No failure when every sheet was added; errno ECANCELED when draw returned false or
    // cancel was set; the document's failure when a write failed. Every worker has stopped
    // on return; an exception from draw is rethrown after that.
    static Error Run(CPdfDocument& doc, const PdfDevice& device,
                     const std::shared_ptr<CPdfFontTable>& fonts, int sheetCount,
                     const DrawSheet& draw, const Options& options);
};
