// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/SheetPipeline.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "pdf/Deflater.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfSurface.h"
#include "pdf/UsableCpus.h"

int CSheetPipeline::Threads(int requested) {
    if (requested > 0)
        return requested;
    return UsableCpus();
}

namespace {

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

Error RunInline(CPdfDocument& doc, const PdfDevice& device,
                const std::shared_ptr<CPdfFontTable>& fonts, int sheetCount,
                const CSheetPipeline::DrawSheet& draw, const CSheetPipeline::Options& options) {
    const std::atomic<bool>* cancel = options.cancel;
    std::atomic<int>* written = options.written;
    CPdfSurface surface(device, fonts);
    CDeflater deflater(doc.DeflateLevel());
    for (int sheet = 0; sheet < sheetCount; ++sheet) {
        if (Cancelled(cancel) || !draw(sheet, surface))
            return Error{{}, ECANCELED};
        PdfFinishedPage page = surface.Finish(deflater);
        if ((!options.keep || options.keep(sheet)) && !doc.AddPage(page))
            return doc.Failure();
        if (written)
            written->store(sheet + 1, std::memory_order_relaxed);
    }
    return Error{};
}

// What the workers and the writer share.
struct Shared {
    std::mutex mutex;
    std::condition_variable workers; // a slot came free, or stop
    std::condition_variable writer;  // a page is ready, or stop
    int next = 0;                    // the next sheet to claim
    int written = 0;                 // sheets added to the document
    bool stop = false;
    int error = 0;
    std::exception_ptr exception;
    std::vector<std::optional<PdfFinishedPage>> slots; // sheet % size
};

} // namespace

Error CSheetPipeline::Run(CPdfDocument& doc, const PdfDevice& device,
                          const std::shared_ptr<CPdfFontTable>& fonts, int sheetCount,
                          const DrawSheet& draw, const Options& options) {
    if (!doc.IsOpen())
        return Error{{}, EBADF};
    const int threads = std::min(Threads(options.threads), std::max(sheetCount, 1));
    if (threads <= 1)
        return RunInline(doc, device, fonts, sheetCount, draw, options);

    Shared shared;
    const int inFlight = options.inFlight > 0 ? std::max(options.inFlight, threads) : 2 * threads;
    shared.slots.resize(static_cast<std::size_t>(inFlight));

    const auto fail = [&shared](int error) {
        // Under the lock.
        if (!shared.stop)
            shared.error = error;
        shared.stop = true;
        shared.workers.notify_all();
        shared.writer.notify_all();
    };

    const auto work = [&]() {
        CPdfSurface surface(device, fonts);
        CDeflater deflater(doc.DeflateLevel());
        std::unique_lock lock(shared.mutex);
        for (;;) {
            shared.workers.wait(lock, [&] {
                return shared.stop || shared.next >= sheetCount ||
                       shared.next < shared.written + inFlight;
            });
            if (shared.stop || shared.next >= sheetCount)
                return;
            const int sheet = shared.next++;
            lock.unlock();
            bool drawn = false;
            std::optional<PdfFinishedPage> page;
            try {
                drawn = !Cancelled(options.cancel) && draw(sheet, surface);
                if (drawn)
                    page = surface.Finish(deflater);
            } catch (...) {
                lock.lock();
                if (!shared.exception)
                    shared.exception = std::current_exception();
                fail(ECANCELED);
                return;
            }
            lock.lock();
            if (!drawn) {
                fail(ECANCELED);
                return;
            }
            shared.slots[static_cast<std::size_t>(sheet % inFlight)] = std::move(page);
            if (sheet == shared.written)
                shared.writer.notify_one();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(work);

    {
        std::unique_lock lock(shared.mutex);
        while (shared.written < sheetCount && !shared.stop) {
            auto& slot = shared.slots[static_cast<std::size_t>(shared.written % inFlight)];
            shared.writer.wait(lock, [&] { return shared.stop || slot.has_value(); });
            if (shared.stop)
                break;
            PdfFinishedPage page = std::move(*slot);
            slot.reset();
            const int sheet = shared.written;
            lock.unlock();
            const bool added = !Cancelled(options.cancel) &&
                               ((options.keep && !options.keep(sheet)) || doc.AddPage(page));
            lock.lock();
            if (!added) {
                const int failed = doc.Failure().errNo;
                fail(Cancelled(options.cancel) ? ECANCELED : (failed != 0 ? failed : EIO));
                break;
            }
            ++shared.written;
            if (options.written)
                options.written->store(shared.written, std::memory_order_relaxed);
            // One slot came free: one worker can go on.
            shared.workers.notify_one();
        }
    }
    for (std::thread& thread : pool)
        thread.join();
    if (shared.exception)
        std::rethrow_exception(shared.exception);
    return Error{{}, shared.error};
}
