// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrintDialogs.h"

#include <algorithm>
#include <limits>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include "platform/DialogKeys.h"
#include "queue/QueueLayout.h"

namespace {

// The print engine property under which Qt's CUPS support keeps the job's CUPS options,
// as a flat list of names and values.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// CUPS options through which the dialog filters or rearranges pages.
bool IsFilteringOption(const QString& name) {
    // Matching is exact and case-sensitive. An option that is not listed here passes through
    // ResetDialogFiltering unchanged.
    static const QStringList names = {"page-set",    "number-up",   "number-up-layout",
                                      "page-ranges", "outputorder", "page-border"};
    return names.contains(name);
}

} // namespace

// Each comma-separated item becomes one span, in the order typed and with repeats kept: "1,3-5,8"
// gives 1 to 1, 3 to 5 and 8 to 8. One bad item rejects the whole list. Empty text splits into a
// single empty item, which is no number, so it yields nullopt and not an empty list.
std::optional<PageSpans> ParsePageList(const QString& text) {
    PageSpans spans;
    const QStringList items = text.split(QLatin1Char(','));
    for (const QString& raw : items) {
        const QString item = raw.trimmed();
        bool ok = false;
        PageSpan span;
        // Only the first dash splits the item. "-5" therefore has an empty start and "3-5-7" has
        // "5-7" as its end; neither converts to a number, so both are refused.
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            span.from = span.to = item.toInt(&ok);
        } else {
            span.from = item.left(dash).trimmed().toInt(&ok);
            const QString last = item.mid(dash + 1).trimmed();
            bool lastOk = true;
            // An open end such as "4-" runs to the largest int, because the number of sheets is
            // not known here.
            span.to = last.isEmpty() ? std::numeric_limits<int>::max() : last.toInt(&lastOk);
            ok = ok && lastOk;
        }
        // Refuses "0", a backward range such as "5-3", and numbers too large for an int, for which
        // toInt reports failure.
        if (!ok || span.from < 1 || span.to < span.from)
            return std::nullopt;
        spans.push_back(span);
    }
    return spans;
}

// Reads the choices without changing the printer, so it has to run before ResetDialogFiltering,
// which wipes both sources used here: the page order and the CUPS options. Reverse is set if
// either source asks for it. With no engine or no options, the other fields keep their defaults.
DialogJobChoices TakeJobChoices(const QPrinter& printer) {
    DialogJobChoices choices;
    choices.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    QPrintEngine* engine = const_cast<QPrinter&>(printer).printEngine();
    const QStringList options =
        engine ? engine->property(kCupsOptions).toStringList() : QStringList();
    // Names sit at even positions with their value right after; a last name without a value is
    // ignored.
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        const QString& value = options[i + 1];
        if (options[i] == QLatin1String("page-set"))
            choices.pageSet = value == QLatin1String("odd")    ? DialogJobChoices::PageSet::Odd
                              : value == QLatin1String("even") ? DialogJobChoices::PageSet::Even
                                                               : DialogJobChoices::PageSet::All;
        else if (options[i] == QLatin1String("number-up"))
            choices.pagesPerSheet = std::max(1, value.toInt());
        else if (options[i] == QLatin1String("outputorder"))
            choices.reverse = choices.reverse || value == QLatin1String("reverse");
    }
    return choices;
}

// Fills only the file or only the queue, and leaves the other at its default, so two choices can
// be compared as a whole.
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
        // An empty file name alone would turn the printer native.
        printer.setOutputFileName(choice.file);
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        // The file name is cleared first, which takes the printer out of file output before the
        // queue is named.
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
        // Searched from the end, skipping entries without text: with "A", "B", "" and a file
        // entry, where A and B are queues, index 3 is taken. If every text is empty or names a
        // queue, index stays -1 and the selection is left alone.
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
    // Set after the entry is selected, so nothing that the change of entry puts in the box can
    // replace this name.
    if (choice.toFile && file && !choice.file.isEmpty())
        file->setText(choice.file);
}

// An empty result means that no range was chosen. The single from/to pair is used only when the
// printer holds no range list, and a first page of 0 counts as unset.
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

