// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CupsQueues.h"

#include "platform/CupsQueue.h"
#include "platform/QueueLayout.h"

Error CCupsQueues::DefaultQueue(QString& queue) {
    return ::DefaultQueue(queue);
}

Error CCupsQueues::Check(const QString& queue, QString* warning) {
    return CCupsQueue(queue).Check(warning);
}

LayoutChoice CCupsQueues::Layout(const QString& queue, const QString& media,
                                 const JobPaper& standIn, bool landscape) {
    return LayoutFor(queue, media, standIn, landscape);
}

QString CCupsQueues::DefaultOption(const QString& queue, const char* name) {
    return CCupsQueue(queue).DefaultOption(name);
}

Error CCupsQueues::Submit(const QString& queue, const QString& pdfPath,
                          const CupsJobOptions& options, int& job) {
    return CCupsQueue(queue).Submit(pdfPath, options, job);
}

CupsJobEnd CCupsQueues::Follow(const QString& queue, int job, std::chrono::milliseconds limit,
                               QString& message) {
    return CCupsQueue(queue).Follow(job, limit, message);
}
