// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PdfTarget.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/RemoveOnSignal.h"
#include "output/WriteAll.h"
#include "text/Text.h"

namespace {

// A message in the user's language, the file names and reasons put in at once, so a '%' in
// a name is taken as it is.
std::string Text(const char* source, const std::string& first) {
    return Arg(Translate("CPdfTarget", source), {first});
}

std::string Text(const char* source, const std::string& first, const std::string& second) {
    return Arg(Translate("CPdfTarget", source), {first, second});
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool ReadExactly(int fd, char* data, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, at);
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            return false;
        }
        data += got;
        size -= std::size_t(got);
        at += got;
    }
    return true;
}

bool StartsWithPdfMagic(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    char magic[5];
    const bool pdf = ReadExactly(fd, magic, 5, 0) && std::memcmp(magic, "%PDF-", 5) == 0;
    ::close(fd);
    return pdf;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QT_TRANSLATE_NOOP("CPdfTarget", "a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QT_TRANSLATE_NOOP("CPdfTarget", "a device");
    if (S_ISFIFO(mode))
        return QT_TRANSLATE_NOOP("CPdfTarget", "a FIFO");
    if (S_ISSOCK(mode))
        return QT_TRANSLATE_NOOP("CPdfTarget", "a socket");
    return QT_TRANSLATE_NOOP("CPdfTarget", "not a regular file");
}

// The mode a new file gets under the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::string FollowLinks(const std::string& target) {
    std::string path = target;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string link(std::size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t size = ::readlink(path.c_str(), link.data(), link.size());
        if (size < 0 || std::size_t(size) >= link.size())
            return path;
        link.resize(std::size_t(size));
        path = link.front() == '/' ? link : Folder(path).append("/").append(link);
    }
    return path;
}

Error CheckPdfTarget(const std::string& target, const std::vector<std::string>& inputs) {
    if (target == "-")
        return {};
    const std::string file = FollowLinks(target);
    for (const std::string& input : inputs) {
        if (input == target || input == file || SameFile(target, input))
            return Error{
                Text(QT_TRANSLATE_NOOP("CPdfTarget",
                                       "%1 is one of the files to print; it is not overwritten."),
                     target)};
    }
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        struct stat folder {};
        if (errno == ENOENT && ::stat(Folder(file).c_str(), &folder) == 0 &&
            S_ISDIR(folder.st_mode))
            return {};
        const int errNo = errno != 0 ? errno : ENOTDIR;
        return Error{Text(QT_TRANSLATE_NOOP("CPdfTarget", "Cannot write the PDF file %1"), target),
                     errNo};
    }
    if (!S_ISREG(st.st_mode))
        return Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget", "%1 is %2; only a regular file is written."),
                 target, Translate("CPdfTarget", KindOf(st.st_mode)))};
    if (::access(file.c_str(), W_OK) != 0)
        return Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget", "%1 is read-only (%2); it is not overwritten."),
                 target, SystemReason())};
    if (st.st_size > 0 && !StartsWithPdfMagic(file))
        return Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget",
                                   "%1 exists and is not a PDF file; it is not overwritten."),
                 target)};
    return {};
}

bool IsCompletePdf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool complete = false;
    char head[5];
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadExactly(fd, head, 5, 0) &&
        std::memcmp(head, "%PDF-", 5) == 0) {
        const off_t size = st.st_size;
        const off_t tailSize = std::min<off_t>(size, 1024);
        std::string tail(std::size_t(tailSize), '\0');
        if (ReadExactly(fd, tail.data(), tail.size(), size - tailSize)) {
            while (!tail.empty() && std::strchr(" \r\n\t", tail.back()))
                tail.pop_back();
            const std::size_t at = tail.rfind("startxref");
            if (tail.ends_with("%%EOF") && at != std::string::npos) {
                char* end = nullptr;
                const long long xref = std::strtoll(tail.c_str() + at + 9, &end, 10);
                char word[4];
                complete = end != tail.c_str() + at + 9 && xref > 0 && xref < size &&
                           ReadExactly(fd, word, 4, off_t(xref)) &&
                           std::memcmp(word, "xref", 4) == 0;
            }
        }
    }
    ::close(fd);
    return complete;
}