// Anything the job needs from the dialog must be read before this call, since afterwards
// ChosenPages finds no range and TakeJobChoices finds only defaults.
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
    // Copied pair by pair so that names and values stay aligned: number-up, 4, sides, one-sided
    // becomes sides, one-sided.
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (IsFilteringOption(options[i]))
            continue;
        kept << options[i] << options[i + 1];
    }
    engine->setProperty(kCupsOptions, kept);
}

// The printer must not be null. Its destination and paper are noted here, before the user can pick
// anything, for RestorePrinter to go back to.
CQtPrintDialog::CQtPrintDialog(QPrinter* printer, QWidget* parent)
    : QPrintDialog(printer, parent), m_before(CurrentChoice(*printer)),
      m_paperBefore(printer->pageLayout().pageSize()) {}

void CQtPrintDialog::FollowQueuePaper() {
    auto* printers = findChild<QComboBox*>(QStringLiteral("printers"));
    if (!printers)
        return;
    // Qt's own handler, connected first, has moved the printer to the queue by now.
    connect(printers, &QComboBox::currentIndexChanged, this, [this] {
        QPrinter& on = *printer();
        // In file output there is no queue to ask, so the paper stays as it is.
        if (on.outputFormat() != QPrinter::NativeFormat)
            return;
        // The size is in points and matched loosely to a standard one, so 595 x 842 becomes A4. If
        // no valid paper is reported, the printer keeps its current size.
        const JobPaper paper = QueueDefaultPaper(on.printerName().toStdString());
        if (paper.Valid())
            on.setPageSize(
                QPageSize(QSize(paper.widthPt, paper.heightPt), QString(), QPageSize::FuzzyMatch));
    });
}

// Sets only states and texts, so it can be repeated after every change of printer. Each control is
// looked up by its object name and skipped if the dialog has none.
void CQtPrintDialog::OfferPageList() {
    // The range counts sheets, each holding the grid of virtual pages the footers number.
    const QString help = tr("Sheets to print, counted from 1 as the preview counts them, for "
                            "example 1,3-5,8. Each sheet holds all the virtual pages of its "
                            "grid, so with 2 x 2 pages sheet 2 prints virtual pages 5 to 8.");
    if (auto* radio = findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"))) {
        radio->setEnabled(true);
        radio->setText(tr("S&heets"));
        radio->setToolTip(help);
        radio->setWhatsThis(help);
    }
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"))) {
        edit->setToolTip(help);
        edit->setWhatsThis(help);
    }
    if (auto* pageSet = findChild<QComboBox*>(QStringLiteral("pageSetCombo")))
        pageSet->setEnabled(true);
}

void CQtPrintDialog::RestorePrinter() {
    // The destination goes back before the paper is compared, because switching printers can
    // itself change the paper.
    RestoreChoice(*printer(), m_before);
    if (!printer()->pageLayout().pageSize().isEquivalentTo(m_paperBefore))
        printer()->setPageSize(m_paperBefore);
}

// The list is checked before anything is stored. A bad one returns without reaching the base
// class, so the dialog stays open for correction.
void CQtPrintDialog::accept() {
    auto* radio = findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
    auto* edit = findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
    auto* all = findChild<QRadioButton*>(QStringLiteral("printAll"));
    if (radio && edit && all && radio->isChecked()) {
        const std::optional<PageSpans> spans = ParsePageList(edit->text());
        if (!spans) {
            QMessageBox::warning(this, tr("Sheets"),
                                 tr("\"%1\" is not a list of sheets. Give sheets and ranges "
                                    "separated by commas, for example 1,3-5,8.")
                                     .arg(edit->text()));
            return;
        }
        m_listed = spans;
        // The base class then sees no page range to handle itself; the list travels in m_listed,
        // which EndPrint prefers to the printer's own range.
        all->setChecked(true);
    }
    // Read from the dialog itself: a PDF file keeps no CUPS options to read them from.
    if (auto* pageSet = findChild<QComboBox*>(QStringLiteral("pageSetCombo"))) {
        // Item data of 1 means odd and 2 even; anything else, including missing data, which
        // converts to 0, means all.
        const int set = pageSet->currentData().toInt();
        m_choices.pageSet = set == 1   ? DialogJobChoices::PageSet::Odd
                            : set == 2 ? DialogJobChoices::PageSet::Even
                                       : DialogJobChoices::PageSet::All;
    }
    if (auto* reverse = findChild<QCheckBox*>(QStringLiteral("reverse")))
        m_choices.reverse = reverse->isChecked();
    QPrintDialog::accept();
}

