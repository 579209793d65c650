// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "interfaces/Error.h"
#include "run/JobFrontEnd.h"
#include "run/PageSpans.h"
#include "run/PrintQueues.h"

class CPrintJob;
class CQuenderlyDoc;
class IFileList;
class IJobPrinter;
class IJobProgress;
class IMessageBox;

struct PrintOptions {
    bool direct = false;       // no print dialog ("Print all", the print switch)
    bool selectedOnly = false; // only the selected rows of the file list
    bool headless = false;     // no window: no dialogs, no progress, notes on stderr
    // Print into this PDF file (the system's bytes; "-" for standard output) instead of a
    // printer.
    std::string outputPdf;
    std::string queue; // print on this CUPS queue instead of the current printer
    // What the user chose for the job; the rest is the destination's own.
    CupsJobOptions cups;
    PageSpans pages; // job pages to print; empty for all (or the print dialog's range)
    // After CUPS holds the job: wait for its end (at most waitSeconds, when above 0).
    bool waitForEnd = false;
    int waitSeconds = 0;
    // Threads that draw sheets (0: one per usable CPU) and the deflate level of the PDF (-1: by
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

// What the last job that printed left: where it went, how many sheets, and the number
// CUPS gave it (0 for a PDF file).
struct JobReport {
    std::string queue; // empty for a PDF file
    std::string path;  // the PDF file, when not a queue
    int sheets = 0;
    int jobId = 0;
};

// Runs a print job through its steps: the destination (the window's dialogs through the
// front end, unless direct or headless), the begin step measuring on the printer, one
// page after another (the output file or the spool job is opened only when the first
// page is really printed), and the end step, always. Output goes into a PDF file (written
// beside its target and renamed over it on success) or through a temporary PDF into a
// queue; the run returns once the queue holds the job, or follows it to its end when
// asked. No job is ever cancelled by a timer. Failures are shown through the message box
// (on stderr when headless) and kept for LastError. It needs no Qt: the queues and the
// window are given to it, or absent, and its words come through the text translator.
class CJobRunner {
public:
    // queues and frontEnd may be null: jobs then go to PDF files only, without dialogs.
    CJobRunner(CQuenderlyDoc& doc, IFileList& files, IMessageBox& messages, IJobPrinter& printer,
               IPrintQueues* queues, IJobFrontEnd* frontEnd);
    ~CJobRunner();
    CJobRunner(const CJobRunner&) = delete;
    CJobRunner& operator=(const CJobRunner&) = delete;

    PrintOutcome Print(CPrintJob& job, const PrintOptions& options);

    const std::string& LastError() const { return m_lastError; }
    // Cleared when a job starts, filled once it printed.
    const JobReport& LastJob() const { return m_lastJob; }

    // Replaceable progress; nullptr gives the front end's dialog, or nothing headless.
    void SetProgress(IJobProgress* progress) { m_progress = progress; }
    // Where the headless one-line notes go (std::cerr by default).
    void SetErrorStream(std::ostream& stream) { m_err = &stream; }

private:
    struct Run;

    bool ChooseDestination(const PrintOptions& options, JobDestination& dest,
                           PrintOutcome& outcome);
    bool CheckDestination(const JobDestination& dest);
    PrintOutcome RunJob(CPrintJob& job, const PrintOptions& options, JobDestination& dest);
    PrintOutcome ProducePages(CPrintJob& job, Run& run);
    // After the sheets are written: a note for each file that grew while it printed, and
    // one message for the files whose rest was not printed, which fails the run. False
    // when no file printed whole, so the job is not delivered.
    bool ReportFiles(CPrintJob& job);
    // Opens the descriptor the PDF is written to (the temporary file beside the target, or
    // the spool file); fd stays -1 with the error.
    Error OpenOutput(Run& run, int& fd);
    // errNo: the errno of the failed write, or 0 to ask the system again.
    static Error WriteError(const Run& run, int errNo = 0);
    bool ChooseDefaultQueue(JobDestination& dest);
    PrintOutcome Deliver(Run& run);
    IPrintQueues* Queues();
    PrintOutcome Fail(const std::string& error);
    // Where a failure becomes text: its words with the system's reason.
    PrintOutcome Fail(const Error& error);
    void NoteStop(const CPrintJob& job, PrintOutcome outcome, const PrintOptions& options);

    CQuenderlyDoc& m_doc;
    IFileList& m_files;
    IMessageBox& m_messages;
    IJobPrinter& m_printer;
    IPrintQueues* m_queues;
    IJobFrontEnd* m_frontEnd;
    IJobProgress* m_progress = nullptr;
    std::ostream* m_err;
    std::string m_lastError;
    JobReport m_lastJob;
};

// The exit status of a headless print: 0 when everything printed or there was nothing to
// print; 1 when a file could not be opened (the others still printed), the job was
// stopped, refused or cancelled, or the printer or PDF writer failed; 3 when the wait for
// the job's end gave up with the job still queued.
int HeadlessExitStatus(PrintOutcome outcome, const CPrintJob& job);
