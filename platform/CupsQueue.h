#pragma once

#include <chrono>
#include <functional>

#include <QString>

// Options of a job handed to CUPS. The pages are already laid out, filtered and ordered
// by the program, so the queue's own page set, pages per sheet and order stay neutral.
struct CupsJobOptions {
    QString title;
    int copies = 1;
    bool collate = true;
    QString media; // a PPD size name ("A4"), empty for the queue's default
    QString sides; // "one-sided", "two-sided-long-edge", ... or empty for the default
};

// A CUPS destination, looked up and driven through libcups.
class CCupsQueue {
public:
    explicit CCupsQueue(QString name) : m_name(std::move(name)) {}

    const QString& Name() const { return m_name; }

    // The queue exists and accepts jobs; otherwise error says why.
    bool Check(QString& error) const;

    // Sends a PDF file; the job's id, or 0 with error set.
    int Submit(const QString& pdfPath, const CupsJobOptions& options, QString& error) const;

    // Waits until job reaches a final state. True when it completed. A canceled, aborted
    // or stopped job, a queue that stopped or vanished, a scheduler that went away, or
    // no end within timeout gives false and error; a job still waiting then is cancelled,
    // so a failure never prints later. keepWaiting is asked between polls; false cancels.
    bool Wait(int job, std::chrono::milliseconds timeout, const std::function<bool()>& keepWaiting,
              QString& error) const;

    // Cancels a job; errors are ignored (the job may be gone already).
    void Cancel(int job) const;

private:
    QString m_name;
};
