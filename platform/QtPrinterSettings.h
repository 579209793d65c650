// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QPageSize>

#include "paper/JobPrinter.h"

class QPrinter;

// The application's printer settings: the one shared QPrinter that the print dialog, Print
// Setup and printing use. It is the CUPS default destination, or a PDF printer standing in
// when there is none (or when a test asks for it, so tests never depend on the machine).
class CQtPrinterSettings : public IJobPrinter {
public:
    enum class Source {
        DefaultPrinter, // the CUPS default destination, else the PDF stand-in
        PdfStandIn,     // always the PDF stand-in
    };

    explicit CQtPrinterSettings(Source source = Source::DefaultPrinter);
    ~CQtPrinterSettings() override;

    CQtPrinterSettings(const CQtPrinterSettings&) = delete;
    CQtPrinterSettings& operator=(const CQtPrinterSettings&) = delete;

    QPrinter& Printer() { return *m_printer; }
    const QPrinter& Printer() const { return *m_printer; }
    // False while the printer writes PDF: the stand-in, or "print to file" chosen in the
    // print dialog.
    bool HasRealPrinter() const;
    // Page margins back to the printer's hardware minimum and full-page mode off, so the
    // paint origin is the printable area's top-left. Called after every dialog.
    void ResetToMinimumMargins() override;

    bool GetLandscape(bool& landscape) override;
    bool SetLandscape(bool landscape) override;
    // A measuring-only PDF surface with the figures a job on the shared printer's
    // destination and paper is laid out on, in the given orientation (a queue's paper and
    // printable area from CUPS); the shared printer is untouched.
    std::unique_ptr<ISurface> CreateDefaultPrinterSurface(bool landscape) override;

    QPrinter* SharedPrinter() override { return m_printer.get(); }
    JobPaper Paper() const override;
    bool Landscape() const override;
    // The queue of a real printer; empty while the printer writes PDF.
    std::string Queue() const override;

    // A job's paper as Qt's page size: a standard size by its figures, else a custom one.
    static QPageSize ToPageSize(const JobPaper& paper);

private:
    std::unique_ptr<QPrinter> MakePrinter() const;
    static void PrepareForLayout(QPrinter& printer);

    Source m_source;
    std::unique_ptr<QPrinter> m_printer;
};
