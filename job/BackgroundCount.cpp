// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/BackgroundCount.h"

#include <chrono>
#include <utility>

// Runs the page counts one after another on a single worker thread, which starts once the total is
// summed. After each step the worker raises a counter under the mutex, wakes waiters and reports
// the bytes done so far. Other threads can poll Done, wait for a step, or cancel and join.
CBackgroundCount::CBackgroundCount(std::vector<std::unique_ptr<CPageCount>> counts, Step step)
    : m_counts(std::move(counts)), m_step(std::move(step)) {
    for (const auto& count : m_counts)
        m_total += count->Size();
    m_thread = std::thread([this] { Work(); });
}

void CBackgroundCount::Work() {
    std::uint64_t before = 0; // bytes of the files counted already
    for (std::size_t i = 0; i < m_counts.size() && !m_cancel.load(); ++i) {
        CPageCount& count = *m_counts[i];
        // Set before Run, so that Done includes the file in progress.
        m_begun = i + 1;
        count.Run(m_cancel, [&] {
            {
                const std::lock_guard lock(m_mutex);
                ++m_steps;
            }
            m_stepped.notify_all();
            // Called on the worker thread with the mutex released. With a first file of 100 bytes
            // and 20 done in the second, it receives 120.
            if (m_step)
                m_step(before + count.Done(), m_cancel);
        });
        before += count.Size();
    }
    {
        const std::lock_guard lock(m_mutex);
        // Also reached after a cancel, so finished means the worker has ended, not that every file
        // was counted.
        m_finished = true;
        ++m_steps;
    }
    m_stepped.notify_all();
}

// Must not be called from the step callback, since that would make the worker join itself.
void CBackgroundCount::Stop() {
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

bool CBackgroundCount::Finished() {
    if (!m_finished.load())
        return false;
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void CBackgroundCount::WaitForStep(int ms) {
    std::unique_lock lock(m_mutex);
    // Steps made before this call do not end the wait; only a later step, the finish or the
    // timeout does.
    const std::uint64_t seen = m_steps;
    m_stepped.wait_for(lock, std::chrono::milliseconds(ms),
                       [&] { return m_steps != seen || m_finished.load(); });
}

std::uint64_t CBackgroundCount::Done() const {
    std::uint64_t done = 0;
    const std::size_t begun = m_begun.load();
    for (std::size_t i = 0; i < begun && i < m_counts.size(); ++i)
        done += m_counts[i]->Counted() ? m_counts[i]->Size() : m_counts[i]->Done();
    return done;
}
