// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/Error.h"
#include "run/PrintQueues.h"

// A paper of a destination, in millimetres, with its printable area's margins.
struct CupsMedia {
    std::string name;
    double widthMm = 0;
    double heightMm = 0;
    double leftMm = 0;
    double topMm = 0;
    double rightMm = 0;
    double bottomMm = 0;
};

// A CUPS destination, looked up and driven through libcups. Its messages are the print
// path's words (text/Text), in the user's language.
class CCupsQueue {
public:
    explicit CCupsQueue(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }

    // The queue exists and accepts jobs; otherwise the error says why. A stopped queue
    // accepts jobs (they wait in it, as with lp): warning says so.
    Error Check(std::string* warning = nullptr) const;

    // A default option of the destination, lpoptions included, else the scheduler's
    // NAME-default (empty when it has neither).
    std::string DefaultOption(const char* name) const;

    // The paper named (empty: the destination's default) with its margins, or the error
    // when the destination does not know it.
    Error Media(const std::string& name, CupsMedia& media) const;

    // Sends a PDF file; job is the new job's id, or 0 with the error.
    Error Submit(const std::string& pdfPath, const CupsJobOptions& options, int& job) const;

    // Follows a job until it ends, or until limit passes (no limit when it is zero): never
    // cancels it. message says how it ended when it did not complete.
    CupsJobEnd Follow(int job, std::chrono::milliseconds limit, std::string& message) const;

    // Cancels a job; errors are ignored (the job may be gone already).
    void Cancel(int job) const;

private:
    std::string m_name;
};

// The destination a print without -d goes to, as lp finds it: $LPDEST, else $PRINTER,
// else the default of lpoptions or the scheduler. queue is empty when there is none; the
// error then names the variable when one names a queue that does not exist.
Error DefaultQueue(std::string& queue);
