// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// While it lives, a file or an empty folder that an interrupted run must not leave behind
// (a half-written PDF, a copy of standard input) is removed when SIGINT, SIGTERM, SIGHUP,
// SIGQUIT or SIGPIPE ends the process; the signal then takes its previous course. A signal
// that was ignored when the program started stays ignored (nohup keeps working). Any number
// of guards may live at once; the newest path is removed first, so a file goes before the
// folder holding it.
class CRemoveOnSignal {
public:
    explicit CRemoveOnSignal(const std::string& path);
    ~CRemoveOnSignal();
    CRemoveOnSignal(const CRemoveOnSignal&) = delete;
    CRemoveOnSignal& operator=(const CRemoveOnSignal&) = delete;

    bool IsActive() const { return m_slot >= 0; }

private:
    int m_slot = -1;
};
