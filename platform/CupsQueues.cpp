// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CupsQueues.h"

#include "platform/CupsQueue.h"
#include "platform/QueueLayout.h"

namespace {

// Lets callers that hold std::string use the CUPS queues behind the IPrintQueues interface. Check,
// DefaultOption, Submit and Follow each build a CCupsQueue for the name given, forward to it and
// convert any text back, so no state is kept here between calls. Layout goes to LayoutFor instead,
// and DefaultQueue to the free function of that name.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

Error CCupsQueues::DefaultQueue(std::string& queue) {
    QString name;
    // The leading :: is needed: without it, name lookup would stop at this member, which takes a
    // std::string.
    Error error = ::DefaultQueue(name);
    queue = name.toStdString();
    return error;
}

Error CCupsQueues::Check(const std::string& queue, std::string* warning) {
    QString text;
    Error error = CCupsQueue(Q(queue)).Check(&text);
    if (warning)
        *warning = text.toStdString();
    return error;
}

LayoutChoice CCupsQueues::Layout(const std::string& queue, const std::string& media,
                                 const JobPaper& standIn, bool landscape) {
    return LayoutFor(Q(queue), Q(media), standIn, landscape);
}

std::string CCupsQueues::DefaultOption(const std::string& queue, const char* name) {
    return CCupsQueue(Q(queue)).DefaultOption(name).toStdString();
}

Error CCupsQueues::Submit(const std::string& queue, const std::string& pdfPath,
                          const CupsJobOptions& options, int& job) {
    return CCupsQueue(Q(queue)).Submit(pdfPath, options, job);
}

CupsJobEnd CCupsQueues::Follow(const std::string& queue, int job, std::chrono::milliseconds limit,
                               std::string& message) {
    QString text;
    const CupsJobEnd end = CCupsQueue(Q(queue)).Follow(job, limit, text);
    message = text.toStdString();
    return end;
}
