#pragma once

#include <QDialog>

// About box (dialog 100): the icon, the version line and OK. OK and Esc close it.
class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    enum : int { IDD = 100 };

    explicit CAboutDialog(QWidget* parent = nullptr);
};
