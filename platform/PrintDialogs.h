#pragma once

#include <vector>

#include <QString>

class QPrintDialog;
class QPrinter;
class QWidget;

// Job pages chosen in the print dialog, from 1; empty means every page.
struct PageSpan {
    int from = 1;
    int to = 1;
    bool operator==(const PageSpan&) const = default;
};
using PageSpans = std::vector<PageSpan>;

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
};

class CQtPrintDialogs : public IPrintDialogs {
public:
    bool Print(QPrinter& printer, PageSpans& pages, QWidget* parent) override;
    bool PageSetup(QPrinter& printer, QWidget* parent) override;
    QString PdfFileName(QWidget* parent) override;
};

// What the shared printer prints on: a CUPS queue, or a PDF file ("Print to File").
struct PrinterChoice {
    bool toFile = false;
    QString queue; // when not to a file
    QString file;  // when to a file; may be empty (a name is asked for then)
    bool operator==(const PrinterChoice&) const = default;
};
PrinterChoice CurrentChoice(const QPrinter& printer);
// Puts printer back on a choice (after a dialog that was cancelled).
void RestoreChoice(QPrinter& printer, const PrinterChoice& choice);
// Qt's print dialog selects the default queue when it is shown, whatever the printer
// prints on; this selects the choice in a shown dialog instead, so the dialog opens on
// the printer the next "Print all" would use.
void SelectInDialog(QPrintDialog& dialog, const PrinterChoice& choice);

// The page range the print dialog left on printer, in job pages (empty = all).
PageSpans ChosenPages(const QPrinter& printer);

// Clears what the print dialog would otherwise filter a second time: its page range, its
// reverse order, and the CUPS page set, pages per sheet and server-side page ranges. The
// program applies the range and its own odd/even/reverse settings itself.
void ResetDialogFiltering(QPrinter& printer);
