// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/JobRunner.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include "engine/PrintFile.h"
#include "interfaces/Escaped.h"
#include "interfaces/MessageBox.h"
#include "job/FileList.h"
#include "job/PrintJob.h"
#include "output/PdfTarget.h"
#include "output/SpoolFile.h"
#include "paper/JobPrinter.h"
#include "paper/LayoutDevice.h"
#include "paper/SystemPaper.h"
#include "pdf/PdfFontTable.h"
#include "pdf/PdfSurface.h"
#include "resources/StringTable.h"
#include "run/JobPages.h"
#include "run/JobPlan.h"
#include "run/JobProgress.h"
#include "run/PlanProgress.h"
#include "run/SheetWriter.h"
#include "settings/QuenderlyDoc.h"
#include "text/Text.h"

// Takes a print job from the choice of its destination to a finished PDF file or a queued CUPS
// job. Print settles and checks the destination, RunJob lays out and plans the job on a measuring
// surface, ProducePages writes the sheets to a temporary output, and Deliver commits or submits
// it. These steps share a Run, which refers to objects living in RunJob and owns the temporary
// output. The plan must end between producing and delivering, and only an outcome of Printed leads
// to delivery. Fail keeps and shows an error text and returns Failed, so a step can report and
// leave in one statement.
struct CJobRunner::Run {
    Run(CPrintJob& j, const PrintOptions& o, JobDestination& d, const LayoutChoice& l,
        CPdfSurface& s, IJobProgress& p)
        : job(j), options(o), dest(d), layout(l), surface(s), progress(p) {}

    CPrintJob& job;
    const PrintOptions& options;
    // Handed to the planning step, then used by ProducePages to read the last page and to step
    // through the chosen ones.
    CPrintInfo info;
    JobDestination& dest;
    const LayoutChoice& layout; // the device every sheet is measured and drawn on
    CPdfSurface& surface;       // the measuring surface; its fonts serve every sheet
    IJobProgress& progress;
    std::string title;
    std::optional<CPdfTarget> pdf;   // Pdf: the temporary file beside the target
    std::optional<CSpoolFile> spool; // Cups: the rendered job
    // Follows the writer's count while sheets are written, then becomes the total less the sheets
    // left out; Deliver puts it into the report.
    int printed = 0;
};

namespace {

// Takes the rows of the whole list, also when only selected ones are printed, and skips a row that
// has no file. Both the early check of a PDF target and the target itself receive these paths.
std::vector<std::string> InputPaths(const IFileList& files) {
    std::vector<std::string> paths;
    for (int row = 0; row < files.GetRowCount(); ++row) {
        if (const CPrintFile* file = files.GetFile(row))
            paths.push_back(file->GetPath());
    }
    return paths;
}

// Three files with a.txt in front give "a.txt and 2 more" before translation: the count leaves out
// the file already named. The fixed name for a job without files also keeps front() off an empty
// list.
std::string JobTitle(const CPrintJob& job) {
    if (job.m_jobFiles.empty())
        return "Quenderly";
    // The title is shown by PDF readers and queue lists: a name's controls stay escaped.
    std::string title = Escaped(job.m_jobFiles.front()->GetFileName());
    if (job.m_jobFiles.size() > 1)
        title += Arg(Tr(QT_TRANSLATE_NOOP("QObject", " and %1 more")),
                     {std::to_string(job.m_jobFiles.size() - 1)});
    return title;
}

// Why the rest of a file was not printed.
std::string StopText(const std::string& path, const DrawResult& stop) {
    switch (stop.status) {
    case DrawStatus::CannotOpen:
        // The one text that includes the system's reason, from the errno kept with the stop.
        return Arg(Tr(QT_TRANSLATE_NOOP(
                       "QObject", "Cannot open file %1 again: %2; the rest of it is not printed.")),
                   {path, std::strerror(stop.error.errNo)});
    case DrawStatus::FileEnded:
        return Arg(Tr(QT_TRANSLATE_NOOP("QObject", "%1 became shorter while it was printed; the "
                                                   "rest of it is not printed.")),
                   {path});
    case DrawStatus::FileChanged:
    // A status without its own case gets this wording too, so a stopped file is not left without a
    // message.
    default:
        return Arg(
            Tr(QT_TRANSLATE_NOOP(
                "QObject", "%1 changed while it was printed; the rest of it is not printed.")),
            {path});
    }
}

// These notes go to the error stream as they stand; unlike the message texts they do not pass
// through Tr.
const char* StopNote(JobStop reason) {
    switch (reason) {
    case JobStop::NoOddNorEven:
        return "nothing printed: neither odd nor even pages are chosen";
    case JobStop::InvalidGrid:
        return "nothing printed: the number of virtual rows or columns is invalid";
    case JobStop::MarginsDeclined:
        return "nothing printed: the margins lie outside the printable area";
    case JobStop::PageTooSmall:
        return "nothing printed: the virtual pages are too small";
    case JobStop::Cancelled:
        return "printing cancelled";
    // Leaves the switch for the general note below, which also serves a value outside the
    // enumeration.
    case JobStop::None:
        break;
    }
    return "nothing printed";
}

} // namespace

