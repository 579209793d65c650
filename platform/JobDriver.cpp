#include "platform/JobDriver.h"

#include <iostream>
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include "interfaces/MessageBox.h"
#include "engine/PrintFile.h"
#include "job/FileList.h"
#include "job/PrintJob.h"
#include "platform/CupsQueue.h"
#include "platform/JobPages.h"
#include "platform/JobProgress.h"
#include "platform/PdfTarget.h"
#include "platform/PrintDialogs.h"
#include "platform/PrintLayout.h"
#include "platform/QtPrinterSettings.h"
#include "platform/QtSurface.h"
#include "platform/RemoveOnSignal.h"
#include "resources/StringTable.h"
#include "settings/QuenderlyDoc.h"

struct CJobDriver::Destination {
    enum class Kind { Pdf, Cups };
    Kind kind = Kind::Pdf;
    QString path;  // the PDF file (Pdf)
    QString queue; // the CUPS queue (Cups)
    // The shared printer was chosen in the dialog or is the current printer: its layout,
    // copies and sides hold.
    bool shared = false;
    PageSpans pages;
};

struct CJobDriver::Run {
    Run(CPrintJob& j, Destination& d, QPrinter& m, CQtSurface& s, IJobProgress& p)
        : job(j), dest(d), measuring(m), surface(s), progress(p) {}

    CPrintJob& job;
    CPrintInfo info;
    Destination& dest;
    QPrinter& measuring;
    CQtSurface& surface;
    IJobProgress& progress;
    QString title;
    QPrinter output{QPrinter::HighResolution};
    std::optional<CPdfTarget> pdf;       // Pdf: the temporary file beside the target
    std::optional<QTemporaryFile> spool; // Cups: the rendered job
    std::unique_ptr<CRemoveOnSignal> spoolGuard;
    int printed = 0;
};

namespace {

QStringList InputPaths(const IFileList& files) {
    QStringList paths;
    for (int row = 0; row < files.GetRowCount(); ++row) {
        if (const CPrintFile* file = files.GetFile(row))
            paths << QString::fromStdString(file->GetPath());
    }
    return paths;
}

QString JobTitle(const CPrintJob& job) {
    if (job.m_jobFiles.empty())
        return QStringLiteral("Quenderly");
    QString title = QString::fromStdString(job.m_jobFiles.front()->GetFileName());
    if (job.m_jobFiles.size() > 1)
        title += QObject::tr(" and %1 more").arg(job.m_jobFiles.size() - 1);
    return title;
}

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
    case JobStop::None:
        break;
    }
    return "nothing printed";
}

} // namespace

CJobDriver::CJobDriver(CQuenderlyDoc& doc, IFileList& files, IMessageBox& messages,
                       CQtPrinterSettings& printer)
    : m_doc(doc), m_files(files), m_messages(messages), m_printer(printer), m_err(&std::cerr) {}

CJobDriver::~CJobDriver() = default;

void CJobDriver::SetCupsTimeout(std::chrono::milliseconds base, std::chrono::milliseconds perPage) {
    m_cupsBase = base;
    m_cupsPerPage = perPage;
}

IPrintDialogs& CJobDriver::Dialogs() {
    if (m_dialogs)
        return *m_dialogs;
    if (!m_qtDialogs)
        m_qtDialogs = std::make_unique<CQtPrintDialogs>();
    return *m_qtDialogs;
}

