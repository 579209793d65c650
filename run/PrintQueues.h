// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/Error.h"
#include "paper/LayoutDevice.h"

// Options of a job handed to CUPS. Only what the user chose is set; the rest comes from the
// destination's own options (lpoptions and the queue's defaults), as with lp. The pages are
// already laid out, filtered and ordered by the program, so the queue's own page set, pages
// per sheet and order stay neutral unless -O names them.
struct CupsJobOptions {
    std::string title;
    int copies = 0;              // 0 leaves the destination's
    std::optional<bool> collate; // with copies
    std::string media;           // a media name ("A4"), empty for the destination's
    std::string sides;           // "one-sided", "two-sided-long-edge", ... or empty
    std::vector<std::pair<std::string, std::string>> extra; // -O NAME=VALUE, as given
};

// How the wait for a queued job ended.
enum class CupsJobEnd {
    Completed,
    Failed,   // aborted, cancelled, stopped, or its queue stopped or vanished
    TimedOut, // the wait's limit passed; the job is still queued
};

// The print system's queues as a job on one needs them: CUPS in the program, and nothing
// where only PDF files are written. Every call names its queue.
class IPrintQueues {
public:
    virtual ~IPrintQueues() = default;

    // The destination a print without -d goes to, as lp finds it; empty when there is none.
    virtual Error DefaultQueue(std::string& queue) = 0;
    // The queue exists and accepts jobs; a stopped queue accepts them with a warning.
    virtual Error Check(const std::string& queue, std::string* warning) = 0;
    // What a job on the queue is laid out on: the paper named media (else the queue's
    // default), or the stand-in's figures for standIn when the queue reports none.
    virtual LayoutChoice Layout(const std::string& queue, const std::string& media,
                                const JobPaper& standIn, bool landscape) = 0;
    // A default option of the queue (lpoptions included); empty when it has none.
    virtual std::string DefaultOption(const std::string& queue, const char* name) = 0;
    // Sends a PDF file; job is the new job's id, or 0 with the error.
    virtual Error Submit(const std::string& queue, const std::string& pdfPath,
                         const CupsJobOptions& options, int& job) = 0;
    // Follows a job until it ends or limit passes (no limit when zero); never cancels it.
    virtual CupsJobEnd Follow(const std::string& queue, int job, std::chrono::milliseconds limit,
                              std::string& message) = 0;
};