CJobRunner::CJobRunner(CQuenderlyDoc& doc, IFileList& files, IMessageBox& messages,
                       IJobPrinter& printer, IPrintQueues* queues, IJobFrontEnd* frontEnd)
    : m_doc(doc), m_files(files), m_messages(messages), m_printer(printer), m_queues(queues),
      m_frontEnd(frontEnd), m_err(&std::cerr) {}

CJobRunner::~CJobRunner() = default;

// Shows the message itself when there are no queues, so a caller that gets null only has to
// return.
IPrintQueues* CJobRunner::Queues() {
    if (!m_queues)
        Fail(Tr(QT_TRANSLATE_NOOP("QObject", "This program prints into PDF files only.")));
    return m_queues;
}

// The text kept here also tells Print that the failure was already shown, so the general message
// does not follow it.
PrintOutcome CJobRunner::Fail(const std::string& error) {
    m_lastError = error;
    m_messages.Show(error, LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
    return PrintOutcome::Failed;
}

PrintOutcome CJobRunner::Fail(const Error& error) {
    return Fail(ErrorText(error));
}

PrintOutcome CJobRunner::Print(CPrintJob& job, const PrintOptions& options) {
    m_lastError.clear();
    m_lastJob = JobReport{};
    // Set before the job is planned, and anew for each run, so a choice from an earlier run does
    // not stay in the job.
    job.m_selectedOnly = options.selectedOnly ? 1 : 0;
    JobDestination dest;
    // Starts as Failed because a refusal may leave it untouched. Failed with an empty m_lastError
    // then means that no step gave a reason, as when the front end finds no printer, and the
    // general message is shown.
    PrintOutcome outcome = PrintOutcome::Failed;
    if (ChooseDestination(options, dest, outcome) && CheckDestination(dest))
        outcome = RunJob(job, options, dest);
    else if (outcome == PrintOutcome::Failed && m_lastError.empty())
        outcome = Fail(Tr(QT_TRANSLATE_NOOP("QObject", "Printing failed.")));
    // The dialog may have changed the printer, the paper or the orientation.
    m_doc.SetMetricsValid(0);
    NoteStop(job, outcome, options);
    return outcome;
}

// The order decides: a PDF path wins over a queue, and either wins over the default queue and the
// dialogs. On false, outcome is changed only for a cancelled dialog; otherwise the caller's value
// stands.
bool CJobRunner::ChooseDestination(const PrintOptions& options, JobDestination& dest,
                                   PrintOutcome& outcome) {
    if (!options.outputPdf.empty()) {
        dest.kind = JobDestination::Kind::Pdf;
        dest.path = options.outputPdf;
        return true;
    }
    if (!options.queue.empty()) {
        dest.kind = JobDestination::Kind::Cups;
        dest.queue = options.queue;
        // Naming the current printer's own queue still counts as shared, so that printer's paper
        // is used unless the job names one. Any other queue is laid out on its own default.
        dest.shared = !m_printer.Queue().empty() && m_printer.Queue() == options.queue;
        return true;
    }

    // Headless, the destination is CUPS's default, as lp finds it (LPDEST, PRINTER,
    // lpoptions, the scheduler's default), laid out on its own paper.
    if (options.headless)
        return ChooseDefaultQueue(dest);
    // No text is set here, so Print shows its general message.
    if (!m_frontEnd)
        return false;
    switch (m_frontEnd->ChooseDestination(options.direct, dest)) {
    case IJobFrontEnd::Choice::Chosen:
        return true;
    case IJobFrontEnd::Choice::Cancelled:
        outcome = PrintOutcome::DialogCancelled;
        return false;
    case IJobFrontEnd::Choice::NoPrinter:
        break;
    }
    return false;
}

// Each way to fail shows its own message before false is returned.
bool CJobRunner::ChooseDefaultQueue(JobDestination& dest) {
    IPrintQueues* queues = Queues();
    if (!queues)
        return false;
    std::string queue;
    const Error error = queues->DefaultQueue(queue);
    if (error.Failed()) {
        Fail(error);
        return false;
    }
    // An empty name without an error means that the query worked but found no default queue, so
    // this needs a message of its own.
    if (queue.empty()) {
        Fail(Tr(QT_TRANSLATE_NOOP("QObject",
                                  "No printer is installed. Print into a PDF file with -o FILE.")));
        return false;
    }
    dest.kind = JobDestination::Kind::Cups;
    dest.queue = queue;
    // Stays false even if the default is the current printer's queue: RunJob then asks for no
    // particular paper unless the job names one.
    dest.shared = false;
    return true;
}

// Runs before the job is planned, so a target or queue that is refused costs no pagination.
bool CJobRunner::CheckDestination(const JobDestination& dest) {
    Error error;
    std::string warning;
    if (dest.kind == JobDestination::Kind::Pdf) {
        error = CheckPdfTarget(dest.path, InputPaths(m_files));
    } else {
        IPrintQueues* queues = Queues();
        if (!queues)
            return false;
        error = queues->Check(dest.queue, &warning);
    }
    // A warning does not stop the job, and it is written even when the check failed as well.
    if (!warning.empty())
        *m_err << "quenderly: warning: " << warning << std::endl;
    if (!error.Failed())
        return true;
    Fail(error);
    return false;
}

PrintOutcome CJobRunner::RunJob(CPrintJob& job, const PrintOptions& options, JobDestination& dest) {
    // A PDF file is laid out on the stand-in's figures, with no CUPS call; a queue on its
    // paper and printable area from one CUPS query: the paper chosen, else the shared
    // printer's (the dialogs'), else the destination's default (lpoptions included).
    LayoutChoice layout;
    if (dest.kind == JobDestination::Kind::Pdf) {
        // A paper named on the command line, else the printer settings' paper.
        JobPaper paper = m_printer.Paper();
        if (!options.cups.media.empty()) {
            // Without a queue to ask, the name must be one that NamedPaper knows; an unknown one
            // fails the job instead of falling back to the printer settings' paper.
            const std::optional<JobPaper> named = NamedPaper(options.cups.media);
            if (!named)
                return Fail(Arg(Tr(QT_TRANSLATE_NOOP("QObject", "%1 is not a known paper.")),
                                {options.cups.media}));
            paper = *named;
        }
        layout.device = PdfStandInDevice(paper, m_printer.Landscape());
    } else if (IPrintQueues* queues = Queues()) {
        const std::string wanted = !options.cups.media.empty() ? options.cups.media
                                   : dest.shared               ? m_printer.Paper().key
                                                               : std::string();
        layout = queues->Layout(dest.queue, wanted, m_printer.Paper(), m_printer.Landscape());
        // A failed layout query ends the job only when the paper was named for it. Otherwise the
        // job goes on with the device that came back in layout.
        if (layout.error.Failed() && !options.cups.media.empty())
            return Fail(layout.error);
    } else {
        // Queues has already shown why there are none.
        return PrintOutcome::Failed;
    }

    // Declared ahead of run, which keeps a reference to the progress chosen below, so whichever is
    // used outlives it.
    CSilentProgress silent;
    std::unique_ptr<IJobProgress> dialog;
    // One set through SetProgress comes first, even headless. Next comes the front end's dialog,
    // and the silent one fills in when there is no dialog.
    IJobProgress* progress = m_progress;
    if (!progress) {
        if (!options.headless && m_frontEnd)
            dialog = m_frontEnd->MakeProgress();
        progress = dialog ? dialog.get() : &silent;
    }

    // Must stand before run, which refers to the surface owned here. The font table made for the
    // device's resolution later goes to the sheet writer too, so sheets are drawn with the fonts
    // they were measured with.
    CJobPlan<CPdfSurface> plan(
        job, std::make_unique<CPdfSurface>(layout.device,
                                           std::make_shared<CPdfFontTable>(layout.device.dpi)));
    // Holds references to job, options, dest and layout, so it must not outlive this call.
    Run run(job, options, dest, layout, plan.GetSurface(), *progress);
    // True whenever the print dialog is bypassed: a PDF path, a queue name or a headless run
    // counts as much as the direct option.
    run.info.m_bDirect =
        options.direct || options.headless || !options.outputPdf.empty() || !options.queue.empty();

    const bool planned = BeginPrintingWithProgress(job, run.surface, run.info, *progress);

    PrintOutcome outcome = PrintOutcome::Stopped;
    if (!planned) {
        // Only a cancel is told apart here; for the other reasons NoteStop asks the job again.
        outcome = job.GetStopReason() == JobStop::Cancelled ? PrintOutcome::Cancelled
                                                            : PrintOutcome::Stopped;
    } else {
        run.title = JobTitle(job);
        outcome = ProducePages(job, run);
    }
    plan.End(); // the files are let go before the queue or the target is handed the PDF
    if (outcome == PrintOutcome::Printed)
        outcome = Deliver(run);
    return outcome;
}

// Qt's PDF writer says only that it failed; the system says why when the file is written
// to once more.
Error CJobRunner::WriteError(const Run& run, int errNo) {
    // Zero means that the write failed without a known reason, so the output is written to again
    // by name to get one. The temporary file must therefore still exist when this is called.
    if (errNo == 0) {
        std::string written;
        if (run.pdf && !run.pdf->TemporaryPath().empty())
            written = run.pdf->TemporaryPath();
        else if (run.spool)
            written = run.spool->FileName();
        // With no file to try, errNo stays 0 and the error goes out without a reason.
        if (!written.empty())
            errNo = WriteFailureErrno(written);
    }
    std::string text =
        run.dest.kind == JobDestination::Kind::Pdf
            ? Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Writing the PDF file %1 failed")),
                  {run.dest.path})
            : Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Writing the job for %1 into %2 failed")),
                  {run.dest.queue, CSpoolFile::TemporaryFolder()});
    // No reason follows the text in this case, so the sentence is closed here.
    if (errNo == 0)
        text += '.';
    return Error{text, errNo};
}

