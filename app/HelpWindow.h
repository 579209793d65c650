// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>

// The built-in help: a window of its own describing the tabs and commands.
class CHelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    static QString HelpText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
