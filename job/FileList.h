// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CPrintFile;

// What the planner needs of the file list: rows in list order and the selection.
class IFileList {
public:
    virtual ~IFileList() = default;
    virtual int GetRowCount() const = 0;
    virtual int GetSelectedCount() const = 0;
    // The first selected row after `after` (-1 to search from the top); -1 when none.
    virtual int GetNextSelected(int after) const = 0;
    // A row's file; only the list's owner (the job preparing it) may change it.
    virtual const CPrintFile* GetFile(int row) const = 0;
    virtual CPrintFile* GetFile(int row) = 0;
};
