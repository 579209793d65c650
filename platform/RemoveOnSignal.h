#pragma once

#include <QByteArray>
#include <QString>

// While it lives, a file that an interrupted run must not leave behind (a half-written
// temporary PDF) is removed when SIGINT, SIGTERM or SIGHUP ends the process; the signal
// then takes its previous course. One file at a time: a second guard while one is active
// guards nothing.
class CRemoveOnSignal {
public:
    explicit CRemoveOnSignal(const QString& path);
    ~CRemoveOnSignal();
    CRemoveOnSignal(const CRemoveOnSignal&) = delete;
    CRemoveOnSignal& operator=(const CRemoveOnSignal&) = delete;

    bool IsActive() const { return m_active; }

private:
    bool m_active = false;
};
