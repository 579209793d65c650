// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/CupsQueues.h"

#include "queue/CupsQueue.h"
#include "queue/QueueLayout.h"

// Passes the calls of the print interface on to the code that does the work: a CCupsQueue made
// from the name for that one call, LayoutFor or the free DefaultQueue. It keeps no state, so a job
// is followed by its queue name and id alone.
Error CCupsQueues::DefaultQueue(std::string& queue) {
    // Without the leading :: this would call the method itself.
    return ::DefaultQueue(queue);
}

Error CCupsQueues::Check(const std::string& queue, std::string* warning) {
    return CCupsQueue(queue).Check(warning);
}

LayoutChoice CCupsQueues::Layout(const std::string& queue, const std::string& media,
                                 const JobPaper& standIn, bool landscape) {
    return LayoutFor(queue, media, standIn, landscape);
}

std::string CCupsQueues::DefaultOption(const std::string& queue, const char* name) {
    return CCupsQueue(queue).DefaultOption(name);
}

Error CCupsQueues::Submit(const std::string& queue, const std::string& pdfPath,
                          const CupsJobOptions& options, int& job) {
    return CCupsQueue(queue).Submit(pdfPath, options, job);
}

CupsJobEnd CCupsQueues::Follow(const std::string& queue, int job, std::chrono::milliseconds limit,
                               std::string& message) {
    return CCupsQueue(queue).Follow(job, limit, message);
}
