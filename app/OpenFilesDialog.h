// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QWidget;

// The multi-selection open-file dialog, so tests can answer it without a window.
class IOpenFilesDialog {
public:
    virtual ~IOpenFilesDialog() = default;
    // Existing files chosen, in the dialog's order; empty when cancelled.
    virtual QStringList GetOpenFileNames(QWidget* parent) = 0;
};

class CQtOpenFilesDialog : public IOpenFilesDialog {
public:
    QStringList GetOpenFileNames(QWidget* parent) override;

private:
    QString m_folder; // where the last choice was made, for the next time
};
