// SPDX-License-Identifier: GPL-3.0-or-later
#include "queue/CupsQueue.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <cups/cups.h>
#include <cups/pwg.h>

#include "queue/CupsDest.h"
#include "queue/CupsServer.h"
#include "text/Text.h"

namespace {

// Finds a print destination, reports its state, papers and default options, sends it a PDF file
// and watches the job, over libcups' default connection. The object keeps only the name; the
// methods that need the destination look it up afresh, so a change in the queue shows at the next
// call. Only Check and DefaultQueue begin with ReachScheduler, so one of them has to run first for
// the bounded wait to protect the later calls. Submit creates the job, streams the file and
// cancels the job if that fails; Follow then polls the job and its queue by turns.
std::string LastCupsError() {
    const char* text = cupsLastErrorString();
    return text ? text : "";
}

// errNo stays 0 unless the system gave the reason, as when the PDF file cannot be read.
Error Failure(std::string text, int errNo = 0) {
    return Error{std::move(text), errNo};
}

// The destination's state as the scheduler reports it; false when it cannot be found.
struct QueueState {
    bool found = false;
    bool accepting = true;
    bool stopped = false;
    std::string message;
};

// Works from the options libcups attaches to the destination, where the scheduler's printer
// attributes arrive as text. When nothing is found the other fields keep their defaults, so a
// caller has to look at found first.
QueueState ReadQueue(const std::string& name) {
    QueueState state;
    const DestPtr dest = FindDest(CUPS_HTTP_DEFAULT, name);
    if (!dest)
        return state;
    state.found = true;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // Only the word "false" closes the queue; a destination that leaves the option out counts as
    // accepting.
    state.accepting = !accepting || std::string_view(accepting) != "false";
    const char* printerState = cupsGetOption("printer-state", dest->num_options, dest->options);
    // The state is a number written as text: "5" is IPP_PSTATE_STOPPED, while "3" (idle) and "4"
    // (processing) are not stopped.
    state.stopped = printerState && std::atoi(printerState) == IPP_PSTATE_STOPPED;
    const char* message = cupsGetOption("printer-state-message", dest->num_options, dest->options);
    state.message = message ? message : "";
    return state;
}

// Ends without a full stop, since both callers append a clause of their own: "The printer office
// is stopped (Paused)" goes on with "; job 12 waits in its queue."
std::string StoppedText(const std::string& name, const QueueState& state) {
    std::string text = Arg(Tr(QT_TRANSLATE_NOOP("QObject", "The printer %1 is stopped")), {name});
    if (!state.message.empty())
        text += " (" + state.message + ')';
    return text;
}

// answered turns true only once a job-state was read; until then state is 0, which is none of the
// IPP job states.
struct JobState {
    bool answered = false;
    int state = 0;
    std::string message;
};

// Asks the scheduler for two attributes of one job, as the current CUPS user. A failed request and
// a response without job-state look the same to Follow: answered stays false.
JobState ReadJob(int job) {
    JobState result;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    static const char* const attributes[] = {"job-state", "job-printer-state-message"};
    // The 2 is the length of the array above; an attribute added there needs the count raised too.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  attributes);
    // cupsDoRequest frees the request, so only the response is left to delete.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // IPP success codes end at IPP_STATUS_OK_CONFLICTING; a higher one is an error, even when a
    // response came with it.
    if (response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING) {
        if (ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
            result.answered = true;
            result.state = ippGetInteger(state, 0);
        }
        if (ipp_attribute_t* message =
                ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT))
            if (const char* text = ippGetString(message, 0, nullptr))
                result.message = text;
    }
    ippDelete(response);
    return result;
}

// Options of a destination that describe the printer rather than set up a job.
bool IsDescription(std::string_view option) {
    // These are prefixes, so "auth-info-required" is left out of a job along with "auth-info".
    return option.starts_with("printer-") || option.starts_with("marker-") ||
           option == "device-uri" || option.starts_with("auth-info");
}

} // namespace

Error CCupsQueue::Check(std::string* warning) const {
    // Comes first because ReadQueue cannot tell a silent scheduler from a missing queue: both
    // leave found false.
    if (Error unreachable = ReachScheduler(); unreachable.Failed())
        return unreachable;
    const QueueState state = ReadQueue(m_name);
    if (!state.found)
        return Failure(
            Arg(Tr(QT_TRANSLATE_NOOP("QObject", "There is no printer queue named %1.")), {m_name}));
    if (!state.accepting)
        return Failure(Arg(Tr(QT_TRANSLATE_NOOP("QObject", "The printer %1 does not accept jobs.")),
                           {m_name}));
    // A stopped queue is still a success. warning is written only in this case, so the caller
    // should pass an empty string to tell the two apart.
    if (state.stopped && warning)
        *warning = StoppedText(m_name, state) +
                   Tr(QT_TRANSLATE_NOOP("QObject", "; the job waits in its queue."));
    return Error{};
}

