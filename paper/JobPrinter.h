// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "paper/JobPaper.h"

#include "settings/PrinterSettings.h"

class QPrinter; // the dialogs' printer, opaque here

// The application's printer as a print job sees it: the printer settings the document
// reads, the paper and orientation to lay out on, and the shared printer of the dialogs.
class IJobPrinter : public IPrinterSettings {
public:
    // The printer the print and page setup dialogs edit; nullptr in a run without a window,
    // which makes no QPrinter at all.
    virtual QPrinter* SharedPrinter() = 0;
    // The paper jobs are laid out on unless their destination says otherwise.
    virtual JobPaper Paper() const = 0;
    virtual bool Landscape() const = 0;
    // The CUPS queue the printer stands for; empty for the PDF stand-in.
    virtual std::string Queue() const = 0;
    // After a dialog: the page margins back to the printer's minimum, so the program's own
    // grid and margins stay in charge.
    virtual void ResetToMinimumMargins() = 0;
};
