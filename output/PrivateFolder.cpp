// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <unistd.h>

#include "output/RemoveOnSignal.h"

// Makes a private temporary folder the first time its path is asked for and hands out the same
// path from then on. The stored path doubles as the sign that the folder exists: while it is empty
// the destructor has nothing to remove.
std::string SystemReason() {
    return std::strerror(errno);
}

CPrivateFolder::~CPrivateFolder() {
    if (m_path.empty())
        return;
    // Only files of this run are in it, never folders of their own below a second level.
    if (DIR* dir = ::opendir(m_path.c_str())) {
        std::vector<std::string> names;
        // Names are collected before the first deletion, so removing entries cannot disturb the
        // directory scan.
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(m_path + "/" + name);
        }
        ::closedir(dir);
        for (const std::string& name : names) {
            // unlink fails on a folder, so rmdir gets its turn; it succeeds only on an empty one.
            if (::unlink(name.c_str()) != 0)
                ::rmdir(name.c_str());
        }
    }
    ::rmdir(m_path.c_str());
}

Error CPrivateFolder::Path(std::string& path) {
    path = m_path;
    if (!m_path.empty())
        return Error{};
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored in favour of /tmp.
    std::string pattern = (tmp && *tmp == '/') ? tmp : "/tmp";
    pattern += "/quenderly-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes it 0700 whatever the umask says.
    if (!::mkdtemp(name.data()))
        return SystemError("Cannot create a temporary folder in " +
                           pattern.substr(0, pattern.rfind('/')));
    m_path = name.data();
    m_guard = std::make_unique<CRemoveOnSignal>(m_path);
    path = m_path;
    return Error{};
}
