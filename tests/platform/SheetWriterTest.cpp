// SPDX-License-Identifier: GPL-3.0-or-later
// Which thread draws a job's sheets, and what the calling thread is told before each.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "pdf/PdfFontTable.h"
#include "pdf/PdfSurface.h"
#include "run/SheetWriter.h"

namespace {

struct Drawn {
    std::set<std::thread::id> threads;
    std::vector<int> reported;
};

// slow: a sheet that takes a quarter of a second, long enough for the calling thread to
// report on its timer while the others wait behind it; -1 for none.
Drawn WriteSheets(int threads, int sheets, int slow = -1) {
    const PdfDevice device = PdfDevice::A4(true);
    CSheetWriter writer(device, std::make_shared<CPdfFontTable>(device.dpi));
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    std::vector<int> pages;
    for (int page = 1; page <= sheets; ++page)
        pages.push_back(page);
    CSheetWriter::Options options;
    options.threads = threads;
    Drawn drawn;
    std::mutex mutex;
    const CSheetWriter::End end = writer.Write(
        fileno(file), pages, options,
        [&](int page, CPdfSurface& surface) {
            if (page == slow + 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            surface.FillRect(Rect{0, 0, 100 * page, 100}, 0, 0, 0);
            const std::lock_guard lock(mutex);
            drawn.threads.insert(std::this_thread::get_id());
            return true;
        },
        [&](int written) {
            drawn.reported.push_back(written);
            return true;
        });
    EXPECT_EQ(end, CSheetWriter::End::Written);
    std::fclose(file);
    return drawn;
}

// A job on one thread crosses no thread: --threads 1, and a one-sheet job whatever the
// machine has.
TEST(SheetWriter, OneThreadDrawsOnTheCallingThread) {
    for (const auto& [threads, sheets] : {std::pair{1, 12}, std::pair{0, 1}}) {
        SCOPED_TRACE(testing::Message() << threads << " threads, " << sheets << " sheets");
        const Drawn drawn = WriteSheets(threads, sheets);
        EXPECT_EQ(drawn.threads, std::set{std::this_thread::get_id()});
        std::vector<int> each(static_cast<std::size_t>(sheets));
        for (int i = 0; i < sheets; ++i)
            each[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(drawn.reported, each);
    }
}

// On several threads the calling thread only reports: before each sheet, in order, as one
// thread would (reports of a slow sheet aside, which repeat a count already given).
TEST(SheetWriter, SeveralThreadsReportBeforeEverySheet) {
    const int sheets = 300;
    for (const int slow : {-1, 2, 200}) {
        SCOPED_TRACE(slow);
        const Drawn drawn = WriteSheets(4, sheets, slow);
        EXPECT_EQ(drawn.threads.count(std::this_thread::get_id()), 0u);
        int next = 0;
        for (const int reported : drawn.reported) {
            ASSERT_LE(reported, next);
            if (reported == next)
                ++next;
        }
        EXPECT_EQ(next, sheets);
    }
}

} // namespace
