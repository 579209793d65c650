#include "platform/CupsQueue.h"

#include <algorithm>
#include <thread>

#include <cups/cups.h>

#include <QFile>
#include <QObject>

namespace {

QString LastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

// The destination's state as the scheduler reports it; false when it cannot be found.
struct QueueState {
    bool found = false;
    bool accepting = true;
    bool stopped = false;
    QString message;
};

QueueState ReadQueue(const QString& name) {
    QueueState state;
    const QByteArray utf8 = name.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, utf8.constData(), nullptr);
    if (!dest)
        return state;
    state.found = true;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    state.accepting = !accepting || QByteArray(accepting) != "false";
    const char* printerState = cupsGetOption("printer-state", dest->num_options, dest->options);
    state.stopped = printerState && QByteArray(printerState).toInt() == IPP_PSTATE_STOPPED;
    const char* message = cupsGetOption("printer-state-message", dest->num_options, dest->options);
    state.message = message ? QString::fromUtf8(message) : QString();
    cupsFreeDests(1, dest);
    return state;
}

// Whether the scheduler answers at all: a missing scheduler also reports every queue as
// missing, which would send the user looking for the wrong fault.
bool SchedulerReachable() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

QString StoppedText(const QString& name, const QueueState& state) {
    QString text = QObject::tr("The printer %1 is stopped").arg(name);
    if (!state.message.isEmpty())
        text += QStringLiteral(" (%1)").arg(state.message);
    return text;
}

struct JobState {
    bool answered = false;
    int state = 0;
    QString message;
};

JobState ReadJob(int job) {
    JobState result;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QByteArray("ipp://localhost/jobs/") + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    static const char* const attributes[] = {"job-state", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  attributes);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING) {
        if (ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
            result.answered = true;
            result.state = ippGetInteger(state, 0);
        }
        if (ipp_attribute_t* message =
                ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT))
            result.message = QString::fromUtf8(ippGetString(message, 0, nullptr));
    }
    ippDelete(response);
    return result;
}

int AddOption(const char* name, const QString& value, int count, cups_option_t** options) {
    return cupsAddOption(name, value.toUtf8().constData(), count, options);
}

} // namespace

bool CCupsQueue::Check(QString& error) const {
    const QueueState state = ReadQueue(m_name);
    if (!state.found) {
        if (!SchedulerReachable())
            error = QObject::tr("The CUPS print service is not running (cannot reach %1).")
                        .arg(QString::fromUtf8(cupsServer()));
        else
            error = QObject::tr("There is no printer queue named %1.").arg(m_name);
        return false;
    }
    if (!state.accepting) {
        error = QObject::tr("The printer %1 does not accept jobs.").arg(m_name);
        return false;
    }
    if (state.stopped) {
        error = StoppedText(m_name, state) + '.';
        return false;
    }
    return true;
}

int CCupsQueue::Submit(const QString& pdfPath, const CupsJobOptions& job, QString& error) const {
    cups_option_t* options = nullptr;
    int count = 0;
    count = AddOption("copies", QString::number(std::max(job.copies, 1)), count, &options);
    if (job.copies > 1)
        count = AddOption("collate", job.collate ? "true" : "false", count, &options);
    count = AddOption("number-up", "1", count, &options);
    count = AddOption("page-set", "all", count, &options);
    count = AddOption("outputorder", "normal", count, &options);
    if (!job.media.isEmpty())
        count = AddOption("media", job.media, count, &options);
    if (!job.sides.isEmpty())
        count = AddOption("sides", job.sides, count, &options);

    const QByteArray name = m_name.toUtf8();
    const QByteArray title = job.title.toUtf8();
    const int id =
        cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), count, options);
    cupsFreeOptions(count, options);
    if (id == 0) {
        error = QObject::tr("CUPS refused the job for %1: %2").arg(m_name, LastCupsError());
        return 0;
    }
    // Sent as a document of its own name, so queues show the title, not a temporary file.
    QFile file(pdfPath);
    bool sent = file.open(QIODevice::ReadOnly) &&
                cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), id, title.constData(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    QByteArray chunk;
    while (sent && !(chunk = file.read(1 << 16)).isEmpty())
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(),
                                    std::size_t(chunk.size())) == HTTP_STATUS_CONTINUE;
    sent = sent && !file.error() &&
           cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) <= IPP_STATUS_OK_CONFLICTING;
    if (!sent) {
        error = QObject::tr("Sending the job to %1 failed: %2").arg(m_name, LastCupsError());
        Cancel(id);
        return 0;
    }
    return id;
}

bool CCupsQueue::Wait(int job, std::chrono::milliseconds timeout,
                      const std::function<bool()>& keepWaiting, QString& error) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    std::chrono::milliseconds pause(50);
    for (;;) {
        const JobState state = ReadJob(job);
        if (!state.answered) {
            error = QObject::tr("CUPS stopped answering about job %1 on %2: %3")
                        .arg(job)
                        .arg(m_name, LastCupsError());
            return false;
        }
        switch (state.state) {
        case IPP_JSTATE_COMPLETED:
            return true;
        case IPP_JSTATE_CANCELED:
            error = QObject::tr("Job %1 on %2 was cancelled.").arg(job).arg(m_name);
            return false;
        case IPP_JSTATE_ABORTED:
            error = QObject::tr("Job %1 on %2 was aborted").arg(job).arg(m_name);
            if (!state.message.isEmpty())
                error += QStringLiteral(" (%1)").arg(state.message);
            error += '.';
            return false;
        case IPP_JSTATE_STOPPED:
            Cancel(job);
            error = QObject::tr("Job %1 on %2 stopped and was cancelled.").arg(job).arg(m_name);
            return false;
        default:
            break;
        }

        const QueueState queue = ReadQueue(m_name);
        if (!queue.found) {
            error = QObject::tr("The printer queue %1 disappeared while job %2 waited.")
                        .arg(m_name)
                        .arg(job);
            return false;
        }
        if (queue.stopped) {
            Cancel(job);
            error = StoppedText(m_name, queue) + QObject::tr("; job %1 was cancelled.").arg(job);
            return false;
        }
        if (!keepWaiting()) {
            Cancel(job);
            error = QObject::tr("Job %1 on %2 was cancelled.").arg(job).arg(m_name);
            return false;
        }
        if (Clock::now() >= deadline) {
            Cancel(job);
            error = QObject::tr("Job %1 on %2 did not finish in time and was cancelled.")
                        .arg(job)
                        .arg(m_name);
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(500));
    }
}

void CCupsQueue::Cancel(int job) const {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, m_name.toUtf8().constData(), job, 0);
}
