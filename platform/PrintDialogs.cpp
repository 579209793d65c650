#include "platform/PrintDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

namespace {

// The print engine property under which Qt's CUPS support keeps the job's CUPS options,
// as a flat list of names and values.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// CUPS options through which the dialog filters or rearranges pages.
bool IsFilteringOption(const QString& name) {
    static const QStringList names = {"page-set",    "number-up",   "number-up-layout",
                                      "page-ranges", "outputorder", "page-border"};
    return names.contains(name);
}

} // namespace

PrinterChoice CurrentChoice(const QPrinter& printer) {
    PrinterChoice choice;
    choice.toFile = printer.outputFormat() == QPrinter::PdfFormat;
    if (choice.toFile)
        choice.file = printer.outputFileName();
    else
        choice.queue = printer.printerName();
    return choice;
}

void RestoreChoice(QPrinter& printer, const PrinterChoice& choice) {
    if (CurrentChoice(printer) == choice)
        return;
    if (choice.toFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.file);
    } else {
        printer.setOutputFileName(QString());
        printer.setPrinterName(choice.queue);
    }
}

void SelectInDialog(QPrintDialog& dialog, const PrinterChoice& choice) {
    // The printer list and the file name box of Qt's own dialog on this platform.
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (!printers)
        return;
    int index = -1;
    if (choice.toFile) {
        // The file entry is the one that names no queue.
        const QStringList queues = QPrinterInfo::availablePrinterNames();
        for (int i = printers->count() - 1; i >= 0 && index < 0; --i) {
            const QString text = printers->itemText(i);
            if (!text.isEmpty() && !queues.contains(text))
                index = i;
        }
    } else {
        index = printers->findText(choice.queue);
    }
    if (index >= 0)
        printers->setCurrentIndex(index);
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (choice.toFile && file && !choice.file.isEmpty())
        file->setText(choice.file);
}

PageSpans ChosenPages(const QPrinter& printer) {
    PageSpans pages;
    if (printer.printRange() != QPrinter::PageRange)
        return pages;
    for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
        pages.push_back(PageSpan{range.from, range.to});
    if (pages.empty() && printer.fromPage() > 0)
        pages.push_back(PageSpan{printer.fromPage(), printer.toPage()});
    return pages;
}

void ResetDialogFiltering(QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    printer.setPageOrder(QPrinter::FirstPageFirst);

    QPrintEngine* engine = printer.printEngine();
    if (!engine)
        return;
    const QStringList options = engine->property(kCupsOptions).toStringList();
    if (options.isEmpty())
        return;
    QStringList kept;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (IsFilteringOption(options[i]))
            continue;
        kept << options[i] << options[i + 1];
    }
    engine->setProperty(kCupsOptions, kept);
}

bool CQtPrintDialogs::Print(QPrinter& printer, PageSpans& pages, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // The selected-files commands stand in for a selection; a current page means nothing
    // before the job is planned.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The page count is known only after planning, so any range may be asked for.
    dialog.setMinMax(1, 99999);
    const PrinterChoice before = CurrentChoice(printer);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    SelectInDialog(dialog, before);
    if (dialog.exec() != QDialog::Accepted) {
        RestoreChoice(printer, before);
        return false;
    }
    pages = ChosenPages(printer);
    return true;
}

bool CQtPrintDialogs::PageSetup(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString CQtPrintDialogs::PdfFileName(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QObject::tr("Print into PDF file"), QString(),
                                        QObject::tr("PDF files (*.pdf)"));
}
