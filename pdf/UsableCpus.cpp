// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/UsableCpus.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// A file that cannot be opened gives an empty string. ParseWhole then refuses it, so a missing
// quota file counts as no limit instead of an error.
std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return {};
    std::string text;
    // With NUL as the delimiter, getline takes the whole text, newlines included; the cgroup list
    // can have several lines and all of them are needed.
    std::getline(in, text, '\0');
    return text;
}

// The first whole number of text after skipping blanks; false for "max" or junk.
bool ParseWhole(std::string_view& text, long long& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // from_chars accepts a minus sign, so a quota of -1 parses here and CpusFor turns it into no
    // limit.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{})
        return false;
    // What is left starts right after the number, so a second call on the same view reads the
    // period that follows the quota in cpu.max.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// CPUs for quota microseconds per period, rounded up; 0 for no limit.
int CpusFor(long long quota, long long period) {
    if (quota <= 0 || period <= 0)
        return 0;
    // A quota of 150000 per 100000 gives (150000 + 99999) / 100000 = 2. The cap keeps the result
    // within int when the quota is huge and the period tiny.
    return static_cast<int>(std::min<long long>((quota + period - 1) / period, 1 << 20));
}

// Tightens limit (0: none yet) to cpus (0: none).
void Tighten(int& limit, int cpus) {
    if (cpus > 0 && (limit == 0 || cpus < limit))
        limit = cpus;
}

// The group's folder and each parent up to the hierarchy's root.
std::vector<std::string> GroupAndParents(const std::string& mount, std::string_view group) {
    std::vector<std::string> folders;
    std::string path(group);
    // A path that climbs with ".." could lead out of the mount, so it gives no folders and
    // therefore no limit.
    if (path.find("..") != std::string::npos)
        return folders;
    // The root group "/" becomes an empty path here, which makes its folder the mount itself.
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    for (;;) {
        // For "/a/b" this adds mount/a/b, then mount/a, then mount; the empty path ends the loop
        // after its folder is in.
        folders.push_back(mount + path);
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos || path.empty())
            break;
        path.resize(slash);
    }
    return folders;
}

int V2Limit(const std::string& folder) {
    // "max 100000" or "200000 100000".
    const std::string text = ReadSmallFile(folder + "/cpu.max");
    std::string_view rest(text);
    long long quota = 0;
    long long period = 0;
    if (!ParseWhole(rest, quota) || !ParseWhole(rest, period))
        return 0;
    return CpusFor(quota, period);
}

int V1Limit(const std::string& folder) {
    const std::string quotaText = ReadSmallFile(folder + "/cpu.cfs_quota_us");
    const std::string periodText = ReadSmallFile(folder + "/cpu.cfs_period_us");
    std::string_view quotaRest(quotaText);
    std::string_view periodRest(periodText);
    long long quota = 0;
    long long period = 0;
    if (!ParseWhole(quotaRest, quota) || !ParseWhole(periodRest, period))
        return 0;
    return CpusFor(quota, period);
}

bool ListsController(std::string_view controllers, std::string_view name) {
    while (!controllers.empty()) {
        const std::size_t comma = controllers.find(',');
        // Whole names are compared, so "cpu" is found in "cpu,cpuacct" but not in "cpuset".
        if (controllers.substr(0, comma) == name)
            return true;
        if (comma == std::string_view::npos)
            break;
        controllers.remove_prefix(comma + 1);
    }
    return false;
}

} // namespace

int CpuQuotaLimit(const std::string& cgroupRoot, std::string_view selfCgroup) {
    int limit = 0;
    std::istringstream lines{std::string(selfCgroup)};
    std::string line;
    // Lines read "id:controllers:path"; v2's is "0::path".
    while (std::getline(lines, line)) {
        const std::size_t first = line.find(':');
        // The path is all that follows the second colon, so colons inside it do no harm.
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string_view controllers =
            std::string_view(line).substr(first + 1, second - first - 1);
        const std::string_view group = std::string_view(line).substr(second + 1);
        if (controllers.empty()) {
            for (const std::string& folder : GroupAndParents(cgroupRoot, group))
                Tighten(limit, V2Limit(folder));
        } else if (ListsController(controllers, "cpu")) {
            // Mounted under the name of its controllers, or under cpu alone.
            for (const std::string& mount :
                 {cgroupRoot + "/" + std::string(controllers), cgroupRoot + "/cpu"}) {
                // Both mounts are tried without checking which exists: a folder that is not there
                // yields 0, which Tighten ignores.
                for (const std::string& folder : GroupAndParents(mount, group))
                    Tighten(limit, V1Limit(folder));
            }
        }
    }
    return limit;
}

int UsableCpus() {
    int cpus = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails when the kernel's mask is larger than cpu_set_t; the count then comes from
    // hardware_concurrency, which may itself be 0, hence the final max.
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        cpus = CPU_COUNT(&set);
    if (cpus <= 0)
        cpus = static_cast<int>(std::thread::hardware_concurrency());
    // The quota is read once per process, on the first call, and later changes to it go unseen;
    // the affinity mask is asked for each time.
    static const int quota = CpuQuotaLimit("/sys/fs/cgroup", ReadSmallFile("/proc/self/cgroup"));
    Tighten(cpus, quota);
    return std::max(cpus, 1);
}
