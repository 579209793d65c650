// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "job/FileList.h"

class CQuenderlyDoc;

// The file list without widgets: each row owns its CPrintFile; rows are kept sorted by
// base name (locale collation), then the extension table's order, then the extension.
class CFileListModel : public IFileList {
public:
    explicit CFileListModel(const CQuenderlyDoc& doc);
    ~CFileListModel() override;

    void AddFile(const std::string& path); // inserts at the top, then sorts
    // The same as AddFile for each path in turn, with one sort for all of them. A non-empty
    // shownNames[i] is the name paths[i] is shown under (CPrintFile::SetShownName).
    void AddFiles(const std::vector<std::string>& paths,
                  const std::vector<std::string>& shownNames = {});
    void Sort();
    void RemoveSelected();
    void Clear();

    void SetSelected(int row, bool selected);
    bool IsSelected(int row) const;

    int GetRowCount() const override;
    int GetSelectedCount() const override;
    int GetNextSelected(int after) const override;
    const CPrintFile* GetFile(int row) const override;
    CPrintFile* GetFile(int row) override;

    // The sort order: negative when a comes first.
    static int CompareRows(const CQuenderlyDoc& doc, const CPrintFile& a, const CPrintFile& b);

private:
    struct Row {
        std::unique_ptr<CPrintFile> file;
        bool selected = false;
    };
    const CQuenderlyDoc& m_doc;
    std::vector<Row> m_rows;
};
