// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileListItemModel.h"

#include <QFile>

#include "engine/PrintFile.h"
#include "job/FileListModel.h"

// Presents a CFileListModel it does not own as a flat, read-only Qt list. Each change is announced
// as a full reset, which also clears a view's selection, so the caller must set that again.
CFileListItemModel::CFileListItemModel(QObject* parent) : QAbstractListModel(parent) {}

void CFileListItemModel::SetFiles(const CFileListModel* files) {
    beginResetModel();
    m_files = files;
    endResetModel();
}

void CFileListItemModel::Reload() {
    beginResetModel();
    endResetModel();
}

int CFileListItemModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows have no children.
    return parent.isValid() || !m_files ? 0 : m_files->GetRowCount();
}

QVariant CFileListItemModel::data(const QModelIndex& index, int role) const {
    if (!m_files || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // The path is read on each request, so nothing here can go stale between resets.
    const CPrintFile* file = m_files->GetFile(index.row());
    if (!file)
        return {};
    // Paths are bytes; show them in the file system's encoding.
    return QFile::decodeName(QByteArray::fromStdString(file->GetPath()));
}
