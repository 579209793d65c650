#include "platform/PrintLayout.h"

#include "platform/CupsQueue.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

namespace {

void AtMinimumMargins(QPrinter& printer) {
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

} // namespace

std::unique_ptr<QPrinter> MakePdfLayoutPrinter(const QPrinter& shared) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    const QPageLayout layout = shared.pageLayout();
    printer->setPageSize(layout.pageSize());
    printer->setPageOrientation(layout.orientation());
    printer->setFullPage(false);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    return printer;
}

std::unique_ptr<QPrinter> MakeQueueLayoutPrinter(const QString& queue, const QPrinter& shared,
                                                 const CupsMedia* media) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(queue);
    const QPageLayout layout = shared.pageLayout();
    if (media) {
        // CUPS gives the paper portrait; the orientation turns it.
        const QPageSize size(media->size, QPageSize::Millimeter, media->name,
                             QPageSize::FuzzyMatch);
        printer->setPageLayout(QPageLayout(size, layout.orientation(), media->margins,
                                           QPageLayout::Millimeter, media->margins));
        printer->setFullPage(false);
        return printer;
    }
    printer->setPageSize(layout.pageSize());
    printer->setPageOrientation(layout.orientation());
    AtMinimumMargins(*printer);
    return printer;
}

void MatchPdfOutput(QPrinter& output, const QPrinter& layout) {
    output.setOutputFormat(QPrinter::PdfFormat);
    output.setResolution(layout.resolution());
    output.setFullPage(false);
    output.setPageLayout(layout.pageLayout());
}

QString CupsMediaName(const QPrinter& printer) {
    const QPageSize size = printer.pageLayout().pageSize();
    if (!size.isValid() || size.id() == QPageSize::Custom)
        return QString();
    return size.key();
}

QString CupsSides(const QPrinter& printer) {
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return QStringLiteral("one-sided");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Landscape
                   ? QStringLiteral("two-sided-short-edge")
                   : QStringLiteral("two-sided-long-edge");
    }
    return QString();
}
