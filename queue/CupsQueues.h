// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/PrintQueues.h"

// The queues of CUPS, through libcups.
class CCupsQueues final : public IPrintQueues {
public:
    // Can succeed and leave queue empty, when the scheduler has no queues; test queue before using
    // it in the calls below.
    Error DefaultQueue(std::string& queue) override;
    Error Check(const std::string& queue, std::string* warning) override;
    LayoutChoice Layout(const std::string& queue, const std::string& media, const JobPaper& standIn,
                        bool landscape) override;
    std::string DefaultOption(const std::string& queue, const char* name) override;
    // The id it puts in job is what Follow takes, together with the same queue name.
    Error Submit(const std::string& queue, const std::string& pdfPath,
                 const CupsJobOptions& options, int& job) override;
    CupsJobEnd Follow(const std::string& queue, int job, std::chrono::milliseconds limit,
                      std::string& message) override;
};
