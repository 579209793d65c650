// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "job/FileList.h"
#include "pages/TabPage.h"

class CFileListItemModel;
class CFileListModel;
class IOpenFilesDialog;
class QLabel;
class QListView;

// The "FILES" tab: the files to print, kept sorted by base name, extension table order
// and extension. Each row owns its CPrintFile. The planner reads rows and selection here.
class CFilesPage : public CTabPage, public IFileList {
    Q_OBJECT
public:
    enum : int { IDD = 130, IDC_EXPLANATION = 1085, IDC_FILE_LIST = 1001 };

    CFilesPage();
    ~CFilesPage() override;

    // Adds a row for path (any text, nothing is checked), then sorts.
    void AddFile(const std::string& path);
    // The add files command: the open-file dialog, then every chosen file.
    void OnAddFiles();
    // The remove command: every selected row goes.
    void OnRemoveSelected();

    // Tells whether a job plan holds a file; such rows are never removed.
    void SetPlanCheck(std::function<bool(const CPrintFile*)> holds) {
        m_planHolds = std::move(holds);
    }

    // Picks the files the add command may add from those chosen in the dialog.
    void SetAddFilter(std::function<QStringList(const QStringList&)> filter) {
        m_addFilter = std::move(filter);
    }

    // The open-file dialog to use; nullptr gives the Qt dialog.
    void SetOpenFilesDialog(IOpenFilesDialog* dialog) { m_dialog = dialog; }

    QListView* ListView() const { return m_list; }
    // The path shown in a row, for tests and the screenshot script.
    QString PathAt(int row) const;

    int GetRowCount() const override;
    int GetSelectedCount() const override;
    int GetNextSelected(int after) const override;
    const CPrintFile* GetFile(int row) const override;
    CPrintFile* GetFile(int row) override;

signals:
    // Rows were added or removed, or the user changed the selection.
    void rowsOrSelectionChanged();

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;

private:
    void Refresh();
    void TakeSelectionFromView();

    std::unique_ptr<CFileListModel> m_files;
    CFileListItemModel* m_itemModel = nullptr;
    QLabel* m_explanation = nullptr;
    QListView* m_list = nullptr;
    std::function<bool(const CPrintFile*)> m_planHolds;
    std::function<QStringList(const QStringList&)> m_addFilter;
    IOpenFilesDialog* m_dialog = nullptr;
    std::unique_ptr<IOpenFilesDialog> m_qtDialog;
    bool m_syncing = false; // the program, not the user, is changing the selection
};