PrintOutcome CJobDriver::Fail(const QString& error) {
    m_lastError = error;
    m_messages.Show(error.toStdString(), LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
    return PrintOutcome::Failed;
}

bool CJobDriver::PrintSetup(QWidget* parent) {
    const bool accepted = Dialogs().PageSetup(m_printer.Printer(), parent);
    // Qt's page setup offers CUPS pages per sheet too; the grid is the program's.
    ResetDialogFiltering(m_printer.Printer());
    m_printer.ResetToMinimumMargins();
    m_doc.SetMetricsValid(0);
    return accepted;
}

PrintOutcome CJobDriver::Print(CPrintJob& job, const PrintOptions& options, QWidget* parent) {
    m_lastError.clear();
    job.m_selectedOnly = options.selectedOnly ? 1 : 0;
    Destination dest;
    PrintOutcome outcome = PrintOutcome::Failed;
    if (ChooseDestination(options, parent, dest, outcome) && CheckDestination(dest))
        outcome = RunJob(job, options, dest, parent);
    else if (outcome == PrintOutcome::Failed && m_lastError.isEmpty())
        outcome = Fail(QObject::tr("Printing failed."));
    // The dialog may have changed the printer, the paper or the orientation.
    m_doc.SetMetricsValid(0);
    NoteStop(job, outcome, options);
    return outcome;
}

bool CJobDriver::ChooseDestination(const PrintOptions& options, QWidget* parent, Destination& dest,
                                   PrintOutcome& outcome) {
    QPrinter& shared = m_printer.Printer();
    if (!options.outputPdf.isEmpty()) {
        dest.kind = Destination::Kind::Pdf;
        dest.path = options.outputPdf;
        return true;
    }
    if (!options.queue.isEmpty()) {
        dest.kind = Destination::Kind::Cups;
        dest.queue = options.queue;
        dest.shared = m_printer.HasRealPrinter() && shared.printerName() == options.queue;
        return true;
    }

    IPrintDialogs& dialogs = Dialogs();
    if (!options.direct && !options.headless) {
        const bool accepted = dialogs.Print(shared, dest.pages, parent);
        // The program filters and orders pages itself, and its margins stay in charge.
        ResetDialogFiltering(shared);
        m_printer.ResetToMinimumMargins();
        if (!accepted) {
            outcome = PrintOutcome::DialogCancelled;
            return false;
        }
    }

    dest.shared = true;
    if (m_printer.HasRealPrinter()) {
        dest.kind = Destination::Kind::Cups;
        dest.queue = shared.printerName();
        return true;
    }
    dest.kind = Destination::Kind::Pdf;
    // "Print to File" chosen in the dialog is the printer until another is chosen there;
    // without it there is no printer at all.
    if (!options.headless && !shared.outputFileName().isEmpty()) {
        dest.path = shared.outputFileName();
        return true;
    }
    if (options.headless) {
        Fail(QObject::tr("No printer is installed. Print into a PDF file with -o FILE."));
        return false;
    }
    dest.path = dialogs.PdfFileName(parent);
    if (dest.path.isEmpty()) {
        outcome = PrintOutcome::DialogCancelled;
        return false;
    }
    return true;
}

bool CJobDriver::CheckDestination(const Destination& dest) {
    QString error;
    if (dest.kind == Destination::Kind::Pdf)
        error = CheckPdfTarget(dest.path, InputPaths(m_files));
    else
        CCupsQueue(dest.queue).Check(error);
    if (error.isEmpty())
        return true;
    Fail(error);
    return false;
}

PrintOutcome CJobDriver::RunJob(CPrintJob& job, const PrintOptions& options, Destination& dest,
                                QWidget* parent) {
    std::unique_ptr<QPrinter> own;
    QPrinter* measuring = &m_printer.Printer();
    if (dest.kind == Destination::Kind::Pdf) {
        own = MakePdfLayoutPrinter(m_printer.Printer());
        measuring = own.get();
    } else if (!dest.shared) {
        own = MakeQueueLayoutPrinter(dest.queue, m_printer.Printer());
        measuring = own.get();
    }

    CSilentProgress silent;
    std::optional<CDialogProgress> dialog;
    IJobProgress* progress = m_progress;
    if (!progress) {
        if (options.headless) {
            progress = &silent;
        } else {
            dialog.emplace(parent);
            progress = &*dialog;
        }
    }

    CQtSurface surface(*measuring);
    Run run(job, dest, *measuring, surface, *progress);
    run.info.m_bDirect = options.direct || options.headless || !options.outputPdf.isEmpty() ||
                         !options.queue.isEmpty();

    job.SetPrepareProgress(
        [progress](int file, int files, std::uint64_t done, std::uint64_t total) {
            const double part = total ? double(done) / double(total) : 1.0;
            return progress->Update(int(1000.0 * (file + part) / std::max(files, 1)),
                                    QObject::tr("Reading file %1 of %2…").arg(file + 1).arg(files));
        });
    progress->Start(QObject::tr("Reading files…"), 1000);
    const bool planned = job.OnBeginPrinting(surface, run.info);
    job.SetPrepareProgress({});
    progress->Finish();

    PrintOutcome outcome = PrintOutcome::Stopped;
    if (!planned) {
        outcome = job.GetStopReason() == JobStop::Cancelled ? PrintOutcome::Cancelled
                                                            : PrintOutcome::Stopped;
    } else {
        run.title = JobTitle(job);
        outcome = ProducePages(job, run);
    }
    job.OnEndPrinting();
    surface.SetPainter(nullptr);
    if (outcome == PrintOutcome::Printed)
        outcome = Deliver(run);
    return outcome;
}

// Qt's PDF writer says only that it failed; a full disk is by far the likeliest cause.
QString CJobDriver::WriteError(const Destination& dest) {
    if (dest.kind == Destination::Kind::Pdf)
        return QObject::tr("Writing the PDF file %1 failed (is the disk full?).").arg(dest.path);
    return QObject::tr("Writing the job for %1 into %2 failed (is the disk full?).")
        .arg(dest.queue, QDir::tempPath());
}

PrintOutcome CJobDriver::ProducePages(CPrintJob& job, Run& run) {
    const std::vector<int> pages = JobPageSequence(run.dest.pages, run.info.m_nMaxPage);
    const int total = static_cast<int>(pages.size());
    QPainter painter;
    bool cancelled = false;
    QString error;
    run.progress.Start(QObject::tr("Printing…"), total);
    for (const int page : pages) {
        run.info.m_nCurPage = page;
        job.OnPrepareDC(run.info);
        if (!run.info.m_bContinuePrinting)
            break;
        if (!run.progress.Update(
                run.printed,
                QObject::tr("Printing page %1 of %2…").arg(run.printed + 1).arg(total))) {
            cancelled = true;
            break;
        }
        if (run.printed == 0) {
            if (!OpenOutput(run, error) || !painter.begin(&run.output)) {
                if (error.isEmpty())
                    error = WriteError(run.dest);
                break;
            }
            run.surface.SetPainter(&painter);
        } else if (!run.output.newPage()) {
            error = WriteError(run.dest);
            break;
        }
        job.OnPrint(run.surface, run.info);
        ++run.printed;
    }
    run.surface.SetPainter(nullptr);
    if (painter.isActive() && !painter.end() && error.isEmpty())
        error = WriteError(run.dest);
    run.progress.Finish();

    if (cancelled || !error.isEmpty()) {
        run.pdf.reset();
        run.spoolGuard.reset();
        run.spool.reset();
        return cancelled ? PrintOutcome::Cancelled : Fail(error);
    }
    return run.printed > 0 ? PrintOutcome::Printed : PrintOutcome::NothingToPrint;
}

bool CJobDriver::OpenOutput(Run& run, QString& error) {
    MatchPdfOutput(run.output, run.measuring);
    run.output.setDocName(run.title);
    run.output.setCreator(QStringLiteral("Quenderly"));
    if (run.dest.kind == Destination::Kind::Pdf) {
        run.pdf.emplace(run.dest.path);
        if (!run.pdf->Create(error))
            return false;
        run.output.setOutputFileName(run.pdf->TemporaryPath());
        return true;
    }
    run.spool.emplace(QDir::tempPath() + QStringLiteral("/quenderly-XXXXXX.pdf"));
    if (!run.spool->open()) {
        error = QObject::tr("Cannot create a temporary file for the printer: %1")
                    .arg(run.spool->errorString());
        return false;
    }
    run.spool->close();
    run.spoolGuard = std::make_unique<CRemoveOnSignal>(run.spool->fileName());
    run.output.setOutputFileName(run.spool->fileName());
    return true;
}

PrintOutcome CJobDriver::Deliver(Run& run) {
    QString error;
    if (run.dest.kind == Destination::Kind::Pdf) {
        if (!run.pdf->Commit(error))
            return Fail(error);
        return PrintOutcome::Printed;
    }

    if (!IsCompletePdf(run.spool->fileName()))
        return Fail(
            QObject::tr("Writing the job for %1 failed (is the disk full?).").arg(run.dest.queue));
    CupsJobOptions job;
    job.title = run.title;
    job.media = CupsMediaName(run.measuring);
    if (run.dest.shared) {
        const QPrinter& shared = m_printer.Printer();
        job.copies = shared.copyCount();
        job.collate = shared.collateCopies();
        job.sides = CupsSides(shared);
    }
    const CCupsQueue queue(run.dest.queue);
    const int id = queue.Submit(run.spool->fileName(), job, error);
    // libcups has sent the whole file once the job exists.
    run.spoolGuard.reset();
    run.spool.reset();
    if (id == 0)
        return Fail(error);

    run.progress.Start(QObject::tr("Waiting for %1 to finish job %2…").arg(run.dest.queue).arg(id),
                       0);
    const auto timeout = m_cupsBase + m_cupsPerPage * run.printed;
    const bool completed = queue.Wait(
        id, timeout, [&run] { return run.progress.Update(0); }, error);
    run.progress.Finish();
    return completed ? PrintOutcome::Printed : Fail(error);
}

void CJobDriver::NoteStop(const CPrintJob& job, PrintOutcome outcome, const PrintOptions& options) {
    if (!options.headless)
        return;
    if (outcome == PrintOutcome::Cancelled)
        *m_err << "quenderly: " << StopNote(JobStop::Cancelled) << std::endl;
    else if (outcome == PrintOutcome::Stopped)
        *m_err << "quenderly: " << StopNote(job.GetStopReason()) << std::endl;
}

int HeadlessExitStatus(PrintOutcome outcome, const CPrintJob& job) {
    switch (outcome) {
    case PrintOutcome::Printed:
    case PrintOutcome::NothingToPrint:
        return job.GetFailedFileCount() > 0 ? 1 : 0;
    case PrintOutcome::Stopped:
    case PrintOutcome::DialogCancelled:
    case PrintOutcome::Cancelled:
    case PrintOutcome::Failed:
        break;
    }
    return 1;
}
