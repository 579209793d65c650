// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// How many CPUs this process may use at once: those its affinity mask allows, never more
// than its control group's CPU quota (rounded up), at least one. A job started under
// `taskset -c 0,1` or in a container limited to two CPUs gets two drawing threads, not
// one per core of the machine.
int UsableCpus();

// The CPUs a control group quota allows (rounded up), or 0 when there is none. cgroupRoot
// is where the hierarchies are mounted (/sys/fs/cgroup); selfCgroup the text of
// /proc/self/cgroup. The v2 file cpu.max and the v1 files cpu.cfs_quota_us and
// cpu.cfs_period_us are read for the group and each of its parents; the tightest counts.
int CpuQuotaLimit(const std::string& cgroupRoot, std::string_view selfCgroup);
