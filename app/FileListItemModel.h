// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>

class CFileListModel;

// Shows the rows of the file list: each row's full path, never cut.
class CFileListItemModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CFileListItemModel(QObject* parent = nullptr);

    void SetFiles(const CFileListModel* files);
    // The rows were added, removed or reordered.
    void Reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const CFileListModel* m_files = nullptr;
};
