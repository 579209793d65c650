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
#include <utility>

#include "pdf/Deflater.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfSurface.h"
#include "pdf/SheetPipeline.h"

namespace {

// How long the calling thread waits for a sheet before it reports progress again, so
// Cancel stays responsive while a slow sheet is drawn.
constexpr std::chrono::milliseconds kProgressPoll{100};

// Sheets drawn ahead of the writer, per thread: enough that a slow sheet does not leave
// the other threads idle while it holds up the writer.
constexpr int kWindowPerThread = 32;

// Sheet i may be drawn once the calling thread has reported progress before it (as a
// one-thread loop would), at most a window of sheets ahead of those drawn; so Cancel stops
// the job at the same sheet whatever the thread count. The calling thread sleeps until half
// the window is free, then admits what it can in one go. The counts are atomic, so a sheet
// passes without a lock; the mutex is taken to sleep and to wake a sleeper, and a sleeper
// says so first (workersAsleep, wakeAt), with sequentially consistent atomics on both sides.
struct Admission {
    std::mutex mutex;
    std::condition_variable workers; // more sheets admitted, or cancelled
    std::condition_variable caller;  // half a window came free, or the pipeline returned
    std::atomic<int> admitted{0};    // sheets that may be drawn
    std::atomic<int> drawn{0};
    std::atomic<int> wakeAt{-1}; // the drawn count at which the waiting calling thread is woken
    std::atomic<int> workersAsleep{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false}; // the pipeline returned
};

} // namespace

CSheetWriter::CSheetWriter(const PdfDevice& device, std::shared_ptr<CPdfFontTable> fonts)
    : m_device(device), m_fonts(std::move(fonts)) {}

int CSheetWriter::ThreadsFor(int wanted, std::size_t pages) {
    const int threads = std::min(CSheetPipeline::Threads(wanted), 256);
    return static_cast<int>(std::clamp<std::size_t>(pages, 1, static_cast<std::size_t>(threads)));
}

// One thread draws, compresses and writes every sheet itself, reporting before each.
CSheetWriter::End CSheetWriter::WriteInline(CPdfDocument& document, const std::vector<int>& pages,
                                            const DrawSheet& draw, const Progress& progress) {
    CPdfSurface surface(m_device, m_fonts);
    CDeflater deflater(document.DeflateLevel());
    const int count = static_cast<int>(pages.size());
    try {
        for (int sheet = 0; sheet < count; ++sheet) {
            if (progress && !progress(sheet)) {
                document.Abandon();
                return End::Cancelled;
            }
            const bool keep = draw(pages[static_cast<std::size_t>(sheet)], surface);
            const PdfFinishedPage page = surface.Finish(deflater);
            if (!keep) {
                ++m_leftOut;
                continue;
            }
            if (!document.AddPage(page)) {
                m_error = document.Failure();
                if (m_error.errNo == 0)
                    m_error.errNo = EIO;
                document.Abandon();
                return End::Failed;
            }
        }
    } catch (...) {
        document.Abandon();
        throw;
    }
    return Close(document);
}

CSheetWriter::End CSheetWriter::Close(CPdfDocument& document) {
    if (Error failed = document.Close(); failed.Failed()) {
        m_error = std::move(failed);
        return End::Failed;
    }
    return End::Written;
}

