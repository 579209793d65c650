// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sstream>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "job/FileListModel.h"
#include "job/PrintJob.h"
#include "platform/JobDriver.h"
#include "platform/PrintDialogs.h"
#include "platform/QtPrinterSettings.h"
#include "run/JobProgress.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

// Answers the print dialogs as told and records what it was shown.
class FakePrintDialogs : public IPrintDialogs {
public:
    bool accept = true;
    PageSpans pages; // what the user "chose"
    QString pdfName; // the answer of the PDF file name dialog
    // Run on the printer while "the dialog is open", as a user's choices would be.
    std::function<void(QPrinter&)> choose;
    int printShown = 0;
    int setupShown = 0;
    int pdfNameAsked = 0;

    bool Print(QPrinter& printer, PageSpans& chosen, QWidget*) override;
    bool PageSetup(QPrinter& printer, QWidget*) override;
    QString PdfFileName(QWidget*) override;
};

// Records the progress steps; cancels once `cancelAt` updates were seen (-1: never).
class FakeProgress : public IJobProgress {
public:
    int cancelAt = -1;
    int updates = 0;
    QStringList labels;

    void Start(const std::string& label, int) override { labels << QString::fromStdString(label); }
    bool Update(int, const std::string&) override { return cancelAt < 0 || ++updates <= cancelAt; }
    void Finish() override {}
};

// A document, a file list, the PDF stand-in printer and a driver wired to fakes, in a
// temporary folder.
class JobDriverTest : public testing::Test {
protected:
    JobDriverTest();

    // Writes a text file into the folder and adds it to the list; returns its path.
    QString AddFile(const QString& name, const QByteArray& text);
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Entries of the folder, hidden ones (temporary files) included.
    QStringList Entries() const;

    PrintOutcome PrintInto(const QString& pdf);

    QTemporaryDir m_dir;
    CQuenderlyDoc m_doc;
    CFileListModel m_list{m_doc};
    FakeMessageBox m_messages;
    CQtPrinterSettings m_printer{CQtPrinterSettings::Source::PdfStandIn};
    CPrintJob m_job{m_doc, m_list, m_messages};
    FakePrintDialogs m_dialogs;
    FakeProgress m_progress;
    std::ostringstream m_err;
    CJobDriver m_driver{m_doc, m_list, m_messages, m_printer};
};
