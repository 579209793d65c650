// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "engine/PrintFile.h"
#include "tests/job/JobFixture.h"

namespace {

// The clock moves on a second each time it is read, and drawing takes a while: every band
// of every file of one job still shows the one time the job began at, and the next job
// shows a later one.
TEST_F(JobTest, EveryBandOfAJobShowsTheTimeTheJobBegan) {
    const char* tz = std::getenv("TZ");
    const std::optional<std::string> oldTz = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "UTC", 1);
    tzset();
    std::time_t now = 1700000000; // 22:13:20 UTC
    CPrintFile::SetClock([&now] { return now++; });

    doc.m_footerOptions = HF_TIME_PRINTED;
    dc.caps().vertRes = dc.caps().physicalHeight = 200; // room for the band and 9 rows
    Add("a.txt", 12);
    Add("b.txt", 12);
    const auto printedTimes = [&] {
        std::set<std::string> times;
        EXPECT_TRUE(Begin());
        EXPECT_EQ(info.m_nMaxPage, 4);
        for (int page = 1; PrintPage(page); ++page) {
            for (const RecordingSurface::Call& call : dc.CallsOf(RecordingSurface::Kind::DrawText))
                times.insert(call.text);
            dc.ClearCalls();
        }
        job.OnEndPrinting();
        return times;
    };
    EXPECT_EQ(printedTimes(), (std::set<std::string>{"Printed: 22:13:20"}));
    EXPECT_EQ(printedTimes(), (std::set<std::string>{"Printed: 22:13:21"}));

    CPrintFile::SetClock({});
    if (oldTz)
        setenv("TZ", oldTz->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