CSheetWriter::End CSheetWriter::Write(int fd, const std::vector<int>& pages, const Options& options,
                                      const DrawSheet& draw, const Progress& progress) {
    m_error = Error{};
    m_leftOut = 0;
    m_threads = ThreadsFor(options.threads, pages.size());
    const int count = static_cast<int>(pages.size());

    CPdfDocument document;
    CPdfDocument::Options documentOptions;
    documentOptions.title = options.title;
    documentOptions.deflateLevel =
        options.deflateLevel >= 0 ? options.deflateLevel : CDeflater::LevelForThreads(m_threads);
    documentOptions.date = options.date;
    if (Error failed = document.Open(fd, documentOptions); failed.Failed()) {
        m_error = std::move(failed);
        return End::Failed;
    }

    if (m_threads == 1)
        return WriteInline(document, pages, draw, progress);

    Admission gate;
    std::atomic<bool> cancel{false};
    const int window = kWindowPerThread * m_threads;
    const int batch = std::max(window / 2, 1);
    Error result;
    std::exception_ptr exception;
    // The pipeline writes the document on a thread of its own; this thread only reports.
    // Whether each sheet is kept: set by the worker that drew it, read by the writing thread
    // once the pipeline handed that sheet over.
    std::vector<char> kept(pages.size(), 1);
    std::thread runner([&] {
        CSheetPipeline::Options pipeline;
        pipeline.keep = [&](int sheet) {
            const bool keep = kept[static_cast<std::size_t>(sheet)] != 0;
            m_leftOut += keep ? 0 : 1;
            return keep;
        };
        pipeline.threads = m_threads;
        pipeline.inFlight = window;
        pipeline.cancel = &cancel;
        try {
            result = CSheetPipeline::Run(
                document, m_device, m_fonts, count,
                [&](int sheet, CPdfSurface& surface) {
                    if (sheet >= gate.admitted.load() && !gate.cancelled.load()) {
                        std::unique_lock lock(gate.mutex);
                        gate.workersAsleep.fetch_add(1);
                        gate.workers.wait(lock, [&] {
                            return sheet < gate.admitted.load() || gate.cancelled.load();
                        });
                        gate.workersAsleep.fetch_sub(1);
                    }
                    if (gate.cancelled.load())
                        return false;
                    kept[static_cast<std::size_t>(sheet)] =
                        draw(pages[static_cast<std::size_t>(sheet)], surface) ? 1 : 0;
                    if (gate.drawn.fetch_add(1) + 1 == gate.wakeAt.load()) {
                        const std::lock_guard lock(gate.mutex);
                        gate.caller.notify_one();
                    }
                    return true;
                },
                pipeline);
        } catch (...) {
            exception = std::current_exception();
        }
        {
            const std::lock_guard lock(gate.mutex);
            gate.done.store(true);
            // A worker that failed leaves the others nothing to wait for.
            gate.cancelled.store(true);
        }
        gate.workers.notify_all();
        gate.caller.notify_all();
    });

    bool userCancelled = false;
    while (!gate.done.load()) {
        const int admitted = gate.admitted.load();
        const int room = std::min(count, gate.drawn.load() + window) - admitted;
        if (room > 0) {
            // Admit what the window has room for, reporting before each sheet, without
            // sleeping in between.
            bool go = true;
            for (int next = admitted; go && next < admitted + room; ++next) {
                go = !progress || progress(next);
                if (!go)
                    break;
                gate.admitted.store(next + 1);
                if (gate.workersAsleep.load() > 0) {
                    const std::lock_guard lock(gate.mutex);
                    gate.workers.notify_all();
                }
            }
            if (!go) {
                userCancelled = true;
                break;
            }
            continue;
        }
        // Sleep until half a window is free (or the pipeline returned), reporting on a
        // timer so that Cancel stays live while a slow sheet is drawn.
        const bool all = admitted == count;
        std::unique_lock lock(gate.mutex);
        gate.wakeAt.store(all ? -1 : admitted - window + batch);
        const bool woken = gate.caller.wait_for(lock, kProgressPoll, [&] {
            return gate.done.load() || (!all && gate.drawn.load() >= gate.wakeAt.load());
        });
        gate.wakeAt.store(-1);
        if (woken)
            continue;
        const int report = gate.drawn.load();
        lock.unlock();
        if (progress && !progress(report)) {
            userCancelled = true;
            break;
        }
    }
    if (userCancelled) {
        {
            const std::lock_guard lock(gate.mutex);
            gate.cancelled.store(true);
        }
        cancel.store(true);
        gate.workers.notify_all();
    }
    runner.join();
    if (exception) {
        document.Abandon();
        std::rethrow_exception(exception);
    }
    if (userCancelled || result.Failed()) {
        document.Abandon();
        if (userCancelled)
            return End::Cancelled;
        m_error = result.errNo == ECANCELED ? Error{{}, EIO} : result;
        return End::Failed;
    }
    return Close(document);
}
