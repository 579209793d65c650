// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/PrintQueues.h"

// The queues of CUPS, through libcups.
class CCupsQueues final : public IPrintQueues {
public:
    Error DefaultQueue(QString& queue) override;
    Error Check(const QString& queue, QString* warning) override;
    LayoutChoice Layout(const QString& queue, const QString& media, const JobPaper& standIn,
                        bool landscape) override;
    QString DefaultOption(const QString& queue, const char* name) override;
    // The new job's id comes back through job; Follow takes such an id together with the queue's
    // name.
    Error Submit(const QString& queue, const QString& pdfPath, const CupsJobOptions& options,
                 int& job) override;
    // The limit is a chrono duration, so a caller may pass whole seconds and they convert to
    // milliseconds without loss.
    CupsJobEnd Follow(const QString& queue, int job, std::chrono::milliseconds limit,
                      QString& message) override;
};
