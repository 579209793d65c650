// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CupsQueue.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include <cups/cups.h>
#include <cups/pwg.h>

#include <QFile>
#include <QObject>

namespace {

// Finds printer queues, sends PDF files to them and follows the jobs, through libcups. ReadQueue
// and ReadJob each ask for a fresh state and copy its text into Qt strings, so no libcups memory
// outlives them. Check and Follow judge that state, while Submit creates a job, streams the file
// into it and cancels it when that fails. Follow takes the id that Submit returned. Functions that
// return an Error give an empty one for success, and DefaultQueue finds the name to construct a
// CCupsQueue with.
QString LastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

Error Failure(const QString& text, int errNo = 0) {
    return Error{text.toStdString(), errNo};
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
    // A missing option counts as accepting; only the exact text false refuses jobs.
    state.accepting = !accepting || QByteArray(accepting) != "false";
    const char* printerState = cupsGetOption("printer-state", dest->num_options, dest->options);
    state.stopped = printerState && QByteArray(printerState).toInt() == IPP_PSTATE_STOPPED;
    const char* message = cupsGetOption("printer-state-message", dest->num_options, dest->options);
    state.message = message ? QString::fromUtf8(message) : QString();
    cupsFreeDests(1, dest);
    return state;
}

// Whether the scheduler answers at all: a missing scheduler also reports every queue as
// missing, which would send the user looking for the wrong fault. libcups folds every
// failed connection into EHOSTDOWN, so no system reason is given.
Error ReachScheduler() {
    // The attempt to connect is limited to 5000 ms. The connection is only a probe and is closed
    // at once.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                5000, nullptr);
    if (!http)
        return Failure(QObject::tr("The CUPS print service is not running (cannot reach %1).")
                           .arg(QString::fromUtf8(cupsServer())));
    httpClose(http);
    return Error{};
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

// Asks for the state of one job. answered stays false when the request fails or the reply has no
// job-state, so callers need to test it before state, whose initial 0 is no IPP job state.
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
    // cupsDoRequest frees the request, so only the response is left to delete, and ippDelete
    // accepts null.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // IPP numbers its successful statuses lowest, up to this one, so replies that ignored or found
    // conflicting attributes pass too.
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

// Options of a destination that describe the printer rather than set up a job.
bool IsDescription(const QByteArray& option) {
    return option.startsWith("printer-") || option.startsWith("marker-") ||
           option == "device-uri" || option.startsWith("auth-info");
}

int AddOption(const char* name, const QString& value, int count, cups_option_t** options) {
    // cupsAddOption copies name and value, so the temporary UTF-8 text may go at the end of the
    // statement. The returned count has to replace the caller's.
    return cupsAddOption(name, value.toUtf8().constData(), count, options);
}

} // namespace

Error CCupsQueue::Check(QString* warning) const {
    const QueueState state = ReadQueue(m_name);
    if (!state.found) {
        if (Error unreachable = ReachScheduler(); unreachable.Failed())
            return unreachable;
        return Failure(QObject::tr("There is no printer queue named %1.").arg(m_name));
    }
    if (!state.accepting)
        return Failure(QObject::tr("The printer %1 does not accept jobs.").arg(m_name));
    // warning is written only here; otherwise the caller's text stays as it was.
    if (state.stopped && warning)
        *warning = StoppedText(m_name, state) + QObject::tr("; the job waits in its queue.");
    return Error{};
}

// Looks in the destination's own options first and asks for the scheduler's default only when the
// option is absent there. An unknown queue and an option without a default both give an empty
// string.
QString CCupsQueue::DefaultOption(const char* option) const {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, m_name.toUtf8().constData(), nullptr);
    if (!dest)
        return QString();
    QString result;
    if (const char* value = cupsGetOption(option, dest->num_options, dest->options)) {
        result = QString::fromUtf8(value);
    } else if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        // The destination's options may leave out defaults its driver sets (a PPD's
        // two-sided or paper default); the scheduler's NAME-default still has them.
        if (ipp_attribute_t* fallback =
                cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, option)) {
            char text[256];
            // A value that does not fit is cut to 255 bytes and the terminator.
            ippAttributeString(fallback, text, sizeof text);
            result = QString::fromUtf8(text);
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return result;
}

