// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/JobChoiceDialogs.h"

#include "settings/QuenderlyDoc.h"

namespace {

// Pages per sheet as a grid of virtual pages (rows, columns), the wider way across.
void GridFor(int pagesPerSheet, int& rows, int& columns) {
    // rows and columns come in holding the current grid and are overwritten only for a listed
    // count: 6 gives 2 rows of 3 columns.
    switch (pagesPerSheet) {
    case 2:
        rows = 1, columns = 2;
        break;
    case 4:
        rows = 2, columns = 2;
        break;
    case 6:
        rows = 2, columns = 3;
        break;
    case 9:
        rows = 3, columns = 3;
        break;
    case 16:
        rows = 4, columns = 4;
        break;
    // Another count, such as 1, keeps the grid from the settings.
    default:
        break;
    }
}

} // namespace

CJobChoiceDialogs::~CJobChoiceDialogs() {
    EndJob();
}

IPrintDialogs& CJobChoiceDialogs::Inner() {
    if (m_inner)
        return *m_inner;
    if (!m_qt)
        m_qt = std::make_unique<CQtPrintDialogs>();
    return *m_qt;
}

bool CJobChoiceDialogs::Print(QPrinter& printer, PageSpans& pages, QWidget* parent) {
    // Choices of an earlier job are undone first; otherwise Apply would save them as if they were
    // the user's settings.
    EndJob();
    const bool accepted = Inner().Print(printer, pages, parent);
    if (accepted)
        Apply(Inner().JobChoices(printer));
    return accepted;
}

bool CJobChoiceDialogs::PageSetup(QPrinter& printer, QWidget* parent) {
    return Inner().PageSetup(printer, parent);
}

QString CJobChoiceDialogs::PdfFileName(QWidget* parent) {
    return Inner().PdfFileName(parent);
}

void CJobChoiceDialogs::Apply(const DialogJobChoices& choices) {
    // Default choices change nothing, so nothing is saved and EndJob will have nothing to restore.
    if (choices == DialogJobChoices{})
        return;
    Saved saved;
    m_doc.GetPrintOddPages(&saved.odd);
    m_doc.GetPrintEvenPages(&saved.even);
    m_doc.GetReverseOrder(&saved.reverse);
    m_doc.GetRows(&saved.rows);
    m_doc.GetColumns(&saved.columns);
    m_saved = saved;
    // The dialog narrows the pages the settings print and turns their order round.
    using PageSet = DialogJobChoices::PageSet;
    // The dialog can only take pages away: with both settings at 1, choosing Odd leaves odd at 1
    // and sets even to 0.
    m_doc.SetPrintOddPages(choices.pageSet == PageSet::Even ? 0 : saved.odd);
    m_doc.SetPrintEvenPages(choices.pageSet == PageSet::Odd ? 0 : saved.even);
    // Two reversals cancel out: with reverse order already 1 in the settings, choosing it in the
    // dialog gives 0.
    m_doc.SetReverseOrder(choices.reverse ? (saved.reverse ? 0 : 1) : saved.reverse);
    int rows = saved.rows;
    int columns = saved.columns;
    GridFor(choices.pagesPerSheet, rows, columns);
    m_doc.SetRows(rows);
    m_doc.SetColumns(columns);
    // The grid may have changed, so metrics worked out for the old one must not be used again.
    m_doc.SetMetricsValid(0);
}

// Can be called at any time and more than once. While choices are applied, changes made to these
// five settings by others are overwritten here.
void CJobChoiceDialogs::EndJob() {
    if (!m_saved)
        return;
    m_doc.SetPrintOddPages(m_saved->odd);
    m_doc.SetPrintEvenPages(m_saved->even);
    m_doc.SetReverseOrder(m_saved->reverse);
    m_doc.SetRows(m_saved->rows);
    m_doc.SetColumns(m_saved->columns);
    m_doc.SetMetricsValid(0);
    // Without this a later call would put old values over settings the user has changed since.
    m_saved.reset();
}
