// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QListView>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStatusBar>
#include <QtTest>

#include "app/Commands.h"
#include "app/PreviewWidget.h"
#include "settings/QuenderlyDoc.h"
#include "tests/app/AppFixture.h"

namespace {

// The page count pdfinfo reads from a PDF file; -1 when it cannot.
int PdfPages(const QString& path) {
    // The count comes from a separate program, so it does not rely on what the application says
    // about its own print. pdfinfo must be on the search path, or the tests that count pages fail.
    QProcess info;
    info.start("pdfinfo", {path});
    // Waits up to 60 seconds. The wait also fails when the program could not be started.
    if (!info.waitForFinished(60000) || info.exitCode() != 0)
        return -1;
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // With MultilineOption the ^ matches at the start of every line; otherwise it would match only
    // at the start of the whole text. A line "Pages:   3" gives 3.
    const QRegularExpressionMatch match =
        QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

// Each test sets the answers of the fixture's dialogs first, then sends a command to the frame and
// reads the notes and the state of the actions. The answers must be in place before OnCommand,
// because the dialog is asked during that call.
class TestStatusBar : public QObject {
    Q_OBJECT
private slots:
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    // With no file, the commands that would act on files are off, and the status bar says
    // why; a file turns them on, a selection the remove command.
    void emptyListTurnsCommandsOffAndSaysWhy() {
        AppFixture f;
        f.Start();
        f.Frame().show();
        QVERIFY(f.Frame().statusBar()->isVisible());
        const int fileCommands[] = {ID_FILE_PRINT,   ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW,
                                    ID_REMOVE_FILES, ID_PRINT_SELECTED,    ID_PREVIEW_SELECTED};
        for (const int command : fileCommands)
            QVERIFY2(!f.Frame().Action(command)->isEnabled(), qPrintable(QString::number(command)));
        QCOMPARE(f.Frame().StatusNote(),
                 QString("The file list is empty: add files to print or preview them."));

        f.openDialog.answer = {f.MakeFile("a.txt")};
        f.Frame().OnCommand(ID_ADD_FILES);
        QCOMPARE(f.Files().GetRowCount(), 1);
        // These commands work on the whole list, so one file is enough for them. Removing needs a
        // selection as well, and adding a file does not select it.
        for (const int command : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
            QVERIFY(f.Frame().Action(command)->isEnabled());
        QVERIFY(!f.Frame().Action(ID_REMOVE_FILES)->isEnabled());
        QCOMPARE(f.Frame().StatusNote(), QString());

        f.SelectRows({0});
        QVERIFY(f.Frame().Action(ID_REMOVE_FILES)->isEnabled());
        // Goes through the action, not OnCommand: a disabled action ignores trigger(), so this
        // also shows that it was really on.
        f.Frame().Action(ID_REMOVE_FILES)->trigger();
        // Removing the last file must bring back the state of the start, the note included.
        QCOMPARE(f.Files().GetRowCount(), 0);
        QVERIFY(!f.Frame().Action(ID_FILE_PRINT_DIRECT)->isEnabled());
        QVERIFY(!f.Frame().Action(ID_REMOVE_FILES)->isEnabled());
        QCOMPARE(f.Frame().StatusNote(),
                 QString("The file list is empty: add files to print or preview them."));
    }

    // After Print all, the status bar tells how many sheets went where; the count is the
    // PDF's own.
    void printAllTellsWhatPrinted() {
        AppFixture f;
        f.Start({f.MakeFile("long.txt", 150), f.MakeFile("one.txt")});
        // One row and one column put a single page on a sheet, so the long file needs several
        // sheets.
        f.Doc().SetRows(1);
        f.Doc().SetColumns(1);
        f.dialogs.pdfPath = f.files.filePath("out.pdf");
        f.Frame().OnCommand(ID_FILE_PRINT_DIRECT);
        const int sheets = PdfPages(f.dialogs.pdfPath);
        // Two files alone would make two sheets; more than that shows that the long one runs on.
        // It also rules out the -1 of a failed count.
        QVERIFY(sheets > 2);
        QCOMPARE(f.Frame().StatusNote(),
                 QString("Printed %1 sheets into %2").arg(sheets).arg(f.dialogs.pdfPath));

        // The list is sorted, so row 1 is one.txt, after long.txt.
        f.SelectRows({1});
        f.dialogs.accept = true;
        // Plays the user's part in the print dialog. The new file name sends this print to
        // one.pdf, so its count is not mixed up with that of the first.
        f.dialogs.pick = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(f.files.filePath("one.pdf"));
        };
        f.Frame().OnCommand(ID_PRINT_SELECTED);
        QCOMPARE(PdfPages(f.files.filePath("one.pdf")), 1);
        // A single sheet takes the singular, unlike the text above.
        QCOMPARE(f.Frame().StatusNote(),
                 QString("Printed 1 sheet into %1").arg(f.files.filePath("one.pdf")));
    }

    // The status bar names the printer and paper of the next print, and follows Print
    // Setup and the print dialog; the toolbar's Print all says what it does and where.
    void printerAndPaperInView() {
        AppFixture f;
        f.Start({f.MakeFile("a.txt")});
        // No output file has been chosen yet, so the note speaks of a PDF file in general.
        QCOMPARE(f.Frame().PrinterNote(), QString("Printer: a PDF file, paper: A4"));
        QCOMPARE(f.Frame().Action(ID_FILE_PRINT_DIRECT)->toolTip(),
                 QString("Print all files at once to a PDF file, without the print dialog"));

        f.dialogs.accept = true;
        // Changes the paper only, so the printer half of the note must stay as it was.
        f.dialogs.setupPick = [](QPrinter& printer) {
            printer.setPageSize(QPageSize(QPageSize::Letter));
        };
        f.Frame().OnCommand(ID_FILE_PRINT_SETUP);
        QCOMPARE(f.dialogs.setupCalls, 1);
        QCOMPARE(f.Frame().PrinterNote(), QString("Printer: a PDF file, paper: Letter"));

        // This time both halves change. The note shows chosen.pdf without its folder although the
        // full path is set, and the choice outlasts the print, as the tooltip shows.
        f.dialogs.pick = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(f.files.filePath("chosen.pdf"));
            printer.setPageSize(QPageSize(QPageSize::A5));
        };
        f.Frame().OnCommand(ID_FILE_PRINT);
        QCOMPARE(f.Frame().PrinterNote(), QString("Printer: chosen.pdf, paper: A5"));
        QCOMPARE(f.Frame().Action(ID_FILE_PRINT_DIRECT)->toolTip(),
                 QString("Print all files at once to chosen.pdf, without the print dialog"));
    }

    // Delete in the preview removes no file: the list it belongs to is hidden.
    void deleteInThePreviewRemovesNothing() {
        AppFixture f;
        f.Start({f.MakeFile("a.txt"), f.MakeFile("b.txt")});
        f.Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.Frame()));
        // The selection turns the remove command on first; without it, finding the command off in
        // the preview would prove nothing.
        f.SelectRows({0});
        QVERIFY(f.Frame().Action(ID_REMOVE_FILES)->isEnabled());
        f.Frame().OnCommand(ID_FILE_PRINT_PREVIEW);
        QVERIFY(f.Frame().IsPreviewOpen());
        QVERIFY(!f.Frame().Action(ID_REMOVE_FILES)->isEnabled());
        // Tries both ways in. The key is pressed in the preview itself, while OnCommand does not
        // ask whether the action is enabled, so the command has to hold back on its own.
        QTest::keyClick(f.Frame().Preview(), Qt::Key_Delete);
        f.Frame().OnCommand(ID_REMOVE_FILES);
        QVERIFY(f.Frame().IsPreviewOpen());
        QCOMPARE(f.Files().GetRowCount(), 2);

        // Nothing is selected again here: the selection lasts through the preview, so closing it
        // is enough to turn the command back on.
        f.Frame().ClosePreview();
        QVERIFY(f.Frame().Action(ID_REMOVE_FILES)->isEnabled());
    }
};

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
