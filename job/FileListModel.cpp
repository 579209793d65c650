// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/FileListModel.h"

#include <algorithm>
#include <cstring>

#include "engine/PrintFile.h"
#include "settings/QuenderlyDoc.h"

namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

int Collate(const std::string& a, const std::string& b) {
    return Sign(std::strcoll(a.c_str(), b.c_str()));
}

} // namespace

CFileListModel::CFileListModel(const CQuenderlyDoc& doc) : m_doc(doc) {}

CFileListModel::~CFileListModel() = default;

int CFileListModel::CompareRows(const CQuenderlyDoc& doc, const CPrintFile& a,
                                const CPrintFile& b) {
    if (int byName = Collate(a.GetBaseName(), b.GetBaseName()))
        return byName;
    const std::string extA = a.GetExtension();
    const std::string extB = b.GetExtension();
    // The table answers -1 for a listed extension compared with itself; equal extensions
    // must compare equal or the sort has no strict weak order to work with.
    if (extA == extB)
        return 0;
    if (int byTable = doc.CompareExtensionOrder(extA, extB))
        return Sign(byTable);
    return Collate(extA, extB);
}

void CFileListModel::AddFile(const std::string& path) {
    m_rows.insert(m_rows.begin(), Row{std::make_unique<CPrintFile>(path), false});
    Sort();
}

void CFileListModel::AddFiles(const std::vector<std::string>& paths,
                              const std::vector<std::string>& shownNames) {
    // Each added row goes in front of the rows before it; the stable sort then leaves a
    // later file in front of an equal earlier one, as adding them one by one does.
    std::vector<Row> rows;
    rows.reserve(paths.size() + m_rows.size());
    for (std::size_t i = paths.size(); i-- > 0;) {
        auto file = std::make_unique<CPrintFile>(paths[i]);
        if (i < shownNames.size() && !shownNames[i].empty())
            file->SetShownName(shownNames[i]);
        rows.push_back(Row{std::move(file), false});
    }
    for (Row& row : m_rows)
        rows.push_back(std::move(row));
    m_rows = std::move(rows);
    Sort();
}

void CFileListModel::Sort() {
    // Stable, so rows that compare equal keep their order: a newly added row stays in front
    // of an equal one already listed.
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](const Row& a, const Row& b) {
        return CompareRows(m_doc, *a.file, *b.file) < 0;
    });
}

void CFileListModel::RemoveSelected() {
    std::erase_if(m_rows, [](const Row& row) { return row.selected; });
}

void CFileListModel::Clear() {
    m_rows.clear();
}

void CFileListModel::SetSelected(int row, bool selected) {
    if (row >= 0 && row < GetRowCount())
        m_rows[static_cast<std::size_t>(row)].selected = selected;
}

bool CFileListModel::IsSelected(int row) const {
    return row >= 0 && row < GetRowCount() && m_rows[static_cast<std::size_t>(row)].selected;
}

int CFileListModel::GetRowCount() const {
    return static_cast<int>(m_rows.size());
}

int CFileListModel::GetSelectedCount() const {
    return static_cast<int>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.selected; }));
}

int CFileListModel::GetNextSelected(int after) const {
    for (int row = std::max(after + 1, 0); row < GetRowCount(); ++row) {
        if (m_rows[static_cast<std::size_t>(row)].selected)
            return row;
    }
    return -1;
}

const CPrintFile* CFileListModel::GetFile(int row) const {
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    return m_rows[static_cast<std::size_t>(row)].file.get();
}

CPrintFile* CFileListModel::GetFile(int row) {
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    return m_rows[static_cast<std::size_t>(row)].file.get();
}