int WriteFailureErrno(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    ::fstat(fd, &st);
    static const char zeros[1 << 16] = {};
    int errNo = 0;
    for (int i = 0; i < 32 && errNo == 0; ++i) {
        if (!WriteAll(fd, zeros, sizeof zeros))
            errNo = errno;
    }
    if (errNo == 0 && ::fsync(fd) != 0)
        errNo = errno;
    if (::ftruncate(fd, st.st_size) != 0 && errNo == 0)
        errNo = errno;
    ::close(fd);
    return errNo;
}

CPdfTarget::CPdfTarget(std::string target) : m_target(std::move(target)) {}

CPdfTarget::~CPdfTarget() {
    Discard();
}

Error CPdfTarget::Create() {
    std::string folder;
    std::string base = "quenderly";
    if (m_target == "-") {
        if (Error failed = m_folder.Path(folder); failed.Failed())
            return failed;
    } else {
        const std::string file = FollowLinks(m_target);
        folder = Folder(file);
        const std::string name = file.substr(file.rfind('/') + 1);
        if (!name.empty() && name.size() < 200)
            base = name;
    }
    std::string pattern = folder + "/." + base + ".XXXXXX.part";
    m_fd = ::mkostemps(pattern.data(), 5, O_CLOEXEC);
    if (m_fd < 0) {
        const int errNo = errno; // before the message is built
        return Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget", "Cannot write into the folder of %1"), m_target),
            errNo};
    }
    m_temporary = pattern;
    m_guard = std::make_unique<CRemoveOnSignal>(m_temporary);
    return {};
}

Error CPdfTarget::Commit() {
    if (m_temporary.empty())
        return Error{Text(QT_TRANSLATE_NOOP("CPdfTarget", "Nothing was written to %1."), m_target)};
    if (!IsCompletePdf(m_temporary)) {
        const int errNo = WriteFailureErrno(m_temporary);
        Discard();
        if (errNo == 0)
            return Error{
                Text(QT_TRANSLATE_NOOP("CPdfTarget", "Writing the PDF file %1 failed."), m_target)};
        return Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget", "Writing the PDF file %1 failed"), m_target),
            errNo};
    }
    if (m_target == "-")
        return CommitToStandardOutput();
    const std::string file = FollowLinks(m_target);
    struct stat existing {};
    const mode_t mode =
        ::stat(file.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
    if (::fchmod(m_fd, mode) != 0 || ::fsync(m_fd) != 0 ||
        ::rename(m_temporary.c_str(), file.c_str()) != 0) {
        const int errNo = errno;
        Error error = Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget", "Cannot write the PDF file %1"), m_target), errNo};
        Discard();
        return error;
    }
    ::close(m_fd);
    m_fd = -1;
    m_guard.reset();
    m_temporary.clear();
    return {};
}

Error CPdfTarget::CommitToStandardOutput() {
    Error error;
    char buffer[1 << 16];
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(m_fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int errNo = errno;
            error = Error{Text(QT_TRANSLATE_NOOP("CPdfTarget", "Cannot read back the PDF in %1"),
                               m_temporary),
                          errNo};
            break;
        }
        if (got == 0)
            break;
        if (!WriteAll(STDOUT_FILENO, buffer, std::size_t(got))) {
            const int errNo = errno;
            error = Error{Translate("CPdfTarget",
                                    QT_TRANSLATE_NOOP("CPdfTarget",
                                                      "Cannot write the PDF to standard output")),
                          errNo};
            break;
        }
        at += got;
    }
    Discard();
    return error;
}

void CPdfTarget::Discard() {
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_guard.reset();
    m_temporary.clear();
}