PrintOutcome CJobRunner::ProducePages(CPrintJob& job, Run& run) {
    // Pages given in the options replace the dialog's range; the two are not combined.
    std::vector<int> pages = JobPageSequence(
        run.options.pages.empty() ? run.dest.pages : run.options.pages, run.info.m_nMaxPage);
    // The job ends before the first page it does not continue to.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        run.info.m_nCurPage = pages[i];
        job.OnPrepareDC(run.info);
        if (!run.info.m_bContinuePrinting) {
            // Exactly i pages were accepted so far: for 2, 3, 9 with a stop at 9, i is 2 and pages
            // 2 and 3 remain. A stop at the first page leaves the list empty.
            pages.resize(i);
            break;
        }
    }
    // Comes before OpenOutput, so a job without pages makes no temporary file.
    if (pages.empty())
        return PrintOutcome::NothingToPrint;

    int fd = -1;
    if (const Error opened = OpenOutput(run, fd); opened.Failed())
        return Fail(opened);
    // A test signals the run at this known point: its temporary output exists, no sheet is
    // written yet.
    if (std::getenv("QUENDERLY_TEST_STOP_WHEN_OPEN") != nullptr)
        ::raise(SIGSTOP);

    // Counted after the list was cut, so the progress runs to the number of sheets really handed
    // to the writer.
    const int total = static_cast<int>(pages.size());
    CSheetWriter::Options options;
    options.title = run.title;
    options.threads = run.options.threads;
    options.deflateLevel = run.options.deflateLevel;
    CSheetWriter writer(run.layout.device, run.surface.Fonts());
    run.progress.Start(Tr(QT_TRANSLATE_NOOP("QObject", "Printing…")), total);
    // Sheets are drawn on the workers from the plan alone; each has its own job info. A
    // file that cannot be drawn any more stops itself only: its cells stay empty, and a
    // sheet that would hold nothing but its unprinted pages is left out, so no blank sheet
    // comes out for it. The others print.
    const CSheetWriter::End end = writer.Write(
        fd, pages, options,
        [&job](int page, CPdfSurface& surface) {
            CPrintInfo info;
            info.m_nCurPage = page;
            return !job.OnPrint(surface, info).NothingPrinted();
        },
        [&run, total](int written) {
            // Kept before the progress is asked, so the count is up to date even if the user
            // cancels now.
            run.printed = written;
            // The label names the sheet in work, one above those written: with 2 of 5 done it
            // shows sheet 3. The result of Update goes back to the writer, false being the wish to
            // cancel.
            return run.progress.Update(
                written, Arg(Tr(QT_TRANSLATE_NOOP("QObject", "Printing sheet %1 of %2…")),
                             {std::to_string(written + 1), std::to_string(total)}));
        });
    run.progress.Finish();
    // Closing can be the first call to report a failed write, so its result counts. errno is read
    // at once, before another call can change it.
    const int closed = ::close(fd) == 0 ? 0 : errno;

    Error error;
    if (end == CSheetWriter::End::Written && closed != 0)
        error = WriteError(run, closed);
    else if (end == CSheetWriter::End::Failed)
        error = WriteError(run, writer.Failure().errNo);
    // WriteError above may need the temporary file to find the reason, so the output is dropped
    // only here, yet before Fail shows its message.
    if (end == CSheetWriter::End::Cancelled || error.Failed()) {
        run.pdf.reset();
        run.spool.reset();
        return error.Failed() ? Fail(error) : PrintOutcome::Cancelled;
    }
    // Asked only after the writer has returned, since drawing a sheet can still stop a file. On
    // false the message was already shown, so only the output is dropped.
    if (!ReportFiles(job)) {
        run.pdf.reset();
        run.spool.reset();
        return PrintOutcome::Failed;
    }
    // With 5 sheets handed over and 1 left out, the report says 4.
    run.printed = total - writer.LeftOut();
    return PrintOutcome::Printed;
}

