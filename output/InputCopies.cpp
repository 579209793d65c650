// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/InputCopies.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/RemoveOnSignal.h"
#include "output/WriteAll.h"

namespace {

// Turns the names of a job into paths that can be read more than once. Resolve passes ordinary
// names through and sends standard input, FIFOs and sockets to Copy, which drains them into a
// numbered folder of their own. The copies and their shown names sit at the same index in two
// vectors, which ShownName searches. The destructor removes the copies and then their folders.
bool IsStream(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

} // namespace

CInputCopies::~CInputCopies() {
    // Newest first, each copy before its folder.
    for (std::size_t i = m_files.size(); i-- > 0;)
        ::unlink(m_files[i].c_str());
    m_guards.clear();
    for (std::size_t i = m_files.size(); i-- > 0;)
        ::rmdir(m_files[i].substr(0, m_files[i].rfind('/')).c_str());
}

std::string CInputCopies::ShownName(const std::string& path) const {
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (m_files[i] == path)
            return m_shown[i];
    }
    return {};
}

Error CInputCopies::Resolve(const std::string& name, std::string& path) {
    path.clear();
    if (name == "-")
        return Copy(STDIN_FILENO, "standard input", m_title.empty() ? "stdin" : m_title, path);
    // A name that cannot be examined is no stream either, so it passes through unchanged and
    // without an error here.
    if (!IsStream(name)) {
        path = name;
        return Error{};
    }
    // Opening a FIFO waits for its writer, as reading one with cat does.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return SystemError("Cannot open file " + name);
    std::string shown = m_title;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is taken.
    if (shown.empty())
        shown = name.substr(name.rfind('/') + 1);
    if (shown.empty() || shown == "." || shown == "..")
        shown = "stream";
    Error error = Copy(fd, name, shown, path);
    ::close(fd);
    return error;
}

Error CInputCopies::Copy(int fd, const std::string& shownAs, const std::string& name,
                         std::string& copy) {
    std::string folder;
    if (Error failed = m_folder.Path(folder); failed.Failed())
        return failed;
    // A folder per copy, so two streams of the same name keep names of their own.
    const std::string sub = folder + "/" + std::to_string(m_files.size() + 1);
    if (::mkdir(sub.c_str(), 0700) != 0)
        return SystemError("Cannot create a temporary folder in " + folder);
    m_guards.push_back(std::make_unique<CRemoveOnSignal>(sub));
    // The name shown may be any text (--title); the copy's own name is fixed.
    const std::string path = sub + "/input";
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        Error error = SystemError("Cannot create a temporary file in " + sub);
        ::rmdir(sub.c_str());
        return error;
    }
    // Listed before any byte is copied, so the destructor also removes a copy that broke off
    // halfway.
    m_files.push_back(path);
    m_shown.push_back(name);
    m_guards.push_back(std::make_unique<CRemoveOnSignal>(path));

    Error error;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = SystemError("Cannot read " + shownAs);
            break;
        }
        if (!WriteAll(out, buffer, std::size_t(got))) {
            error = SystemError(
                std::string("Cannot copy ").append(shownAs).append(" into ").append(path));
            break;
        }
    }
    // Some write errors show only at close, so its result counts, but an earlier error is kept as
    // the cause.
    if (::close(out) != 0 && !error.Failed())
        error = SystemError("Cannot copy " + shownAs + " into " + path);
    // The caller's path is set only after a complete copy; on failure it stays empty, as Resolve
    // cleared it.
    if (!error.Failed())
        copy = path;
    return error;
}
