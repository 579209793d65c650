// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <sys/stat.h>

#include "interfaces/Error.h"

// The entry a PDF target finally stands for, found once: its folder, held open, and its name
// in that folder. What follows works relative to the held folder, so a link planted or
// swapped in after this is never followed and the file written is the one checked.
class CTargetEntry {
public:
    CTargetEntry() = default;
    ~CTargetEntry();
    CTargetEntry(const CTargetEntry&) = delete;
    CTargetEntry& operator=(const CTargetEntry&) = delete;

    // Follows the links the target's last step names, the way the kernel would with
    // protected_symlinks: a link in a sticky folder that others may write is followed only
    // when it belongs to the user or to the folder's owner. The folders on the way are the
    // kernel's own to follow. shown names the target in messages.
    Error Resolve(const std::string& target, const std::string& shown);
    // Holds an existing folder as it is, with no name in it yet.
    Error HoldFolder(const std::string& folder);

    int Folder() const { return m_folder; }
    const std::string& Name() const { return m_name; }
    // The held folder's path as it was resolved, for messages and names of files in it.
    const std::string& FolderPath() const { return m_folderPath; }
    // The entry's status now, a link not followed; false with errno set when there is none.
    bool Stat(struct stat& st) const;
    // True when other holds the same folder and name.
    bool SameAs(const CTargetEntry& other) const;

private:
    void Close();

    int m_folder = -1;
    std::string m_name;
    std::string m_folderPath;
};

// The folder part and the last step of a path ("." and the path when it has no slash).
std::string FolderOf(const std::string& path);
std::string LastStep(const std::string& path);
