// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/PageCount.h"

// The pages of a job's files counted one file after another on a thread of its own. The
// owner takes what was counted from the counts (CPageCount::Deliver); Stop, or the
// destructor, ends the thread before the counts or their files may go.
class CBackgroundCount {
public:
    // Called on the counting thread after each step of a count, with the bytes counted of
    // all files so far and whether Stop was asked for.
    using Step = std::function<void(std::uint64_t done, const std::atomic<bool>& stopping)>;

    CBackgroundCount(std::vector<std::unique_ptr<CPageCount>> counts, Step step);
    ~CBackgroundCount() { Stop(); }
    CBackgroundCount(const CBackgroundCount&) = delete;
    CBackgroundCount& operator=(const CBackgroundCount&) = delete;

    // Cancels at the next step and waits for the thread; the counts stay.
    void Stop();
    // Every file is counted (or the counting stopped) and the thread has ended.
    bool Finished();
    // Waits for the next step, or the end, for at most ms milliseconds.
    void WaitForStep(int ms);

    const std::vector<std::unique_ptr<CPageCount>>& Counts() const { return m_counts; }
    // The counts whose files the thread has begun (or ended), from the first.
    std::size_t Begun() const { return m_begun.load(); }
    std::uint64_t Done() const;
    std::uint64_t Total() const { return m_total; }

private:
    void Work();

    std::vector<std::unique_ptr<CPageCount>> m_counts;
    Step m_step;
    std::uint64_t m_total = 0;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{false};
    std::atomic<std::size_t> m_begun{0};
    std::mutex m_mutex;
    std::condition_variable m_stepped;
    std::uint64_t m_steps = 0; // under m_mutex
    std::thread m_thread;      // last: it starts once the rest is ready
};
