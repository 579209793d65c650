// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrintLayout.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <QPageLayout>
#include <QPrinter>

// Turns the paper size and duplex setting held by a QPrinter into the strings a CUPS job takes,
// and changes nothing on the printer.
QString CupsMediaName(const QPrinter& printer) {
    const QPageSize size = printer.pageLayout().pageSize();
    if (!size.isValid() || size.id() == QPageSize::Custom)
        return QString();
    // IPP's own name ("na_letter_8.5x11in"), the form the scheduler reports defaults in.
    const QByteArray key = size.key().toUtf8();
    // A key missing from the PWG table goes out unchanged below, so only an invalid or custom size
    // gives an empty name.
    if (const pwg_media_t* pwg = pwgMediaForPPD(key.constData()))
        return QString::fromUtf8(pwg->pwg);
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
        // Auto takes the edge from the orientation: landscape pages turn on the short edge,
        // portrait ones on the long edge.
        return printer.pageLayout().orientation() == QPageLayout::Landscape
                   ? QStringLiteral("two-sided-short-edge")
                   : QStringLiteral("two-sided-long-edge");
    }
    return QString();
}
