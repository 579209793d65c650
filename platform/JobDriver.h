#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>

#include <QString>

class CPrintJob;
class CQtPrinterSettings;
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
    QString outputPdf;         // print into this PDF file instead of a printer
    QString queue;             // print on this CUPS queue instead of the current printer
};

enum class PrintOutcome {
    Printed,         // pages went to the PDF file or the printer completed the job
    NothingToPrint,  // no file, or no page to print
    Stopped,         // the plan stopped (see CPrintJob::GetStopReason)
    DialogCancelled, // the print dialog or the file name dialog was cancelled
    Cancelled,       // the user cancelled while files were read or pages produced
    Failed,          // the destination refused or failed; LastError says why
};

// Runs a print job through its steps: the print dialog (unless direct or headless), the
// begin step measuring on the printer, one page after another (the painter, and so the
// output file or the spool job, is opened only when the first page is really printed),
// and the end step, always. Output goes into a PDF file (written beside its target and
// renamed over it on success) or through a temporary PDF into a CUPS queue, whose job is
// followed until it completes. Failures are shown through the message box (on stderr
// when headless) and kept for LastError.
class CJobDriver {
public:
    CJobDriver(CQuenderlyDoc& doc, IFileList& files, IMessageBox& messages,
               CQtPrinterSettings& printer);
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
    // How long a CUPS job may take: base plus perPage for every page sent.
    void SetCupsTimeout(std::chrono::milliseconds base, std::chrono::milliseconds perPage);

private:
    struct Destination;
    struct Run;

    bool ChooseDestination(const PrintOptions& options, QWidget* parent, Destination& dest,
                           PrintOutcome& outcome);
    bool CheckDestination(const Destination& dest);
    PrintOutcome RunJob(CPrintJob& job, const PrintOptions& options, Destination& dest,
                        QWidget* parent);
    PrintOutcome ProducePages(CPrintJob& job, Run& run);
    static bool OpenOutput(Run& run, QString& error);
    static QString WriteError(const Destination& dest);
    PrintOutcome Deliver(Run& run);
    IPrintDialogs& Dialogs();
    PrintOutcome Fail(const QString& error);
    void NoteStop(const CPrintJob& job, PrintOutcome outcome, const PrintOptions& options);

    CQuenderlyDoc& m_doc;
    IFileList& m_files;
    IMessageBox& m_messages;
    CQtPrinterSettings& m_printer;
    IPrintDialogs* m_dialogs = nullptr;
    IJobProgress* m_progress = nullptr;
    std::unique_ptr<IPrintDialogs> m_qtDialogs;
    std::ostream* m_err;
    std::chrono::milliseconds m_cupsBase{120000};
    std::chrono::milliseconds m_cupsPerPage{250};
    QString m_lastError;
};

// The exit status of a headless print: 0 when everything printed or there was nothing to
// print; 1 when a file could not be opened (the others still printed), the job was
// stopped, refused or cancelled, or the printer or PDF writer failed.
int HeadlessExitStatus(PrintOutcome outcome, const CPrintJob& job);
