// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtPrinterSettings.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "paper/SystemPaper.h"
#include "pdf/PdfFontTable.h"
#include "pdf/PdfSurface.h"
#include "queue/QueueLayout.h"

// Keeps one QPrinter, set to a print queue or to PDF output, and reports its paper, orientation
// and queue as plain figures for laying out a job. MakePrinter picks the destination first, then
// the paper, and PrepareForLayout comes last because the minimum margins depend on both.
// CreateDefaultPrinterSurface only reads that state, through Paper and Queue, and builds a
// separate surface from it.
QPageSize CQtPrinterSettings::ToPageSize(const JobPaper& paper) {
    // FuzzyMatch forgives a few points of rounding, so 596 x 843 points still becomes A4 (595 x
    // 842).
    return QPageSize(QSize(paper.widthPt, paper.heightPt), QString::fromStdString(paper.key),
                     QPageSize::FuzzyMatch);
}

CQtPrinterSettings::CQtPrinterSettings(Source source) : m_source(source) {
    m_printer = MakePrinter();
}

CQtPrinterSettings::~CQtPrinterSettings() = default;

std::unique_ptr<QPrinter> CQtPrinterSettings::MakePrinter() const {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QPrinterInfo destination =
        m_source == Source::DefaultPrinter ? QPrinterInfo::defaultPrinter() : QPrinterInfo();
    if (!destination.isNull()) {
        printer->setPrinterName(destination.printerName());
        // Qt keeps the paper it started with where the queue has it too (a raw queue
        // always): the queue's own default is the one to print on.
        if (const JobPaper paper = QueueDefaultPaper(destination.printerName().toStdString());
            paper.Valid())
            printer->setPageSize(
                ToPageSize(JobPaper{std::string(), paper.widthPt, paper.heightPt}));
    } else {
        // HasRealPrinter tests this format, and through it Queue returns an empty name.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(ToPageSize(DefaultPaper()));
    }
    PrepareForLayout(*printer);
    return printer;
}

void CQtPrinterSettings::PrepareForLayout(QPrinter& printer) {
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    // The minimum margins come in the layout's own units, so those units go back with them: 12
    // points read as millimetres would be about 34 points.
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

bool CQtPrinterSettings::HasRealPrinter() const {
    return m_printer->outputFormat() == QPrinter::NativeFormat;
}

void CQtPrinterSettings::ResetToMinimumMargins() {
    PrepareForLayout(*m_printer);
}

bool CQtPrinterSettings::GetLandscape(bool& landscape) {
    landscape = m_printer->pageLayout().orientation() == QPageLayout::Landscape;
    return true;
}

bool CQtPrinterSettings::SetLandscape(bool landscape) {
    m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The minimum margins turn with the paper.
    PrepareForLayout(*m_printer);
    return true;
}

std::unique_ptr<ISurface> CQtPrinterSettings::CreateDefaultPrinterSurface(bool landscape) {
    const JobPaper paper = Paper();
    // The orientation is the argument, not the shared printer's, so either one can be measured
    // without turning the printer.
    const PdfDevice device = LayoutFor(Queue(), paper.key, paper, landscape).device;
    return std::make_unique<CPdfSurface>(device, std::make_shared<CPdfFontTable>(device.dpi));
}

JobPaper CQtPrinterSettings::Paper() const {
    // The page size is not turned with the orientation: A4 gives 595 x 842 in landscape too, so
    // callers need Landscape as well.
    const QPageSize size = m_printer->pageLayout().pageSize();
    const QSize points = size.sizePoints();
    return JobPaper{size.key().toStdString(), points.width(), points.height()};
}

bool CQtPrinterSettings::Landscape() const {
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape;
}

std::string CQtPrinterSettings::Queue() const {
    return HasRealPrinter() ? m_printer->printerName().toStdString() : std::string();
}
