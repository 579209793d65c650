// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/SheetWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "pdf/Deflater.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfSurface.h"
#include "pdf/SheetPipeline.h"

namespace {

// How long the calling thread waits for a sheet before it reports progress again, so
// Cancel stays responsive while a slow sheet is drawn.
constexpr std::chrono::milliseconds kProgressPoll{100};

// Sheet i may be drawn once the calling thread has reported progress before it (as a
// one-thread loop would), at most a window of sheets ahead of those drawn; so Cancel stops
// the job at the same sheet whatever the thread count.
struct Admission {
    std::mutex mutex;
    std::condition_variable changed;
    int admitted = 0; // sheets that may be drawn
    int drawn = 0;
    bool cancelled = false;
    bool done = false; // the pipeline returned
};

} // namespace

CSheetWriter::CSheetWriter(const PdfDevice& device, std::shared_ptr<CPdfFontTable> fonts)
    : m_device(device), m_fonts(std::move(fonts)) {}

int CSheetWriter::ThreadsFor(int wanted, std::size_t pages) {
    const int threads = std::min(CSheetPipeline::Threads(wanted), 256);
    return static_cast<int>(std::clamp<std::size_t>(pages, 1, static_cast<std::size_t>(threads)));
}

CSheetWriter::End CSheetWriter::Write(int fd, const std::vector<int>& pages, const Options& options,
                                      const DrawSheet& draw, const Progress& progress) {
    m_error = 0;
    m_threads = ThreadsFor(options.threads, pages.size());
    const int count = static_cast<int>(pages.size());

    CPdfDocument document;
    CPdfDocument::Options documentOptions;
    documentOptions.title = options.title;
    documentOptions.deflateLevel =
        options.deflateLevel >= 0 ? options.deflateLevel : CDeflater::LevelForThreads(m_threads);
    documentOptions.date = options.date;
    if (const int error = document.Open(fd, documentOptions)) {
        m_error = error;
        return End::Failed;
    }

    Admission gate;
    std::atomic<bool> cancel{false};
    const int window = 2 * m_threads;
    int result = 0;
    std::exception_ptr exception;
    // The pipeline writes the document on a thread of its own; this thread only reports.
    std::thread runner([&] {
        CSheetPipeline::Options pipeline;
        pipeline.threads = m_threads;
        pipeline.inFlight = window;
        pipeline.cancel = &cancel;
        try {
            result = CSheetPipeline::Run(
                document, m_device, m_fonts, count,
                [&](int sheet, CPdfSurface& surface) {
                    {
                        std::unique_lock lock(gate.mutex);
                        gate.changed.wait(lock,
                                          [&] { return sheet < gate.admitted || gate.cancelled; });
                        if (gate.cancelled)
                            return false;
                    }
                    draw(pages[static_cast<std::size_t>(sheet)], surface);
                    {
                        const std::lock_guard lock(gate.mutex);
                        ++gate.drawn;
                    }
                    gate.changed.notify_all();
                    return true;
                },
                pipeline);
        } catch (...) {
            exception = std::current_exception();
        }
        {
            const std::lock_guard lock(gate.mutex);
            gate.done = true;
            // A worker that failed leaves the others nothing to wait for.
            gate.cancelled = true;
        }
        gate.changed.notify_all();
    });

    bool userCancelled = false;
    {
        std::unique_lock lock(gate.mutex);
        const auto canAdmit = [&] {
            return gate.admitted < count && gate.admitted < gate.drawn + window;
        };
        while (!gate.done) {
            int report = -1;
            if (canAdmit()) {
                report = gate.admitted;
            } else if (!gate.changed.wait_for(lock, kProgressPoll,
                                              [&] { return gate.done || canAdmit(); })) {
                report = gate.drawn; // still waiting: Cancel must stay live
            } else {
                continue;
            }
            const bool admitting = report == gate.admitted && canAdmit();
            lock.unlock();
            const bool go = !progress || progress(std::min(report, count));
            lock.lock();
            if (!go) {
                userCancelled = true;
                gate.cancelled = true;
                cancel.store(true);
                gate.changed.notify_all();
                break;
            }
            if (admitting) {
                ++gate.admitted;
                gate.changed.notify_all();
            }
        }
    }
    runner.join();
    if (exception) {
        document.Abandon();
        std::rethrow_exception(exception);
    }
    if (userCancelled || result != 0) {
        document.Abandon();
        if (userCancelled)
            return End::Cancelled;
        m_error = result == ECANCELED ? EIO : result;
        return End::Failed;
    }
    if (const int error = document.Close()) {
        m_error = error;
        return End::Failed;
    }
    return End::Written;
}
