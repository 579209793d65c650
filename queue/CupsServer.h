// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "interfaces/Error.h"

// How long a run waits for the scheduler: to connect, and for the answer to a request.
constexpr int kCupsConnectMs = 5000;
constexpr double kCupsAnswerSeconds = 10;

// Whether the scheduler answers at all, within a bounded wait, before the run asks it
// anything through libcups' own connection (which waits for a server that accepted but
// does not answer for most of a minute). The error says which it is: no socket, nothing
// listening, another reason the connection failed, or no answer in time.
Error ReachScheduler();
