// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The running shell for widget tests: the real application object on an in-memory store
// and the PDF stand-in printer, offscreen, with a temporary config home and text files.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QListView>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/FilesPage.h"
#include "app/MainFrame.h"
#include "app/OpenFilesDialog.h"
#include "app/QuenderlyApp.h"
#include "app/QuenderlyView.h"
#include "cli/CommandLine.h"
#include "platform/PrintDialogs.h"
#include "platform/QtPrinterSettings.h"
#include "tests/support/Fakes.h"

// Answers the print dialogs without a window: the print dialog is cancelled unless told.
class FakePrintDialogs : public IPrintDialogs {
public:
    int printCalls = 0;
    int setupCalls = 0;
    bool accept = false;
    QString pdfPath; // the answer of the PDF file name dialog
    int pdfNameCalls = 0;
    // What the print dialog opened on, and what the user picks there (nothing when empty).
    PrinterChoice shown;
    std::function<void(QPrinter&)> pick;
    PageSpans pages; // the job pages chosen
    bool Print(QPrinter& printer, PageSpans& chosen, QWidget*) override {
        ++printCalls;
        shown = CurrentChoice(printer);
        if (accept && pick)
            pick(printer);
        chosen = pages;
        return accept;
    }
    std::function<void(QPrinter&)> setupPick; // what the user picks in Print Setup
    bool PageSetup(QPrinter& printer, QWidget*) override {
        ++setupCalls;
        if (accept && setupPick)
            setupPick(printer);
        return accept;
    }
    // What the dialog asked of the job; nothing reads it from the printer.
    std::optional<DialogJobChoices> choices;
    DialogJobChoices JobChoices(const QPrinter& printer) const override {
        return choices ? *choices : IPrintDialogs::JobChoices(printer);
    }
    QString PdfFileName(QWidget*) override {
        ++pdfNameCalls;
        return pdfPath;
    }
};

class FakeOpenFilesDialog : public IOpenFilesDialog {
public:
    QStringList answer;
    int calls = 0;
    QStringList GetOpenFileNames(QWidget*) override {
        ++calls;
        return answer;
    }
};

struct AppFixture {
    QTemporaryDir config;
    QTemporaryDir files;
    MemoryStore store;
    CQtPrinterSettings printer{CQtPrinterSettings::Source::PdfStandIn};
    FakePrintDialogs dialogs;
    FakeOpenFilesDialog openDialog;
    FakeMessageBox messages;             // answers Yes, as a headless run does
    IMessageBox* messageBox = &messages; // what the application is given at Start
    std::unique_ptr<CQuenderlyApp> app;
    std::optional<int> status;

    AppFixture() {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }

    // A text file of `lines` numbered lines in the fixture's folder; its full path.
    QString MakeFile(const QString& name, int lines = 3) {
        const QString path = files.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            for (int i = 1; i <= lines; ++i)
                file.write(QByteArray("line ") + QByteArray::number(i) + '\n');
        }
        return path;
    }

    // Start-up with a command line, relative names against the fixture's folder.
    void Start(const QStringList& words = {}) {
        std::vector<std::string> args;
        for (const QString& w : words)
            args.push_back(w.toStdString());
        app = std::make_unique<CQuenderlyApp>(store, printer, messageBox);
        status = app->InitInstance(CCommandLine::Parse(args, files.path().toStdString()));
        if (app->MainFrame()) {
            View().SetDialogs(&dialogs);
            Files().SetOpenFilesDialog(&openDialog);
        }
    }

    CMainFrame& Frame() { return *app->MainFrame(); }
    CQuenderlyView& View() { return Frame().View(); }
    CFilesPage& Files() { return View().FilesPage(); }
    CQuenderlyDoc& Doc() { return app->Document(); }

    // The rows' base names with extension, in list order.
    QStringList Names() {
        QStringList names;
        for (int row = 0; row < Files().GetRowCount(); ++row)
            names << QFileInfo(Files().PathAt(row)).fileName();
        return names;
    }

    void SelectRows(std::initializer_list<int> rows) {
        QItemSelectionModel* selection = Files().ListView()->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(Files().ListView()->model()->index(row, 0),
                              QItemSelectionModel::Select);
    }

    void ShowTab(int index) { View().TabWidget()->setCurrentIndex(index); }
};
