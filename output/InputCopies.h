// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interfaces/Error.h"
#include "output/PrivateFolder.h"
#include "output/RemoveOnSignal.h"

// Standard input, pipes, FIFOs and sockets can be read only once, and a job reads its files
// twice (pagination, then drawing). Each is copied once into a private temporary file (mode
// 0600 in a 0700 folder) that is printed in its place and removed at the end or on a
// signal. The copy is named after --title, else "stdin" for standard input and the
// stream's own name otherwise, so headers show that name.
class CInputCopies {
public:
    explicit CInputCopies(std::string title) : m_title(std::move(title)) {}
    ~CInputCopies();
    CInputCopies(const CInputCopies&) = delete;
    CInputCopies& operator=(const CInputCopies&) = delete;

    // The name to print name under, in path: a copy for "-" (standard input) and for
    // streams, the name itself for anything else (the print file judges it). path stays
    // empty with the error when a stream cannot be read or copied.
    Error Resolve(const std::string& name, std::string& path);
    // The name a path Resolve gave is shown under: the copied stream's, or empty for a path
    // that is not a copy.
    std::string ShownName(const std::string& path) const;

private:
    Error Copy(int fd, const std::string& shownAs, const std::string& name, std::string& path);

    std::string m_title;
    CPrivateFolder m_folder;
    std::vector<std::string> m_files;
    std::vector<std::string> m_shown; // beside m_files
    std::vector<std::unique_ptr<CRemoveOnSignal>> m_guards;
};
