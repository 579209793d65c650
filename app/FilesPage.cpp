// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FilesPage.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>
#include <utility>

#include "app/FileListItemModel.h"
#include "app/OpenFilesDialog.h"
#include "job/FileListModel.h"
#include "settings/QuenderlyDoc.h"

// Keeps the rows and their selection in a CFileListModel and mirrors them in a list view. Changes
// made by commands go to the row model first and reach the view through Refresh; selections the
// user makes come back through TakeSelectionFromView. Both ways end in rowsOrSelectionChanged. The
// row model exists only after OnInitDialog, so the public methods check for it and do nothing or
// return an empty result before that.
CFilesPage::CFilesPage() : CTabPage(IDD) {}

CFilesPage::~CFilesPage() {
    // The view must stop asking for rows before the rows go.
    if (m_list)
        m_list->setModel(nullptr);
    // The item model is a child object and is destroyed after m_files, so its plain pointer must
    // be cleared here.
    if (m_itemModel)
        m_itemModel->SetFiles(nullptr);
}

bool CFilesPage::OnInitDialog() {
    CTabPage::OnInitDialog();
    // The row model refers to the settings record, so m_pDoc must be set before the page is
    // initialised.
    m_files = std::make_unique<CFileListModel>(*m_pDoc);

    m_explanation = new QLabel(tr("The list below contains files to be printed. Add files by "
                                  "dragging them into the window, or use the menu command."),
                               this);
    m_explanation->setObjectName(QStringLiteral("IDC_%1").arg(IDC_EXPLANATION));
    m_explanation->setAlignment(Qt::AlignCenter);
    m_explanation->setWordWrap(true);
    m_explanation->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_explanation->setMinimumHeight(34);

    m_itemModel = new CFileListItemModel(this);
    m_itemModel->SetFiles(m_files.get());
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("IDC_%1").arg(IDC_FILE_LIST));
    m_list->setModel(m_itemModel);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTextElideMode(Qt::ElideNone); // full paths, scrolled rather than cut
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setUniformItemSizes(true);
    m_list->setDragEnabled(false);
    // setModel gives the view a new selection model, so this connection must come after it and be
    // made again if the model is ever replaced.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { TakeSelectionFromView(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_explanation);
    layout->addWidget(m_list, 1);
    return true;
}

void CFilesPage::AddFile(const std::string& path) {
    if (!m_files)
        return;
    m_files->AddFile(path);
    Refresh();
}

void CFilesPage::OnAddFiles() {
    if (!m_files)
        return;
    // A dialog set from outside wins; otherwise the Qt dialog is made at the first use and kept
    // for later ones.
    if (!m_dialog) {
        if (!m_qtDialog)
            m_qtDialog = std::make_unique<CQtOpenFilesDialog>();
        m_dialog = m_qtDialog.get();
    }
    QStringList names = m_dialog->GetOpenFileNames(window());
    if (m_addFilter)
        names = m_addFilter(names);
    // The rows are added one by one but shown once, so listeners get a single signal for the whole
    // choice.
    for (const QString& name : names)
        m_files->AddFile(QFile::encodeName(name).toStdString());
    Refresh();
}

void CFilesPage::OnRemoveSelected() {
    if (!m_files)
        return;
    // All selected rows are checked before any is removed, so one held row keeps them all. Where
    // assertions are compiled out, the command then simply does nothing.
    if (m_planHolds) {
        for (int row = m_files->GetNextSelected(-1); row >= 0;
             row = m_files->GetNextSelected(row)) {
            const bool held = m_planHolds(m_files->GetFile(row));
            Q_ASSERT_X(!held, "CFilesPage::OnRemoveSelected", "a job plan holds the row");
            if (held)
                return;
        }
    }
    m_files->RemoveSelected();
    Refresh();
}

QString CFilesPage::PathAt(int row) const {
    return m_itemModel ? m_itemModel->index(row).data().toString() : QString();
}

void CFilesPage::showEvent(QShowEvent* event) {
    CTabPage::showEvent(event);
    int changed = 0;
    // Sorting waits until the tab is shown. Clearing the flag afterwards keeps later shows from
    // sorting again.
    if (m_files && m_pDoc && m_pDoc->GetExtensionsChanged(&changed) && changed) {
        m_files->Sort();
        m_pDoc->SetExtensionsChanged(0);
        Refresh();
    }
}

// Rows were added, removed or reordered: show them again with the selection they carry.
void CFilesPage::Refresh() {
    // The select call below makes the view report a change; without this flag it would be taken
    // for the user's, and the signal would be emitted twice.
    m_syncing = true;
    m_itemModel->Reload();
    QItemSelection selection;
    for (int row = m_files->GetNextSelected(-1); row >= 0; row = m_files->GetNextSelected(row)) {
        const QModelIndex index = m_itemModel->index(row);
        selection.select(index, index);
    }
    // The reset in Reload dropped the view's selection, so it is rebuilt from the rows in one
    // step.
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
    emit rowsOrSelectionChanged();
}

void CFilesPage::TakeSelectionFromView() {
    if (m_syncing)
        return;
    const QItemSelectionModel* selection = m_list->selectionModel();
    // Each row is written, selected or not, so rows the user has just deselected are cleared too.
    for (int row = 0; row < m_files->GetRowCount(); ++row)
        m_files->SetSelected(row, selection->isSelected(m_itemModel->index(row)));
    emit rowsOrSelectionChanged();
}

int CFilesPage::GetRowCount() const {
    return m_files ? m_files->GetRowCount() : 0;
}

int CFilesPage::GetSelectedCount() const {
    return m_files ? m_files->GetSelectedCount() : 0;
}

int CFilesPage::GetNextSelected(int after) const {
    return m_files ? m_files->GetNextSelected(after) : -1;
}

const CPrintFile* CFilesPage::GetFile(int row) const {
    // A const unique_ptr still gives access to a non-const object, so as_const is needed to reach
    // the const overload.
    return m_files ? std::as_const(*m_files).GetFile(row) : nullptr;
}

CPrintFile* CFilesPage::GetFile(int row) {
    return m_files ? m_files->GetFile(row) : nullptr;
}
