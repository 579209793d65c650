// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AboutDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cups/cups.h>

#include "app/AppIcons.h"

// Builds the whole dialog in its constructor from fixed parts on a grid: the icon at the left, the
// version line and details in the middle, OK at the right. The dialog has no state of its own; the
// only control path runs from the OK button to accept.
CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dialog%1").arg(IDD));
    setWindowTitle(tr("About Quenderly"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(AppIcon().pixmap(32, 32));
    auto* version = new QLabel(tr("Quenderly Version 1.1 - Build 1"), this);
    version->setObjectName(QStringLiteral("version"));
    auto* details = new QLabel(DetailsText(), this);
    details->setObjectName(QStringLiteral("details"));
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* blank = new QLabel(QString(), this);
    // This empty label only holds at least 40 pixels free below the details.
    blank->setMinimumHeight(40);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(version, 0, 1, Qt::AlignTop);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    layout->addWidget(details, 1, 1);
    layout->addWidget(blank, 2, 1);
    layout->setColumnStretch(1, 1);
    // The layout keeps the dialog at its size hint, so longer translated texts widen it and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CAboutDialog::DetailsText() {
    // The two-text arg fills %1 and %2 together; each later arg fills the lowest marker left, so
    // the calls must stay in the order %3, %4, %5.
    return tr("Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later)\n"
              "Qt %1 (built with %2)\nCUPS %3.%4.%5")
        .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR))
        .arg(CUPS_VERSION_MAJOR)
        .arg(CUPS_VERSION_MINOR)
        .arg(CUPS_VERSION_PATCH);
}
