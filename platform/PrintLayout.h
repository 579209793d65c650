#pragma once

#include <memory>

#include <QString>

class QPrinter;
struct CupsMedia;

// A PDF printer with the paper and orientation of the application's printer and no
// hardware border: what "-o FILE" lays out on.
std::unique_ptr<QPrinter> MakePdfLayoutPrinter(const QPrinter& shared);

// A printer on a CUPS queue with the given paper (else the shared printer's, where the
// queue offers it) and the shared printer's orientation, at the paper's minimum margins:
// what "-d QUEUE" lays out on.
std::unique_ptr<QPrinter> MakeQueueLayoutPrinter(const QString& queue, const QPrinter& shared,
                                                 const CupsMedia* media = nullptr);

// Makes output a PDF printer whose device units are those of layout: same paper,
// orientation, margins and resolution, so a plan measured on layout draws unchanged.
void MatchPdfOutput(QPrinter& output, const QPrinter& layout);

// The CUPS media name of the printer's paper ("A4"), empty for a custom size.
QString CupsMediaName(const QPrinter& printer);
// The CUPS "sides" value for the printer's duplex setting.
QString CupsSides(const QPrinter& printer);
