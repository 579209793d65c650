#include "platform/PrintDialogs.h"

#include <QFileDialog>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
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
    if (dialog.exec() != QDialog::Accepted)
        return false;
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