// The destination's own options win; the capabilities are queried only when they lack this one. An
// unknown destination gives an empty string, the same as an option without a default.
std::string CCupsQueue::DefaultOption(const char* option) const {
    const DestPtr dest = FindDest(CUPS_HTTP_DEFAULT, m_name);
    if (!dest)
        return {};
    std::string result;
    if (const char* value = cupsGetOption(option, dest->num_options, dest->options)) {
        // value points into dest, which is freed on return, so the text is copied.
        result = value;
    } else if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get())) {
        // The destination's options may leave out defaults its driver sets (a PPD's
        // two-sided or paper default); the scheduler's NAME-default still has them.
        if (ipp_attribute_t* fallback =
                cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info, option)) {
            // ippAttributeString joins several values with commas and cuts what does not fit, here
            // after 255 bytes.
            char text[256];
            ippAttributeString(fallback, text, sizeof text);
            result = text;
        }
        // The attribute found above belongs to info, so info is freed only after its text was
        // taken.
        cupsFreeDestInfo(info);
    }
    return result;
}

// Tries the queue's own list of papers first, then the table of well-known sizes in libcups. media
// is written only on success, so a caller can try again with the same object.
Error CCupsQueue::Media(const std::string& name, CupsMedia& media) const {
    const DestPtr dest = FindDest(CUPS_HTTP_DEFAULT, m_name);
    if (!dest)
        return Failure(
            Arg(Tr(QT_TRANSLATE_NOOP("QObject", "There is no printer queue named %1.")), {m_name}));
    // Without a name, a media option of the destination (lpoptions) is its default.
    const char* option = cupsGetOption("media", dest->num_options, dest->options);
    // With an empty name and "media=A4" among the destination's options, wanted is "A4" and is
    // looked up like a paper asked for by name.
    const std::string wanted = name.empty() ? std::string(option ? option : "") : name;
    cups_size_t size{};
    bool found = false;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get())) {
        if (!wanted.empty())
            found = cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest.get(), info, wanted.c_str(),
                                           CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
        // The queue's default serves only when no paper was named at all. A named paper that is
        // unknown must not turn silently into another one; LayoutFor makes that choice itself and
        // keeps the error.
        if (!found && wanted.empty())
            found = cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info,
                                            CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
        cupsFreeDestInfo(info);
    }
    if (!found && !wanted.empty()) {
        // A queue without a list of its papers (a raw queue) still takes a well-known
        // name: PWG ("na_letter_8.5x11in"), PPD ("Letter") or legacy ("letter").
        const pwg_media_t* known = pwgMediaForPWG(wanted.c_str());
        if (!known)
            known = pwgMediaForPPD(wanted.c_str());
        if (!known)
            known = pwgMediaForLegacy(wanted.c_str());
        // The table has sizes but no margins, so the zeros size began with stand and the whole
        // sheet counts as printable. The name stays as it was asked for: "A4" remains "A4", with
        // 21000 x 29700 from the table.
        if (known) {
            found = true;
            std::snprintf(size.media, sizeof size.media, "%s", wanted.c_str());
            size.width = known->width;
            size.length = known->length;
        }
    }
    if (!found)
        return Failure(
            name.empty()
                ? Arg(Tr(QT_TRANSLATE_NOOP("QObject", "The printer %1 reports no default paper.")),
                      {m_name})
                : Arg(Tr(QT_TRANSLATE_NOOP("QObject", "The printer %1 has no paper named %2.")),
                      {m_name, name}));
    // CUPS measures in hundredths of a millimetre.
    media.name = size.media;
    // 21000 becomes 210.0 mm; dividing by 100.0 rather than 100 keeps the fraction of a size such
    // as 21590 (215.9 mm).
    media.widthMm = size.width / 100.0;
    media.heightMm = size.length / 100.0;
    media.leftMm = size.left / 100.0;
    media.topMm = size.top / 100.0;
    media.rightMm = size.right / 100.0;
    media.bottomMm = size.bottom / 100.0;
    return Error{};
}