// Chooses the paper in three steps: the name given, else the destination's media option, else the
// scheduler's default. On an error media is left unchanged.
Error CCupsQueue::Media(const QString& name, CupsMedia& media) const {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, m_name.toUtf8().constData(), nullptr);
    if (!dest)
        return Failure(QObject::tr("There is no printer queue named %1.").arg(m_name));
    // Without a name, a media option of the destination (lpoptions) is its default.
    const char* option = cupsGetOption("media", dest->num_options, dest->options);
    // The QByteArray copies the option's text, which is still needed below after dest has been
    // freed.
    const QByteArray wanted = name.isEmpty() ? QByteArray(option ? option : "") : name.toUtf8();
    // Zeroed so that a paper found in the name tables, from which only width and length are taken,
    // ends with margins of 0.
    cups_size_t size{};
    bool found = false;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (!wanted.isEmpty())
            found = cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, wanted.constData(),
                                           CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
        // A paper that was named but not found must not silently turn into the default paper.
        if (!found && wanted.isEmpty())
            found = cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT,
                                            &size) != 0;
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    if (!found && !wanted.isEmpty()) {
        // A queue without a list of its papers (a raw queue) still takes a well-known
        // name: PWG ("na_letter_8.5x11in"), PPD ("Letter") or legacy ("letter").
        const pwg_media_t* known = pwgMediaForPWG(wanted.constData());
        if (!known)
            known = pwgMediaForPPD(wanted.constData());
        if (!known)
            known = pwgMediaForLegacy(wanted.constData());
        if (known) {
            found = true;
            std::snprintf(size.media, sizeof size.media, "%s", wanted.constData());
            size.width = known->width;
            size.length = known->length;
        }
    }
    if (!found)
        return Failure(
            name.isEmpty()
                ? QObject::tr("The printer %1 reports no default paper.").arg(m_name)
                : QObject::tr("The printer %1 has no paper named %2.").arg(m_name, name));
    // CUPS measures in hundredths of a millimetre.
    media.name = QString::fromUtf8(size.media);
    // US Letter, for example: 21590 by 27940 hundredths become 215.9 by 279.4 mm.
    media.size = QSizeF(size.width / 100.0, size.length / 100.0);
    media.margins =
        QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0);
    return Error{};
}

// Builds the option list from the strongest source to the weakest: job.extra, the job's own
// fields, the fixed layout options, then the destination's options. The job is created first and
// the file streamed into it afterwards; id is set only once the whole document was accepted.
Error CCupsQueue::Submit(const std::string& pdfPath, const CupsJobOptions& job, int& id) const {
    id = 0;
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [option, value] : job.extra)
        count = cupsAddOption(option.c_str(), value.c_str(), count, &options);
    // The first source to set an option keeps it: with sides in job.extra, job.sides has no
    // effect. An empty value leaves the option open for the destination's.
    auto chosen = [&](const char* option, const QString& value) {
        if (!value.isEmpty() && !cupsGetOption(option, count, options))
            count = AddOption(option, value, count, &options);
    };
    if (job.copies > 0)
        chosen("copies", QString::number(job.copies));
    // An unset collate differs from false: it adds nothing here, so the destination's option can
    // apply.
    if (job.collate)
        chosen("collate", *job.collate ? "true" : "false");
    chosen("media", QString::fromStdString(job.media));
    chosen("sides", QString::fromStdString(job.sides));
    // The program lays out, filters and orders the pages itself.
    chosen("number-up", "1");
    chosen("page-set", "all");
    chosen("outputorder", "normal");
    // The rest as lp sends it: the destination's options, lpoptions included.
    if (cups_dest_t* dest =
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, m_name.toUtf8().constData(), nullptr)) {
        for (int i = 0; i < dest->num_options; ++i) {
            const QByteArray option = dest->options[i].name;
            // cupsAddOption would overwrite an option of the same name, so the lookup keeps a
            // destination default from replacing the job's choice.
            if (!IsDescription(option) && !cupsGetOption(option.constData(), count, options))
                count = cupsAddOption(option.constData(), dest->options[i].value, count, &options);
        }
        cupsFreeDests(1, dest);
    }

    const QByteArray name = m_name.toUtf8();
    const QByteArray title = QByteArray::fromStdString(job.title);
    const int created =
        cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), count, options);
    cupsFreeOptions(count, options);
    if (created == 0)
        return Failure(QObject::tr("CUPS refused the job for %1: %2").arg(m_name, LastCupsError()));
    // Sent as a document of its own name, so queues show the title, not a temporary file.
    // A file that cannot be read fails with the system's reason, CUPS with its own.
    const int fd = ::open(pdfPath.c_str(), O_RDONLY | O_CLOEXEC);
    int readErrNo = fd < 0 ? errno : 0;
    // Starts nothing when the file did not open. The 1 marks this as the job's last document, so
    // the job is not held open for more.
    bool sent =
        fd >= 0 && cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), created,
                                     title.constData(), CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    char chunk[1 << 16];
    while (sent) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and leaves sent true; a negative result keeps errno and
        // leads to the cancel below.
        if (got <= 0) {
            readErrNo = got < 0 ? errno : 0;
            sent = got == 0;
            break;
        }
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk, std::size_t(got)) ==
               HTTP_STATUS_CONTINUE;
    }
    if (fd >= 0)
        ::close(fd);
    sent = sent &&
           cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) <= IPP_STATUS_OK_CONFLICTING;
    // The job has existed since cupsCreateJob, so a failed transfer cancels it rather than leaving
    // it in the queue. id is still 0 here.
    if (!sent) {
        Cancel(created);
        if (readErrNo != 0)
            return Failure(QObject::tr("Sending the job to %1 failed").arg(m_name), readErrNo);
        return Failure(
            QObject::tr("Sending the job to %1 failed: %2").arg(m_name, LastCupsError()));
    }
    id = created;
    return Error{};
}

