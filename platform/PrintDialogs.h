// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QPageSize>
#include <QPrintDialog>
#include <QString>

#include "run/PageSpans.h"

class QPageSetupDialog;
class QPrinter;
class QWidget;

// What the print dialog asked of a job that the program does itself rather than CUPS:
// odd or even pages only, reverse order, pages per sheet.
struct DialogJobChoices {
    enum class PageSet { All, Odd, Even };
    PageSet pageSet = PageSet::All;
    bool reverse = false;
    int pagesPerSheet = 1;
    bool operator==(const DialogJobChoices&) const = default;
};
// The printing dialogs, so tests can answer them without a window.
class IPrintDialogs {
public:
    virtual ~IPrintDialogs() = default;
    // The print dialog on printer. The chosen job pages go to pages (empty = all). False
    // when cancelled.
    virtual bool Print(QPrinter& printer, PageSpans& pages, QWidget* parent) = 0;
    // Paper and orientation of printer. False when cancelled.
    virtual bool PageSetup(QPrinter& printer, QWidget* parent) = 0;
    // Where "Print all" writes when no printer is installed; empty when cancelled.
    virtual QString PdfFileName(QWidget* parent) = 0;
    // What the last accepted print dialog asked of its job (read from printer by default).
    virtual DialogJobChoices JobChoices(const QPrinter& printer) const;
};

// What the shared printer prints on: a CUPS queue, or a PDF file ("Print to File").
struct PrinterChoice {
    bool toFile = false;
    QString queue; // when not to a file
    QString file;  // when to a file; may be empty (a name is asked for then)
    bool operator==(const PrinterChoice&) const = default;
};

// Qt's print dialog with its "Pages" field taken by the program: Qt refuses every list
// there and would hand one to CUPS; here it becomes job pages, and the dialog prints all.
class CQtPrintDialog : public QPrintDialog {
    Q_OBJECT
public:
    CQtPrintDialog(QPrinter* printer, QWidget* parent);

    // The list typed in "Pages", once accepted with it.
    const std::optional<PageSpans>& Listed() const { return m_listed; }
    // The page set and the reverse order as the dialog showed them when accepted.
    const DialogJobChoices& Choices() const { return m_choices; }
    // The Pages field and the page set are offered for every printer, a PDF file too, since
    // the program applies them.
    void OfferPageList();

    // Qt keeps the paper when the printer moves to another queue that has it too; here a
    // queue picked in the dialog brings its own default paper, which the paper picked in
    // its properties afterwards replaces. Called once the dialog shows its first choice.
    void FollowQueuePaper();
    // The printer back on the queue or file and the paper it had when the dialog opened.
    void RestorePrinter();

    void accept() override;

private:
    std::optional<PageSpans> m_listed;
    DialogJobChoices m_choices;
    // What the printer was on when the dialog opened, for a cancelled dialog.
    PrinterChoice m_before;
    QPageSize m_paperBefore;
};

class CQtPrintDialogs : public IPrintDialogs {
public:
    bool Print(QPrinter& printer, PageSpans& pages, QWidget* parent) override;
    // Print in two steps, so a test can act in the dialog without waiting on it: the dialog
    // shown on what printer prints on; then, once it ended, the printer as it was before
    // when not accepted, else the job's pages and choices taken.
    static std::unique_ptr<CQtPrintDialog> OpenPrint(QPrinter& printer, QWidget* parent);
    bool EndPrint(CQtPrintDialog& dialog, bool accepted, PageSpans& pages);
    bool PageSetup(QPrinter& printer, QWidget* parent) override;
    QString PdfFileName(QWidget* parent) override;
    DialogJobChoices JobChoices(const QPrinter& printer) const override;

    // The page setup dialog PageSetup runs, built but not shown: its margins and pages per
    // sheet are greyed, since the Paper and Page tabs set them.
    static std::unique_ptr<QPageSetupDialog> BuildPageSetup(QPrinter& printer, QWidget* parent);

private:
    DialogJobChoices m_choices;
};

PrinterChoice CurrentChoice(const QPrinter& printer);
// Puts printer back on a choice (after a dialog that was cancelled).
void RestoreChoice(QPrinter& printer, const PrinterChoice& choice);
// Qt's print dialog selects the default queue when it is shown, whatever the printer
// prints on; this selects the choice in a shown dialog instead, so the dialog opens on
// the printer the next "Print all" would use.
void SelectInDialog(QPrintDialog& dialog, const PrinterChoice& choice);

// A page list as typed in the print dialog's "Pages" field: "2", "2,4", "1-3, 7", "5-"
// (to the end); job pages from 1, in the order given. Nothing when it is not such a list.
std::optional<PageSpans> ParsePageList(const QString& text);

// Read from printer before ResetDialogFiltering clears them.
DialogJobChoices TakeJobChoices(const QPrinter& printer);

// The page range the print dialog left on printer, in job pages (empty = all).
PageSpans ChosenPages(const QPrinter& printer);

// Clears what the print dialog would otherwise filter a second time: its page range, its
// reverse order, and the CUPS page set, pages per sheet and server-side page ranges. The
// program applies the range and its own odd/even/reverse settings itself.
void ResetDialogFiltering(QPrinter& printer);