// The options are gathered in order of precedence: job.extra, then the job's own fields, then the
// destination's defaults. The job is created empty, and the file follows as its only document.
Error CCupsQueue::Submit(const std::string& pdfPath, const CupsJobOptions& job, int& id) const {
    id = 0;
    cups_option_t* options = nullptr;
    int count = 0;
    // cupsAddOption replaces an option of the same name, so the last of two equal names in extra
    // wins. It may also move the array, hence the address of options.
    for (const auto& [option, value] : job.extra)
        count = cupsAddOption(option.c_str(), value.c_str(), count, &options);
    // Adds an option only when it has a value and is not set yet: with "sides=one-sided" in extra,
    // a job.sides of "two-sided-long-edge" is passed over.
    auto chosen = [&](const char* option, const std::string& value) {
        if (!value.empty() && !cupsGetOption(option, count, options))
            count = cupsAddOption(option, value.c_str(), count, &options);
    };
    // Zero copies, like an unset collate or an empty media, adds nothing here, which leaves room
    // for the destination's own value below.
    if (job.copies > 0)
        chosen("copies", std::to_string(job.copies));
    if (job.collate)
        chosen("collate", *job.collate ? "true" : "false");
    chosen("media", job.media);
    chosen("sides", job.sides);
    // The program lays out, filters and orders the pages itself.
    chosen("number-up", "1");
    chosen("page-set", "all");
    chosen("outputorder", "normal");
    // The rest as lp sends it: the destination's options, its instance's lpoptions
    // included.
    if (const DestPtr dest = FindDest(CUPS_HTTP_DEFAULT, m_name)) {
        // Runs last, so a default from lpoptions only fills a gap: a destination's "number-up=4"
        // is ignored because "1" is already set.
        for (int i = 0; i < dest->num_options; ++i) {
            const char* option = dest->options[i].name;
            if (!IsDescription(option) && !cupsGetOption(option, count, options))
                count = cupsAddOption(option, dest->options[i].value, count, &options);
        }
    }

    // The scheduler knows the queue; an instance lives only in the client's options.
    const std::string queue = SplitDestName(m_name).queue;
    // Points into the local queue, which has to live until cupsFinishDocument below.
    const char* name = queue.c_str();
    const char* title = job.title.c_str();
    const int created = cupsCreateJob(CUPS_HTTP_DEFAULT, name, title, count, options);
    // The job has been given its options by now, so the array is freed here, once for both
    // outcomes.
    cupsFreeOptions(count, options);
    if (created == 0)
        return Failure(Arg(Tr(QT_TRANSLATE_NOOP("QObject", "CUPS refused the job for %1: %2")),
                           {m_name, LastCupsError()}));
    // Sent as a document of its own name, so queues show the title, not a temporary file.
    // A file that cannot be read fails with the system's reason, CUPS with its own.
    const int fd = ::open(pdfPath.c_str(), O_RDONLY | O_CLOEXEC);
    // Holds a system error of opening or reading only; it stays 0 when CUPS is the one that fails,
    // and this picks the message at the end.
    int readErrNo = fd < 0 ? errno : 0;
    // HTTP_STATUS_CONTINUE means the scheduler is ready for the data. The 1 marks this as the
    // job's last document, so it does not wait for more.
    bool sent = fd >= 0 && cupsStartDocument(CUPS_HTTP_DEFAULT, name, created, title,
                                             CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    char chunk[1 << 16];
    while (sent) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data came; sent is still true, so the loop
        // reads again.
        if (got < 0 && errno == EINTR)
            continue;
        // 0 is the end of the file and leaves sent true; a negative count is a read error, and its
        // errno is kept before another call can change it.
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
    // The document is finished only if every chunk went out, and the scheduler's reply to it
    // decides whether the job counts as sent.
    sent = sent && cupsFinishDocument(CUPS_HTTP_DEFAULT, name) <= IPP_STATUS_OK_CONFLICTING;
    if (!sent) {
        // The job already exists on the scheduler, so it is cancelled rather than left behind with
        // part of a document or none.
        Cancel(created);
        if (readErrNo != 0)
            return Failure(
                Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Sending the job to %1 failed")), {m_name}),
                readErrNo);
        return Failure(Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Sending the job to %1 failed: %2")),
                           {m_name, LastCupsError()}));
    }
    // Set only here, so id is still the 0 from the top on every failure.
    id = created;
    return Error{};
}

