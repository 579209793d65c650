/*
 * Keeps one path in static storage and unlinks it from a signal handler, which then restores the
 * earlier action for that signal and raises it again. The constructor fills in the path before
 * installing the handlers, and the destructor puts the old actions back before clearing it. A
 * non-empty path also marks the guard as taken.
 */
#include "platform/RemoveOnSignal.h"

#include <array>
#include <csignal>
#include <cstring>

#include <unistd.h>

#include <QFile>

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler, so plain storage written before the handler is installed.
char g_path[4096];
struct sigaction g_previous[kSignals.size()];

void RemoveAndResignal(int signal) {
    if (g_path[0])
        ::unlink(g_path);
    g_path[0] = '\0';
    // The signal stays blocked while this handler runs, so the one raised below is delivered to
    // the restored action after the return.
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] == signal)
            ::sigaction(signal, &g_previous[i], nullptr);
    }
    ::raise(signal);
}

} // namespace

CRemoveOnSignal::CRemoveOnSignal(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    // At most 4095 encoded bytes fit, which leaves room for the terminator copied below.
    if (g_path[0] || encoded.isEmpty() || encoded.size() >= qsizetype(sizeof g_path))
        return;
    std::memcpy(g_path, encoded.constData(), std::size_t(encoded.size()) + 1);
    struct sigaction action {};
    action.sa_handler = RemoveAndResignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    m_active = true;
}

CRemoveOnSignal::~CRemoveOnSignal() {
    if (!m_active)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_path[0] = '\0';
}
