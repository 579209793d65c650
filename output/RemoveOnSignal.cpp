// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/RemoveOnSignal.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

#include <pthread.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 5> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
constexpr int kSlots = 256;

// Read by the handler: each slot holds a path of its own allocation or null. Slots change
// only with the signals blocked, so the handler never sees one half-written.
std::atomic<char*> g_paths[kSlots];
std::atomic<int> g_order[kSlots]; // when each slot was filled, to remove newest first
int g_next = 1;
struct sigaction g_previous[kSignals.size()];
bool g_ignored[kSignals.size()];
std::mutex g_mutex;
bool g_installed = false;

// Recorded before main runs, so a guard set up later still knows what the user asked for.
const bool g_recorded = [] {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction current {};
        ::sigaction(kSignals[i], nullptr, &current);
        g_ignored[i] = current.sa_handler == SIG_IGN;
    }
    return true;
}();

void RemoveAndResignal(int signal) {
    for (;;) {
        int newest = -1;
        for (int i = 0; i < kSlots; ++i) {
            if (g_paths[i].load() && (newest < 0 || g_order[i] > g_order[newest]))
                newest = i;
        }
        if (newest < 0)
            break;
        char* path = g_paths[newest].exchange(nullptr);
        if (path && ::unlink(path) != 0)
            ::rmdir(path);
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] == signal)
            ::sigaction(signal, &g_previous[i], nullptr);
    }
    ::raise(signal);
}

class BlockSignals {
public:
    BlockSignals() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kSignals)
            sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
    }
    ~BlockSignals() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }

private:
    sigset_t m_old;
};

void InstallOnce() {
    if (g_installed)
        return;
    g_installed = true;
    struct sigaction action {};
    action.sa_handler = RemoveAndResignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (!g_ignored[i])
            ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
}

} // namespace

CRemoveOnSignal::CRemoveOnSignal(const std::string& path) {
    if (path.empty() || !g_recorded)
        return;
    const std::lock_guard lock(g_mutex);
    const BlockSignals blocked;
    for (int i = 0; i < kSlots; ++i) {
        if (!g_paths[i].load()) {
            g_order[i] = g_next++;
            g_paths[i] = ::strdup(path.c_str());
            m_slot = g_paths[i].load() ? i : -1;
            break;
        }
    }
    InstallOnce();
}

CRemoveOnSignal::~CRemoveOnSignal() {
    if (m_slot < 0)
        return;
    const std::lock_guard lock(g_mutex);
    const BlockSignals blocked;
    ::free(g_paths[m_slot].exchange(nullptr));
}
