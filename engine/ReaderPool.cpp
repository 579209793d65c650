// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ReaderPool.h"

#include <algorithm>
#include <atomic>
#include <sys/resource.h>

namespace {

// Readers idle in every pool of the process.
std::atomic<int> g_kept{0};

} // namespace

int CReaderPool::Limit() {
    // Worked out once, at the first call; a later change of the process limit is not noticed. 1024
    // descriptors give 64, 256 give 32, and fewer than 8 give 0, so that no reader is kept.
    static const int limit = [] {
        rlimit files{};
        if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
            return 64;
        return static_cast<int>(std::min<rlim_t>(files.rlim_cur / 8, 64));
    }();
    return limit;
}

std::unique_ptr<CTextReader> CReaderPool::Take() {
    const std::lock_guard lock(m_mutex);
    if (m_idle.empty())
        return nullptr;
    std::unique_ptr<CTextReader> reader = std::move(m_idle.back());
    m_idle.pop_back();
    g_kept.fetch_sub(1, std::memory_order_relaxed);
    return reader;
}

void CReaderPool::Give(std::unique_ptr<CTextReader> reader) {
    if (!reader || !reader->IsOpen())
        return;
    // Counting before comparing keeps two threads from both taking the last place. With a limit of
    // 64, the thread that finds 63 stays and the one that finds 64 takes its count back.
    if (g_kept.fetch_add(1, std::memory_order_relaxed) >= Limit()) {
        g_kept.fetch_sub(1, std::memory_order_relaxed);
        return; // closed as it goes
    }
    const std::lock_guard lock(m_mutex);
    m_idle.push_back(std::move(reader));
}

void CReaderPool::Clear() {
    std::vector<std::unique_ptr<CTextReader>> idle;
    {
        const std::lock_guard lock(m_mutex);
        // The readers are swapped out under the lock but destroyed after it is released, so
        // closing files holds up no other thread.
        idle.swap(m_idle);
    }
    g_kept.fetch_sub(static_cast<int>(idle.size()), std::memory_order_relaxed);
}
