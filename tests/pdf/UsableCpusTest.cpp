// SPDX-License-Identifier: GPL-3.0-or-later
// The CPUs a job may use: its affinity mask, and the CPU quota of its control group read
// from a made-up hierarchy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sched.h>
#include <thread>

#include "PdfTestSupport.h"
#include "pdf/SheetPipeline.h"
#include "pdf/UsableCpus.h"

using namespace pdftest;

namespace {

// Checks how many CPUs a job is told it may use, from two sources. The quota cases each build a
// small control group tree in a temporary directory and pass its root to CpuQuotaLimit with the
// group membership text, so the machine's own groups play no part. The affinity test instead
// narrows the mask of a real thread and compares UsableCpus and the pipeline's default thread
// count with it.
struct QuotaCase {
    const char* name;
    // Files under the hierarchy's root, as path and content.
    std::vector<std::pair<std::string, std::string>> files;
    // In the format of /proc/self/cgroup: hierarchy id, controllers and group path, separated by
    // colons.
    std::string selfCgroup;
    // The expected limit, where 0 means that no quota applies.
    int cpus;
};

class CpuQuota : public testing::TestWithParam<QuotaCase> {};

TEST_P(CpuQuota, IsReadFromTheGroupAndItsParents) {
    const QuotaCase& c = GetParam();
    TempDir dir;
    for (const auto& [path, content] : c.files) {
        const std::filesystem::path file = dir.Path() + "/" + path;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the content is in the file
        // before the quota is read.
        std::ofstream(file) << content;
    }
    EXPECT_EQ(CpuQuotaLimit(dir.Path(), c.selfCgroup), c.cpus);
}

// The limit is quota divided by period, rounded up: 150000 / 100000 gives 2, and 50000 / 100000
// gives 1. The tightest level from the group to the root wins, so 8 at the parent and 3 in the
// child give 3. "max", -1, junk and absent files all give 0, as does a group path that climbs out
// with "..", even though the root there has a quota.
INSTANTIATE_TEST_SUITE_P(
    Cases, CpuQuota,
    testing::Values(
        QuotaCase{"V2None", {{"cpu.max", "max 100000\n"}}, "0::/\n", 0},
        QuotaCase{"V2RoundsUp", {{"cpu.max", "150000 100000\n"}}, "0::/\n", 2},
        QuotaCase{"V2ParentLimits",
                  {{"a/cpu.max", "200000 100000\n"}, {"a/b/cpu.max", "max 100000\n"}},
                  "0::/a/b\n",
                  2},
        QuotaCase{"V2TightestLevel",
                  {{"a/cpu.max", "800000 100000\n"}, {"a/b/cpu.max", "300000 100000\n"}},
                  "0::/a/b\n",
                  3},
        QuotaCase{"V2NoFiles", {}, "0::/a/b\n", 0},
        QuotaCase{"V2Junk", {{"cpu.max", "lots\n"}}, "0::/\n", 0},
        QuotaCase{"V2NoWayOut", {{"cpu.max", "100000 100000\n"}}, "0::/../../etc\n", 0},
        QuotaCase{"V1Joined",
                  {{"cpu,cpuacct/cpu.cfs_quota_us", "400000\n"},
                   {"cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
                  "4:cpu,cpuacct:/\n3:memory:/x\n",
                  4},
        QuotaCase{"V1Unlimited",
                  {{"cpu/cpu.cfs_quota_us", "-1\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}},
                  "1:cpu:/\n",
                  0},
        QuotaCase{
            "V1Group",
            {{"cpu/job/cpu.cfs_quota_us", "50000\n"}, {"cpu/job/cpu.cfs_period_us", "100000\n"}},
            "2:cpuacct:/\n1:cpu:/job\n",
            1},
        QuotaCase{
            "OtherControllersOnly",
            {{"memory/cpu.cfs_quota_us", "100000\n"}, {"memory/cpu.cfs_period_us", "100000\n"}},
            "3:memory:/\n",
            0}),
    [](const testing::TestParamInfo<QuotaCase>& info) { return info.param.name; });

// A thread limited to two of the CPUs it may use gets two drawing threads by default,
// as `taskset -c 0,1` gives a whole job.
TEST(UsableCpus, FollowTheAffinityMask) {
    const int all = UsableCpus();
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (CPU_COUNT(&allowed) < 2)
        GTEST_SKIP() << "fewer than two CPUs";
    // Stays 0 if the mask cannot be set, which the check after the join turns into a failure.
    int limited = 0;
    int pipeline = 0;
    // The mask is changed on a thread of its own and ends with it, so the test's main thread keeps
    // all its CPUs.
    std::thread([&] {
        cpu_set_t two;
        CPU_ZERO(&two);
        // Picks the first two allowed CPUs rather than 0 and 1, which may be outside the mask:
        // with 4 to 7 allowed it takes 4 and 5.
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &two);
                ++taken;
            }
        }
        if (sched_setaffinity(0, sizeof two, &two) != 0)
            return;
        limited = UsableCpus();
        // Has to run on the limited thread, as 0 asks for the default count.
        pipeline = CSheetPipeline::Threads(0);
    }).join();
    ASSERT_NE(limited, 0) << "sched_setaffinity failed";
    // A quota can already hold the total to 1, and then narrowing the mask to two changes nothing.
    EXPECT_EQ(limited, std::min(all, 2));
    EXPECT_EQ(pipeline, limited);
    EXPECT_EQ(CSheetPipeline::Threads(5), 5);
}

} // namespace
