// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtTest>

#include "app/Commands.h"
#include "tests/app/AppFixture.h"

class TestPrintDialog : public QObject {
    Q_OBJECT

    static QComboBox* Printers(QPrintDialog& dialog) {
        return dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    }

private slots:
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    // "Print to File" picked in the dialog is the printer of the next "Print all" (no file
    // name is asked again), and the next dialog opens on it.
    void fileChosenInTheDialogIsThePrinter() {
        AppFixture f;
        f.Start({f.MakeFile("a.txt")});
        const QString chosen = f.files.filePath("chosen.pdf");
        f.dialogs.accept = true;
        f.dialogs.pick = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(chosen);
        };
        f.Frame().OnCommand(ID_FILE_PRINT);
        QVERIFY(QFileInfo(chosen).size() > 0);
        QFile::remove(chosen);

        f.dialogs.pick = {};
        f.Frame().OnCommand(ID_FILE_PRINT_DIRECT);
        QCOMPARE(f.dialogs.pdfNameCalls, 0);
        QVERIFY(QFileInfo(chosen).size() > 0);

        f.Frame().OnCommand(ID_FILE_PRINT);
        QVERIFY(f.dialogs.shown.toFile);
        QCOMPARE(f.dialogs.shown.file, chosen);
    }

    // Qt's dialog, shown without waiting on it: it opens on what the printer prints on,
    // and accepting keeps that; a queue when CUPS has one.
    void dialogOpensOnThePrinterInUse() {
        QTemporaryDir dir;
        const QString file = dir.filePath("out.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        {
            // Showing the dialog moves the printer to the default queue, so what it printed
            // on is taken first.
            const PrinterChoice before = CurrentChoice(printer);
            QPrintDialog dialog(&printer);
            dialog.show();
            SelectInDialog(dialog, before);
            QComboBox* printers = Printers(dialog);
            QVERIFY(printers);
            QVERIFY2(!QPrinterInfo::availablePrinterNames().contains(printers->currentText()),
                     qPrintable(printers->currentText()));
            QCOMPARE(dialog.findChild<QLineEdit*>("filename")->text(), file);
            dialog.accept();
        }
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.outputFileName(), file);

        const QStringList queues = QPrinterInfo::availablePrinterNames();
        if (queues.isEmpty())
            QSKIP("no CUPS queue to choose");
        const QString queue = queues.last();
        {
            const PrinterChoice before = CurrentChoice(printer);
            QPrintDialog dialog(&printer);
            dialog.show();
            SelectInDialog(dialog, before);
            Printers(dialog)->setCurrentIndex(Printers(dialog)->findText(queue));
            dialog.reject();
            RestoreChoice(printer, before); // as a cancelled dialog does
        }
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.outputFileName(), file);
        {
            QPrintDialog dialog(&printer);
            dialog.show();
            Printers(dialog)->setCurrentIndex(Printers(dialog)->findText(queue));
            dialog.accept();
        }
        QCOMPARE(CurrentChoice(printer).queue, queue);
        QVERIFY(!CurrentChoice(printer).toFile);
        {
            const PrinterChoice before = CurrentChoice(printer);
            QPrintDialog dialog(&printer);
            dialog.show();
            SelectInDialog(dialog, before);
            QCOMPARE(Printers(dialog)->currentText(), queue);
        }
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
