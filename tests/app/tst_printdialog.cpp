// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMap>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtTest>

#include "app/Commands.h"
#include "tests/app/AppFixture.h"

namespace {

// Qt's page setup dialog built as Print Setup builds it, read instead of shown.
class ReadPageSetup : public FakePrintDialogs {
public:
    QMap<QString, double> margins; // the greyed boxes by name, in the dialog's unit
    QString unit;
    bool PageSetup(QPrinter& printer, QWidget* parent) override {
        const auto dialog = CQtPrintDialogs::BuildPageSetup(printer, parent);
        for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"}) {
            if (auto* box = dialog->findChild<QDoubleSpinBox*>(name)) {
                margins[name] = box->value();
                if (box->isEnabled())
                    margins[name] = -1; // the Paper tab sets them
            }
        }
        if (auto* combo = dialog->findChild<QComboBox*>("unitCombo"))
            unit = combo->currentText();
        return false;
    }
};

} // namespace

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

    // Copies asked for in the dialog are for that job: the next one starts at one, in the
    // dialog and in Print all.
    void copiesAreForOneJob() {
        AppFixture f;
        f.Start({f.MakeFile("a.txt")});
        f.dialogs.accept = true;
        f.dialogs.pick = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(f.files.filePath("copies.pdf"));
            printer.setCopyCount(2);
        };
        int copiesInDialog = 0;
        f.Frame().OnCommand(ID_FILE_PRINT);
        QVERIFY(QFileInfo(f.files.filePath("copies.pdf")).size() > 0);
        QCOMPARE(f.printer.Printer().copyCount(), 1);
        f.dialogs.pick = [&](QPrinter& printer) { copiesInDialog = printer.copyCount(); };
        f.Frame().OnCommand(ID_FILE_PRINT);
        QCOMPARE(copiesInDialog, 1);
    }

    // Print Setup shows the margins of the Paper tab, greyed, not the printer's minimum.
    void pageSetupShowsTheRecordsMargins() {
        AppFixture f;
        f.Start();
        f.Doc().SetTopMargin(20);
        f.Doc().SetBottomMargin(12.5);
        f.Doc().SetLeftMargin(15);
        f.Doc().SetRightMargin(10);
        ReadPageSetup dialogs;
        f.View().SetDialogs(&dialogs);
        f.Frame().OnCommand(ID_FILE_PRINT_SETUP);
        QVERIFY2(dialogs.unit.contains("mm", Qt::CaseInsensitive) ||
                     dialogs.unit.contains("Millimet", Qt::CaseInsensitive),
                 qPrintable(dialogs.unit));
        QCOMPARE(dialogs.margins.value("topMargin"), 20.0);
        QCOMPARE(dialogs.margins.value("bottomMargin"), 12.5);
        QCOMPARE(dialogs.margins.value("leftMargin"), 15.0);
        QCOMPARE(dialogs.margins.value("rightMargin"), 10.0);
        // Afterwards the printer is back on its minimum margins, which the layout uses.
        const QMarginsF minimum = f.printer.Printer().pageLayout().minimumMargins();
        QCOMPARE(f.printer.Printer().pageLayout().margins(), minimum);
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
