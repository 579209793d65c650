// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OpenFilesDialog.h"

#include <QFileDialog>
#include <QFileInfo>

// Runs a modal dialog for picking existing files, starting in the folder of the last accepted
// choice; cancelling returns an empty list and leaves that remembered folder unchanged.
QStringList CQtOpenFilesDialog::GetOpenFileNames(QWidget* parent) {
    QFileDialog dialog(parent, QObject::tr("Add file(s) to be printed"), m_folder);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        m_folder = QFileInfo(files.front()).absolutePath();
    return files;
}