std::unique_ptr<CQtPrintDialog> CQtPrintDialogs::OpenPrint(QPrinter& printer, QWidget* parent) {
    auto dialog = std::make_unique<CQtPrintDialog>(&printer, parent);
    // The selected-files commands stand in for a selection; a current page means nothing
    // before the job is planned.
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The page count is known only after planning, so any range may be asked for.
    dialog->setMinMax(1, 99999);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    SelectInDialog(*dialog, CurrentChoice(printer));
    dialog->OfferPageList();
    GivePrintDialogKeys(*dialog);
    // Connected after SelectInDialog, so that call's own change of entry does not replace the
    // printer's paper with the queue's default.
    dialog->FollowQueuePaper();
    if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
        CQtPrintDialog* shown = dialog.get();
        QObject::connect(printers, &QComboBox::currentIndexChanged, shown, [shown] {
            // The zero timer waits until the other handlers of this change have run, so their
            // settings of these controls do not come last. With the dialog as context, a pending
            // call is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, shown, [shown] { shown->OfferPageList(); });
        });
    }
    return dialog;
}

// On cancel the printer is put back, while pages and the choices saved from an earlier dialog stay
// untouched.
bool CQtPrintDialogs::EndPrint(CQtPrintDialog& dialog, bool accepted, PageSpans& pages) {
    QPrinter& printer = *dialog.printer();
    if (!accepted) {
        dialog.RestorePrinter();
        return false;
    }
    // After a typed list the printer is set to all pages, so ChosenPages alone would lose the
    // list.
    pages = dialog.Listed() ? *dialog.Listed() : ChosenPages(printer);
    // Pages per sheet come from the printer's properties, as CUPS options.
    m_choices = dialog.Choices();
    // Only this field is taken from the printer; the page set and order stay as accept read them
    // from the dialog.
    m_choices.pagesPerSheet = TakeJobChoices(printer).pagesPerSheet;
    return true;
}

bool CQtPrintDialogs::Print(QPrinter& printer, PageSpans& pages, QWidget* parent) {
    const std::unique_ptr<CQtPrintDialog> dialog = OpenPrint(printer, parent);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The dialog must still exist here, since EndPrint reads the list and the choices from it.
    return EndPrint(*dialog, accepted, pages);
}

std::unique_ptr<QPageSetupDialog> CQtPrintDialogs::BuildPageSetup(QPrinter& printer,
                                                                  QWidget* parent) {
    auto dialog = std::make_unique<QPageSetupDialog>(&printer, parent);
    // Margins and pages per sheet are the Paper and Page tabs' business; shown greyed, so
    // nothing picked here is lost without a word.
    for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin", "unitCombo",
                             "pagesPerSheetCombo", "pagesPerSheetLayoutCombo"}) {
        if (auto* control = dialog->findChild<QWidget*>(QLatin1String(name))) {
            control->setEnabled(false);
            control->setToolTip(QObject::tr("Set on the Paper and Page tabs of the main window"));
        }
    }
    GivePageSetupKeys(*dialog);
    return dialog;
}

// The dialog works on the printer itself, so the picked paper is found there and the result only
// tells accepted from cancelled.
bool CQtPrintDialogs::PageSetup(QPrinter& printer, QWidget* parent) {
    const std::unique_ptr<QPageSetupDialog> dialog = BuildPageSetup(printer, parent);
    return dialog->exec() == QDialog::Accepted;
}

// This default reads the printer at the time of the call, so it must come before
// ResetDialogFiltering.
DialogJobChoices IPrintDialogs::JobChoices(const QPrinter& printer) const {
    return TakeJobChoices(printer);
}

// Ignores the printer and returns what the last accepted EndPrint saved, so the answer survives
// ResetDialogFiltering and also holds for a PDF file.
DialogJobChoices CQtPrintDialogs::JobChoices(const QPrinter&) const {
    return m_choices;
}

// Only asks for a name and writes nothing. Cancelling gives an empty string, which
// CJobDriver::ChooseDestination treats as a cancelled job.
QString CQtPrintDialogs::PdfFileName(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QObject::tr("Print into PDF file"), QString(),
                                        QObject::tr("PDF files (*.pdf)"));
}
