// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <memory>

#include <QString>

#include "platform/PrintDialogs.h"
#include "queue/CupsQueues.h"
// Callers pass the application's printer settings as the job's printer.
#include "platform/QtPrinterSettings.h"
#include "run/JobRunner.h"

class CPrintJob;
class CQuenderlyDoc;
class IFileList;
class IJobProgress;
class IMessageBox;
class QWidget;

// A print job of the program with its window and CUPS: the job runner with the print and
// page setup dialogs on the shared printer, a progress dialog, and the queues of CUPS.
class CJobDriver final : private IJobFrontEnd {
public:
    CJobDriver(CQuenderlyDoc& doc, IFileList& files, IMessageBox& messages, IJobPrinter& printer);
    ~CJobDriver() override;
    CJobDriver(const CJobDriver&) = delete;
    CJobDriver& operator=(const CJobDriver&) = delete;

    // A job; its dialogs are shown over parent (may be null).
    PrintOutcome Print(CPrintJob& job, const PrintOptions& options, QWidget* parent);

    // Print Setup: the page setup dialog on the shared printer, then the margins back to
    // the printer's minimum. False when cancelled.
    bool PrintSetup(QWidget* parent);

    const std::string& LastError() const { return m_runner.LastError(); }
    const JobReport& LastJob() const { return m_runner.LastJob(); }

    // Replaceable parts; nullptr gives the Qt dialogs, and a progress dialog in the GUI or
    // nothing headless.
    void SetDialogs(IPrintDialogs* dialogs) { m_dialogs = dialogs; }
    void SetProgress(IJobProgress* progress) { m_runner.SetProgress(progress); }
    // Where the headless one-line notes go (std::cerr by default).
    void SetErrorStream(std::ostream& stream) { m_runner.SetErrorStream(stream); }

private:
    Choice ChooseDestination(bool direct, JobDestination& dest) override;
    std::unique_ptr<IJobProgress> MakeProgress() override;
    void AddSharedChoices(const std::string& queue, IPrintQueues& queues,
                          CupsJobOptions& job) override;
    IPrintDialogs& Dialogs();

    CQuenderlyDoc& m_doc;
    IJobPrinter& m_printer;
    CCupsQueues m_queues;
    CJobRunner m_runner;
    IPrintDialogs* m_dialogs = nullptr;
    QWidget* m_parent = nullptr; // the window of the job being run
    std::unique_ptr<IPrintDialogs> m_qtDialogs;
};