// Polls the job, then its queue, until one of them settles the result. The deadline is tested
// after both, so a job found completed is reported as completed even when limit has just passed.
CupsJobEnd CCupsQueue::Follow(int job, std::chrono::milliseconds limit, QString& message) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    std::chrono::milliseconds pause(50);
    for (;;) {
        const JobState state = ReadJob(job);
        if (!state.answered) {
            message = QObject::tr("CUPS stopped answering about job %1 on %2: %3")
                          .arg(job)
                          .arg(m_name, LastCupsError());
            return CupsJobEnd::Failed;
        }
        switch (state.state) {
        case IPP_JSTATE_COMPLETED:
            return CupsJobEnd::Completed;
        case IPP_JSTATE_CANCELED:
            message = QObject::tr("Job %1 on %2 was cancelled.").arg(job).arg(m_name);
            return CupsJobEnd::Failed;
        case IPP_JSTATE_ABORTED:
            message = QObject::tr("Job %1 on %2 was aborted").arg(job).arg(m_name);
            if (!state.message.isEmpty())
                message += QStringLiteral(" (%1)").arg(state.message);
            message += '.';
            return CupsJobEnd::Failed;
        case IPP_JSTATE_STOPPED:
            message = QObject::tr("Job %1 on %2 is stopped.").arg(job).arg(m_name);
            return CupsJobEnd::Failed;
        default:
            break;
        }
        const QueueState queue = ReadQueue(m_name);
        if (!queue.found) {
            message = QObject::tr("The printer queue %1 disappeared while job %2 waited.")
                          .arg(m_name)
                          .arg(job);
            return CupsJobEnd::Failed;
        }
        // An unfinished job on a stopped queue could keep this loop waiting until someone restarts
        // the printer, so it returns at once; the job itself stays.
        if (queue.stopped) {
            message =
                StoppedText(m_name, queue) + QObject::tr("; job %1 waits in its queue.").arg(job);
            return CupsJobEnd::Failed;
        }
        if (limit.count() > 0 && Clock::now() >= deadline) {
            message = QObject::tr("Job %1 on %2 has not ended yet; it stays queued.")
                          .arg(job)
                          .arg(m_name);
            return CupsJobEnd::TimedOut;
        }
        std::this_thread::sleep_for(pause);
        // Waits 50, 100, 200 and 400 ms, then 500 ms each time: quick for short jobs, light on the
        // scheduler for long ones. The sleep is not cut to the deadline, so a timeout can come
        // late by about one pause.
        pause = std::min(pause * 2, std::chrono::milliseconds(500));
    }
}

void CCupsQueue::Cancel(int job) const {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, m_name.toUtf8().constData(), job, 0);
}

// The first variable with text decides: when LPDEST names a missing queue the result is an error,
// and PRINTER is not tried. Having no default at all is a success with an empty queue.
Error DefaultQueue(QString& queue) {
    queue.clear();
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        // "queue/instance" names an instance of the queue.
        const QString name = QString::fromUtf8(value).section('/', 0, 0);
        if (ReadQueue(name).found) {
            queue = name;
            return Error{};
        }
        if (Error unreachable = ReachScheduler(); unreachable.Failed())
            return unreachable;
        return Failure(QObject::tr("There is no printer queue named %1 (named by %2).")
                           .arg(name, QString::fromLatin1(variable)));
    }
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return Error{};
    queue = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    return Error{};
}
