// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "run/PageSpans.h"
#include "run/PrintQueues.h"

class IJobProgress;

// Where a job goes.
struct JobDestination {
    enum class Kind { Pdf, Cups };
    Kind kind = Kind::Pdf;
    std::string path;  // the PDF file (Pdf), the system's bytes
    std::string queue; // the CUPS queue (Cups)
    // The shared printer was chosen in the dialog or is the current printer: its layout,
    // copies and sides hold.
    bool shared = false;
    PageSpans pages;
};

// What a job started in the window asks of the window: the print dialog and the
// printer it edits, a file name, a progress dialog, each over the window the front end
// knows. A run without a window has none.
class IJobFrontEnd {
public:
    enum class Choice { Chosen, Cancelled, NoPrinter };

    virtual ~IJobFrontEnd() = default;
    // The destination of a job of the window: the print dialog unless direct, then the
    // shared printer's queue, its "Print to File" name, or a PDF file name asked for.
    virtual Choice ChooseDestination(bool direct, JobDestination& dest) = 0;
    // The progress dialog of a job of the window.
    virtual std::unique_ptr<IJobProgress> MakeProgress() = 0;
    // The shared printer's copies, sides and paper for a job on queue, where they differ
    // from what the queue does anyway and the command line left them open.
    virtual void AddSharedChoices(const std::string& queue, IPrintQueues& queues,
                                  CupsJobOptions& job) = 0;
};
