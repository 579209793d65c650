// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/JobDriver.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

#include "paper/JobPrinter.h"
#include "platform/DialogProgress.h"
#include "platform/PrintLayout.h"
#include "settings/QuenderlyDoc.h"

CJobDriver::CJobDriver(CQuenderlyDoc& doc, IFileList& files, IMessageBox& messages,
                       IJobPrinter& printer)
    : m_doc(doc), m_printer(printer), m_runner(doc, files, messages, printer, &m_queues, this) {}

CJobDriver::~CJobDriver() = default;

IPrintDialogs& CJobDriver::Dialogs() {
    if (m_dialogs)
        return *m_dialogs;
    if (!m_qtDialogs)
        m_qtDialogs = std::make_unique<CQtPrintDialogs>();
    return *m_qtDialogs;
}

bool CJobDriver::PrintSetup(QWidget* parent) {
    QPrinter* shared = m_printer.SharedPrinter();
    if (!shared)
        return false;
    // The dialog shows (greyed) and draws the margins the Paper tab sets; the printer goes
    // back to its minimum afterwards.
    double top = 0, bottom = 0, left = 0, right = 0;
    m_doc.GetTopMargin(&top);
    m_doc.GetBottomMargin(&bottom);
    m_doc.GetLeftMargin(&left);
    m_doc.GetRightMargin(&right);
    shared->setPageMargins(QMarginsF(left, top, right, bottom), QPageLayout::Millimeter);
    const bool accepted = Dialogs().PageSetup(*shared, parent);
    // Qt's page setup offers CUPS pages per sheet too; the grid is the program's.
    ResetDialogFiltering(*shared);
    m_printer.ResetToMinimumMargins();
    m_doc.SetMetricsValid(0);
    return accepted;
}

PrintOutcome CJobDriver::Print(CPrintJob& job, const PrintOptions& options, QWidget* parent) {
    m_parent = parent;
    const PrintOutcome outcome = m_runner.Print(job, options);
    m_parent = nullptr;
    // Copies are asked for one job: the next print dialog, or Print all, starts at one.
    if (QPrinter* shared = m_printer.SharedPrinter())
        shared->setCopyCount(1);
    return outcome;
}

IJobFrontEnd::Choice CJobDriver::ChooseDestination(bool direct, JobDestination& dest) {
    QWidget* parent = m_parent;
    if (!m_printer.SharedPrinter())
        return Choice::NoPrinter;
    QPrinter& shared = *m_printer.SharedPrinter();

    IPrintDialogs& dialogs = Dialogs();
    if (!direct) {
        const bool accepted = dialogs.Print(shared, dest.pages, parent);
        // The program filters and orders pages itself, and its margins stay in charge.
        ResetDialogFiltering(shared);
        m_printer.ResetToMinimumMargins();
        if (!accepted)
            return Choice::Cancelled;
    }

    dest.shared = true;
    if (!m_printer.Queue().empty()) {
        dest.kind = JobDestination::Kind::Cups;
        dest.queue = m_printer.Queue();
        return Choice::Chosen;
    }
    dest.kind = JobDestination::Kind::Pdf;
    // "Print to File" chosen in the dialog is the printer until another is chosen there;
    // without it there is no printer at all.
    if (!shared.outputFileName().isEmpty()) {
        dest.path = QFile::encodeName(shared.outputFileName()).toStdString();
        return Choice::Chosen;
    }
    dest.path = QFile::encodeName(dialogs.PdfFileName(parent)).toStdString();
    return dest.path.empty() ? Choice::Cancelled : Choice::Chosen;
}

std::unique_ptr<IJobProgress> CJobDriver::MakeProgress() {
    return std::make_unique<CDialogProgress>(m_parent);
}

void CJobDriver::AddSharedChoices(const std::string& queue, IPrintQueues& queues,
                                  CupsJobOptions& job) {
    const QPrinter* shared = m_printer.SharedPrinter();
    if (!shared)
        return;
    // The print dialog's choices, where they differ from what the destination does anyway.
    if (job.copies == 0 && shared->copyCount() > 1) {
        job.copies = shared->copyCount();
        job.collate = shared->collateCopies();
    }
    const std::string sides = CupsSides(*shared).toStdString();
    const std::string queueSides = queues.DefaultOption(queue, "sides");
    if (job.sides.empty() && sides != queueSides && !(sides == "one-sided" && queueSides.empty()))
        job.sides = sides;
    const std::string media = CupsMediaName(*shared).toStdString();
    if (job.media.empty() && !media.empty() && media != queues.DefaultOption(queue, "media"))
        job.media = media;
}
