// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// About box (dialog 100): the icon, the version line, the licence and the Qt and CUPS
// versions in use, and OK. OK and Esc close it.
class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    enum : int { IDD = 100 };

    explicit CAboutDialog(QWidget* parent = nullptr);

    // The licence and the versions of Qt (running, and built with) and of CUPS.
    static QString DetailsText();
};
