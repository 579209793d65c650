// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include <QString>

#include "platform/CupsQueue.h"
#include "platform/PrintDialogs.h"
// Callers pass the application's printer settings as the job's printer.
#include "platform/QtPrinterSettings.h"

class CPrintJob;
class CQuenderlyDoc;
class IFileList;
class IJobProgress;
class IMessageBox;
class IPrintDialogs;
class QWidget;

struct PrintOptions {
    bool direct = false;       // no print dialog ("Print all", the print switch)
    bool selectedOnly = false; // only the selected rows of the file list
    bool headless = false;     // no window: no dialogs, no progress, notes on stderr
    // Print into this PDF file (the system's bytes; "-" for standard output) instead of a
    // printer.
    std::string outputPdf;
    QString queue; // print on this CUPS queue instead of the current printer
    // What the user chose for the job; the rest is the destination's own.
    CupsJobOptions cups;
    PageSpans pages; // job pages to print; empty for all (or the print dialog's range)
    // After CUPS holds the job: wait for its end (at most waitSeconds, when above 0).
    bool waitForEnd = false;
    int waitSeconds = 0;
    // Threads that draw sheets (0: one per core) and the deflate level of the PDF (-1: by
    // the threads; a fixed level gives the same bytes at any thread count).
    int threads = 0;
    int deflateLevel = -1;
};

enum class PrintOutcome {
    Printed,         // pages went to the PDF file, or CUPS holds (or completed) the job
    NothingToPrint,  // no file, or no page to print
    Stopped,         // the plan stopped (see CPrintJob::GetStopReason)
    DialogCancelled, // the print dialog or the file name dialog was cancelled
    Cancelled,       // the user cancelled while files were read or pages produced
    Failed,          // the destination refused or failed; LastError says why
    StillQueued,     // the wait for the job's end gave up; the job stays queued
};

// Runs a print job through its steps: the print dialog (unless direct or headless), the
// begin step measuring on the printer, one page after another (the painter, and so the
// output file or the spool job, is opened only when the first page is really printed),
// and the end step, always. Output goes into a PDF file (written beside its target and
// renamed over it on success) or through a temporary PDF into a CUPS queue; the run
// returns once CUPS holds the job, or follows it to its end when asked. No job is ever
// cancelled by a timer. Failures are shown through the message box (on stderr when
// headless) and kept for LastError.
class CJobDriver {
public:
    CJobDriver(CQuenderlyDoc& doc, IFileList& files, IMessageBox& messages, IJobPrinter& printer);
    ~CJobDriver();
    CJobDriver(const CJobDriver&) = delete;
    CJobDriver& operator=(const CJobDriver&) = delete;

    PrintOutcome Print(CPrintJob& job, const PrintOptions& options, QWidget* parent);

    // Print Setup: the page setup dialog on the shared printer, then the margins back to
    // the printer's minimum. False when cancelled.
    bool PrintSetup(QWidget* parent);

    QString LastError() const { return m_lastError; }

    // Replaceable parts; nullptr gives the Qt dialogs, and a progress dialog in the GUI or
    // nothing headless.
    void SetDialogs(IPrintDialogs* dialogs) { m_dialogs = dialogs; }
    void SetProgress(IJobProgress* progress) { m_progress = progress; }
    // Where the headless one-line notes go (std::cerr by default).
    void SetErrorStream(std::ostream& stream) { m_err = &stream; }

private:
    struct Destination;
    struct Run;

    bool ChooseDestination(const PrintOptions& options, QWidget* parent, Destination& dest,
                           PrintOutcome& outcome);
    bool CheckDestination(const Destination& dest);
    PrintOutcome RunJob(CPrintJob& job, const PrintOptions& options, Destination& dest,
                        QWidget* parent);
    PrintOutcome ProducePages(CPrintJob& job, Run& run);
    // Opens the descriptor the PDF is written to (the temporary file beside the target, or
    // the spool file); fd stays -1 with the error.
    static Error OpenOutput(Run& run, int& fd);
    // errNo: the errno of the failed write, or 0 to ask the system again.
    static Error WriteError(const Run& run, int errNo = 0);
    bool ChooseDefaultQueue(Destination& dest);
    PrintOutcome Deliver(Run& run);
    IPrintDialogs& Dialogs();
    PrintOutcome Fail(const QString& error);
    // Where a failure becomes text: its words with the system's reason.
    PrintOutcome Fail(const Error& error);
    void NoteStop(const CPrintJob& job, PrintOutcome outcome, const PrintOptions& options);

    CQuenderlyDoc& m_doc;
    IFileList& m_files;
    IMessageBox& m_messages;
    IJobPrinter& m_printer;
    IPrintDialogs* m_dialogs = nullptr;
    IJobProgress* m_progress = nullptr;
    std::unique_ptr<IPrintDialogs> m_qtDialogs;
    std::ostream* m_err;
    QString m_lastError;
};

// The exit status of a headless print: 0 when everything printed or there was nothing to
// print; 1 when a file could not be opened (the others still printed), the job was
// stopped, refused or cancelled, or the printer or PDF writer failed; 3 when the wait for
// the job's end gave up with the job still queued.
int HeadlessExitStatus(PrintOutcome outcome, const CPrintJob& job);