bool CJobRunner::ReportFiles(CPrintJob& job) {
    std::string stopped;
    int stoppedFiles = 0;
    int wholeFiles = 0;
    for (const CPrintFile* file : job.m_jobFiles) {
        const DrawResult stop = file->StoppedBy();
        int pageCount = 0;
        if (stop.status != DrawStatus::Drawn) {
            // The texts are joined line by line, so several stopped files give one message instead
            // of one each.
            stopped += (stopped.empty() ? "" : "\n") + StopText(file->GetPath(), stop);
            ++stoppedFiles;
        } else if (file->GetPageCount(pageCount) && pageCount > 0) {
            // Only a file drawn to its end with at least one page counts. An empty file next to a
            // stopped one does not make the job worth delivering.
            ++wholeFiles;
        }
        // Growth is only noted, not counted as a stop: the pages that were planned did print.
        if (stop.status == DrawStatus::Drawn && file->Grew()) {
            *m_err << "quenderly: note: "
                   << Arg(Tr(QT_TRANSLATE_NOOP("QObject", "%1 grew while it was printed; it is "
                                                          "printed as it was when it was read.")),
                          {file->GetPath()})
                   << std::endl;
        }
    }
    if (stoppedFiles == 0)
        return true;
    // Pieces of the stopped files alone are not worth the paper; and contents that list a
    // stopped file's pages as printed would not be true.
    if (wholeFiles == 0) {
        Fail(stopped);
        return false;
    }
    // With one file stopped and two whole, the job goes on to delivery, unless it has contents
    // sheets.
    if (job.m_contentsSheets > 0) {
        Fail(stopped + "\n" +
             Tr(QT_TRANSLATE_NOOP("QObject", "The contents would not match what was printed, "
                                             "so the job is not printed.")));
        return false;
    }
    // The others printed; the run still fails, as for a file that could not be opened.
    job.NoteStoppedFiles(stoppedFiles);
    // Kept and shown without Fail, because the job is still delivered and may end as Printed while
    // LastError names the stopped files.
    m_lastError = stopped;
    m_messages.Show(stopped, LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
    return true;
}

// On success the caller owns fd and has to close it, while run.pdf or run.spool keeps the
// temporary file itself.
Error CJobRunner::OpenOutput(Run& run, int& fd) {
    std::string path;
    if (run.dest.kind == JobDestination::Kind::Pdf) {
        run.pdf.emplace(run.dest.path, InputPaths(m_files));
        if (Error failed = run.pdf->Create(); failed.Failed())
            return failed;
        // The temporary file as it was made, never looked up again by its name.
        fd = ::fcntl(run.pdf->Descriptor(), F_DUPFD_CLOEXEC, 0);
        return fd < 0 ? WriteError(run, errno) : Error{};
    } else {
        if (Error failed = run.spool.emplace().Create(); failed.Failed())
            return failed;
        path = run.spool->FileName();
    }
    // Create has already made the spool file, so O_CREAT is left out: if the file has gone,
    // opening fails instead of making a new one under that name.
    fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return fd < 0 ? WriteError(run, errno) : Error{};
}

// Relies on ProducePages having closed the descriptor and on the plan being ended.
PrintOutcome CJobRunner::Deliver(Run& run) {
    if (run.dest.kind == JobDestination::Kind::Pdf) {
        if (const Error failed = run.pdf->Commit(); failed.Failed())
            return Fail(failed);
        // Filled only after Commit succeeded, so a failed one leaves the report empty; a PDF file
        // has no job number, hence the 0.
        m_lastJob = JobReport{std::string(), run.dest.path, run.printed, 0};
        return PrintOutcome::Printed;
    }

    const std::string spool = run.spool->FileName();
    // Checked before anything is sent, so that a PDF found incomplete does not reach the queue.
    // The file is then written to again to learn the reason, which may stay unknown.
    if (!IsCompletePdf(spool)) {
        const int errNo = WriteFailureErrno(spool);
        const std::string text = Arg(
            Tr(QT_TRANSLATE_NOOP("QObject", "Writing the job for %1 failed")), {run.dest.queue});
        return Fail(Error{errNo == 0 ? text + '.' : text, errNo});
    }
    IPrintQueues* queues = Queues();
    if (!queues)
        return PrintOutcome::Failed;
    // A copy, since the title and the shared printer's choices belong to this submission only and
    // the caller's options stay as they were.
    CupsJobOptions job = run.options.cups;
    job.title = run.title;
    if (run.dest.shared && m_frontEnd)
        m_frontEnd->AddSharedChoices(run.dest.queue, *queues, job);

    int id = 0;
    const Error submitted = queues->Submit(run.dest.queue, run.spool->FileName(), job, id);
    // libcups has sent the whole file once the job exists.
    run.spool.reset();
    // Looked at after the spool file was let go, so a refused job does not keep its file while the
    // message is shown.
    if (submitted.Failed())
        return Fail(submitted);
    // Filled before the wait below, so the queue and the job number can be read even when the wait
    // times out or the job fails.
    m_lastJob = JobReport{run.dest.queue, std::string(), run.printed, id};
    if (run.options.headless)
        *m_err << "quenderly: job " << id << " queued on " << Escaped(run.dest.queue) << std::endl;
    // Without a wait, Printed means that the queue accepted the job, not that paper came out.
    if (!run.options.waitForEnd)
        return PrintOutcome::Printed;

    std::string message;
    const CupsJobEnd end =
        queues->Follow(run.dest.queue, id, std::chrono::seconds(run.options.waitSeconds), message);
    switch (end) {
    case CupsJobEnd::Completed:
        return PrintOutcome::Printed;
    case CupsJobEnd::TimedOut:
        // Giving up the wait is no failure of the job, so there is no message box: the text goes
        // to the error stream and is kept for LastError.
        m_lastError = message;
        *m_err << "quenderly: " << message << std::endl;
        return PrintOutcome::StillQueued;
    case CupsJobEnd::Failed:
        break;
    }
    // The queue accepted the job but it did not complete; the message from Follow becomes the
    // error text.
    return Fail(message);
}

// Writes only for the two outcomes that bring no message of their own; a failure was already
// reported by Fail.
void CJobRunner::NoteStop(const CPrintJob& job, PrintOutcome outcome, const PrintOptions& options) {
    if (!options.headless)
        return;
    // Uses the fixed reason because a cancel while sheets are written is reported by the writer,
    // and the job's own stop reason need not show it.
    if (outcome == PrintOutcome::Cancelled)
        *m_err << "quenderly: " << StopNote(JobStop::Cancelled) << std::endl;
    else if (outcome == PrintOutcome::Stopped)
        *m_err << "quenderly: " << StopNote(job.GetStopReason()) << std::endl;
}

int HeadlessExitStatus(PrintOutcome outcome, const CPrintJob& job) {
    switch (outcome) {
    case PrintOutcome::Printed:
    case PrintOutcome::NothingToPrint:
        // Printed alone is not enough for 0: if one of three files failed and two printed, the
        // status is 1.
        return job.GetFailedFileCount() > 0 ? 1 : 0;
    case PrintOutcome::Stopped:
    case PrintOutcome::DialogCancelled:
    case PrintOutcome::Cancelled:
    case PrintOutcome::Failed:
        break;
    // Has its own status so that a script can tell a job that may still print from one that
    // failed.
    case PrintOutcome::StillQueued:
        return 3;
    }
    return 1;
}
