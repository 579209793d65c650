// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/SpoolFile.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "text/Text.h"

// Reserves a uniquely named, empty temporary PDF that lives as long as its CSpoolFile. Create
// keeps the name, not the descriptor, so the file is reached by path.
CSpoolFile::~CSpoolFile() {
    m_guard.reset(); // stands down before the file goes
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

std::string CSpoolFile::TemporaryFolder() {
    std::string folder = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
        folder = tmp;
    // "/var/tmp//" becomes "/var/tmp", while a lone "/" stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

Error CSpoolFile::Create() {
    const std::string folder = TemporaryFolder();
    std::string pattern = folder + "/quenderly-XXXXXX.pdf";
    // The 4 is the length of ".pdf", which tells mkostemps that the X's end before that suffix.
    const int fd = ::mkostemps(pattern.data(), 4, O_CLOEXEC);
    if (fd < 0)
        return Error{Arg(Tr(QT_TRANSLATE_NOOP(
                             "QObject", "Cannot create a temporary file for the printer in %1")),
                         {folder}),
                     errno};
    ::close(fd);
    m_path = pattern;
    m_guard = std::make_unique<CRemoveOnSignal>(m_path);
    return Error{};
}
