// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/SheetPipeline.h"

#include <algorithm>
#include <atomic>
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

// What the workers and the writer share. The counters and the slots' sheet numbers are
// atomic, so a sheet is claimed, handed over and written without a lock; the mutex is taken
// only to sleep, to wake a sleeper, and to record a failure. Whoever sleeps says so first,
// under the mutex, and whoever changes what it waits for takes the mutex to wake it only
// when someone said so (both sides use sequentially consistent atomics, so one of them
// sees the other).
struct Slot {
    std::atomic<int> sheet{-1}; // the sheet whose page is here, set once it is
    std::optional<PdfFinishedPage> page;
};

struct Shared {
    explicit Shared(int size) : slots(static_cast<std::size_t>(size)) {}

    // Apart, on lines of their own: every worker claims through next, the writer alone
    // moves written.
    alignas(64) std::atomic<int> next{0};    // the next sheet to claim
    alignas(64) std::atomic<int> written{0}; // sheets added to the document
    std::atomic<bool> stop{false};
    std::atomic<int> workersAsleep{0};
    std::atomic<bool> writerAsleep{false};
    std::mutex mutex;
    std::condition_variable workers; // room in the window, or stop
    std::condition_variable writer;  // the next page is ready, or stop
    int error = 0;                   // under mutex
    std::exception_ptr exception;    // under mutex
    std::vector<Slot> slots;         // sheet % size
};

// Claims the next sheet once the window has room for it; -1 when there is none left or the
// job stopped.
int Claim(Shared& shared, int sheetCount, int inFlight) {
    int sheet = shared.next.load();
    for (;;) {
        if (sheet >= sheetCount || shared.stop.load())
            return -1;
        if (sheet >= shared.written.load() + inFlight) {
            std::unique_lock lock(shared.mutex);
            shared.workersAsleep.fetch_add(1);
            shared.workers.wait(lock, [&] {
                sheet = shared.next.load();
                return shared.stop.load() || sheet >= sheetCount ||
                       sheet < shared.written.load() + inFlight;
            });
            shared.workersAsleep.fetch_sub(1);
            continue;
        }
        if (shared.next.compare_exchange_weak(sheet, sheet + 1))
            return sheet;
    }
}

} // namespace

Error CSheetPipeline::Run(CPdfDocument& doc, const PdfDevice& device,
                          const std::shared_ptr<CPdfFontTable>& fonts, int sheetCount,
                          const DrawSheet& draw, const Options& options) {
    if (!doc.IsOpen())
        return Error{{}, EBADF};
    const int threads = std::min(Threads(options.threads), std::max(sheetCount, 1));
    if (threads <= 1)
        return RunInline(doc, device, fonts, sheetCount, draw, options);

    const int inFlight = options.inFlight > 0 ? std::max(options.inFlight, threads) : 2 * threads;
    Shared shared(inFlight);

    const auto fail = [&shared](int error, std::exception_ptr exception = nullptr) {
        {
            const std::lock_guard lock(shared.mutex);
            if (!shared.stop.load())
                shared.error = error;
            if (exception && !shared.exception)
                shared.exception = std::move(exception);
            shared.stop.store(true);
        }
        shared.workers.notify_all();
        shared.writer.notify_all();
    };

    const auto work = [&]() {
        CPdfSurface surface(device, fonts);
        CDeflater deflater(doc.DeflateLevel());
        for (;;) {
            const int sheet = Claim(shared, sheetCount, inFlight);
            if (sheet < 0)
                return;
            bool drawn = false;
            std::optional<PdfFinishedPage> page;
            try {
                drawn = !Cancelled(options.cancel) && draw(sheet, surface);
                if (drawn)
                    page = surface.Finish(deflater);
            } catch (...) {
                fail(ECANCELED, std::current_exception());
                return;
            }
            if (!drawn) {
                fail(ECANCELED);
                return;
            }
            // The slot's last page was taken before the window let this sheet be claimed.
            Slot& slot = shared.slots[static_cast<std::size_t>(sheet % inFlight)];
            slot.page = std::move(page);
            slot.sheet.store(sheet);
            if (shared.writerAsleep.load()) {
                const std::lock_guard lock(shared.mutex);
                shared.writer.notify_one();
            }
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(work);

    for (int sheet = 0; sheet < sheetCount && !shared.stop.load(); ++sheet) {
        Slot& slot = shared.slots[static_cast<std::size_t>(sheet % inFlight)];
        if (slot.sheet.load() != sheet) {
            std::unique_lock lock(shared.mutex);
            shared.writerAsleep.store(true);
            shared.writer.wait(lock,
                               [&] { return shared.stop.load() || slot.sheet.load() == sheet; });
            shared.writerAsleep.store(false);
            if (shared.stop.load())
                break;
        }
        PdfFinishedPage page = std::move(*slot.page);
        slot.page.reset();
        const bool added = !Cancelled(options.cancel) &&
                           ((options.keep && !options.keep(sheet)) || doc.AddPage(page));
        if (!added) {
            const int failed = doc.Failure().errNo;
            fail(Cancelled(options.cancel) ? ECANCELED : (failed != 0 ? failed : EIO));
            break;
        }
        shared.written.store(sheet + 1);
        if (options.written)
            options.written->store(sheet + 1, std::memory_order_relaxed);
        // One slot came free: a sleeping worker can claim the sheet it makes room for.
        if (shared.workersAsleep.load() > 0) {
            const std::lock_guard lock(shared.mutex);
            shared.workers.notify_one();
        }
    }
    // Every sheet is written or the job stopped: whoever still sleeps has nothing to claim.
    {
        const std::lock_guard lock(shared.mutex);
        shared.workers.notify_all();
    }
    for (std::thread& thread : pool)
        thread.join();
    if (shared.exception)
        std::rethrow_exception(shared.exception);
    return Error{{}, shared.error};
}
