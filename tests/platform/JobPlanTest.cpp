// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <stdexcept>

#include "job/PrintInfo.h"
#include "run/JobPlan.h"
#include "tests/platform/JobDriverFixture.h"
#include "tests/support/RecordingSurface.h"

namespace {

struct Release {
    bool released = false;
    bool planHeld = false; // the job still held files taken for printing
};

// Notes when it goes and whether the job's plan was still held then.
class WatchedSurface : public RecordingSurface {
public:
    WatchedSurface(const CPrintJob& job, Release& release) : m_job(job), m_release(release) {}
    ~WatchedSurface() override {
        m_release.released = true;
        m_release.planHeld = !m_job.m_jobFiles.empty();
    }

private:
    const CPrintJob& m_job;
    Release& m_release;
};

} // namespace

// Every way out of a plan's scope, a throw included, ends the plan before its surface goes;
// End ends it at once and keeps the surface.
TEST_F(JobDriverTest, PlanEndsBeforeItsSurfaceIsReleased) {
    AddFile("a.txt", "text\n");
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "thrown out" : "left");
        Release release;
        try {
            CJobPlan<WatchedSurface> plan(m_job, std::make_unique<WatchedSurface>(m_job, release));
            CPrintInfo info;
            ASSERT_TRUE(m_job.OnBeginPrinting(plan.GetSurface(), info));
            ASSERT_EQ(m_job.m_jobFiles.size(), 1u);
            if (throws)
                throw std::runtime_error("drawing failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(release.released);
        EXPECT_FALSE(release.planHeld);
        EXPECT_EQ(m_job.m_jobFiles.size(), 0u);
    }

    Release release;
    CJobPlan<WatchedSurface> plan(m_job, std::make_unique<WatchedSurface>(m_job, release));
    CPrintInfo info;
    ASSERT_TRUE(m_job.OnBeginPrinting(plan.GetSurface(), info));
    plan.End();
    EXPECT_EQ(m_job.m_jobFiles.size(), 0u);
    EXPECT_FALSE(release.released);
}