// Each round reads the job, then its queue, then the clock, and sleeps. message is left untouched
// when the job completes.
CupsJobEnd CCupsQueue::Follow(int job, std::chrono::milliseconds limit,
                              std::string& message) const {
    const std::string id = std::to_string(job);
    using Clock = std::chrono::steady_clock;
    // With a limit of zero this is already past, which is why the test below looks at
    // limit.count() first.
    const Clock::time_point deadline = Clock::now() + limit;
    // The pauses run 50, 100, 200, 400 and then 500 ms: a short job is noticed quickly, a long one
    // costs about two rounds a second.
    std::chrono::milliseconds pause(50);
    for (;;) {
        const JobState state = ReadJob(job);
        if (!state.answered) {
            message = Arg(
                Tr(QT_TRANSLATE_NOOP("QObject", "CUPS stopped answering about job %1 on %2: %3")),
                {id, m_name, LastCupsError()});
            return CupsJobEnd::Failed;
        }
        switch (state.state) {
        case IPP_JSTATE_COMPLETED:
            return CupsJobEnd::Completed;
        case IPP_JSTATE_CANCELED:
            message =
                Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Job %1 on %2 was cancelled.")), {id, m_name});
            return CupsJobEnd::Failed;
        case IPP_JSTATE_ABORTED:
            message =
                Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Job %1 on %2 was aborted")), {id, m_name});
            if (!state.message.empty())
                message += " (" + state.message + ')';
            message += '.';
            return CupsJobEnd::Failed;
        case IPP_JSTATE_STOPPED:
            message =
                Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Job %1 on %2 is stopped.")), {id, m_name});
            return CupsJobEnd::Failed;
        // Pending, held and processing jobs have not ended, so the wait goes on.
        default:
            break;
        }
        // A job in a stopped or deleted queue may never change state, so without this a wait with
        // no limit could go on forever. It comes after the job's state, so a job that completed
        // just before the queue stopped still counts as completed.
        const QueueState queue = ReadQueue(m_name);
        if (!queue.found) {
            message = Arg(Tr(QT_TRANSLATE_NOOP(
                              "QObject", "The printer queue %1 disappeared while job %2 waited.")),
                          {m_name, id});
            return CupsJobEnd::Failed;
        }
        if (queue.stopped) {
            message = StoppedText(m_name, queue) +
                      Arg(Tr(QT_TRANSLATE_NOOP("QObject", "; job %1 waits in its queue.")), {id});
            return CupsJobEnd::Failed;
        }
        // Tested after the readings, so even the shortest limit gets one full round. The wait can
        // overrun limit by a pause and the time the requests take.
        if (limit.count() > 0 && Clock::now() >= deadline) {
            message = Arg(Tr(QT_TRANSLATE_NOOP("QObject",
                                               "Job %1 on %2 has not ended yet; it stays queued.")),
                          {id, m_name});
            return CupsJobEnd::TimedOut;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(500));
    }
}

void CCupsQueue::Cancel(int job) const {
    // The scheduler does not know instances, so "office/draft" is cancelled on "office". The 0
    // cancels the job without purging its record.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, SplitDestName(m_name).queue.c_str(), job, 0);
}

namespace {

// The names of the scheduler's queues, at most limit of them; count is how many it has.
std::vector<std::string> QueueNames(std::size_t limit, std::size_t& count) {
    std::vector<std::string> names;
    count = 0;
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // Without a response there is no attribute to find, so the loop does not run and count stays
    // 0.
    for (ipp_attribute_t* name = ippFindAttribute(response, "printer-name", IPP_TAG_NAME); name;
         name = ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME)) {
        // count goes on past limit so that the caller can tell that names were left out.
        if (++count <= limit)
            if (const char* text = ippGetString(name, 0, nullptr))
                names.emplace_back(text);
    }
    ippDelete(response);
    return names;
}

} // namespace

// Success with an empty queue means the scheduler listed no queues, so a caller has to test queue
// as well as the error.
Error DefaultQueue(std::string& queue) {
    queue.clear();
    // Without a scheduler there is no queue to find: the PDF file is the way left.
    if (Error unreachable = ReachScheduler(); unreachable.Failed()) {
        std::string text = ErrorText(unreachable);
        if (!text.ends_with('.'))
            text += '.';
        return Failure(text + ' ' +
                       Tr(QT_TRANSLATE_NOOP("QObject", "Print into a PDF file with -o FILE.")));
    }
    // The first variable that is set and not empty decides. If LPDEST names a missing queue, that
    // is an error, and PRINTER is not tried.
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        // "queue/instance" names an instance of the queue, with its options.
        const std::string name(value);
        if (ReadQueue(name).found) {
            queue = name;
            return Error{};
        }
        return Failure(Arg(
            Tr(QT_TRANSLATE_NOOP("QObject", "There is no printer queue named %1 (named by %2).")),
            {name, variable}));
    }
    // The default of lpoptions may be an instance.
    if (const DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)); dest) {
        queue = DestLabel(*dest);
        return Error{};
    }
    // Queues without a default are not "no printer": name a few to choose from.
    std::size_t count = 0;
    const std::vector<std::string> names = QueueNames(5, count);
    if (count == 0)
        return Error{};
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    // With 7 queues, names holds 5 and count is 7, so the list ends in an ellipsis; with 5 or
    // fewer it does not.
    if (count > names.size())
        list += ", …";
    return Failure(
        Arg(Tr(QT_TRANSLATE_NOOP("QObject", "No default printer is set. Choose a queue with -d "
                                            "QUEUE (%1), or make one the default with lpoptions "
                                            "-d QUEUE.")),
            {list}));
}
