// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PdfTarget.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/random.h>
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

// Fills the whole buffer from offset at, going on after short reads; the end of the file before
// size bytes is a failure. pread leaves the descriptor's own position alone.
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

bool StartsWithPdfMagic(int fd) {
    char magic[5];
    return ReadExactly(fd, magic, 5, 0) && std::memcmp(magic, "%PDF-", 5) == 0;
}

// Device and inode together name one file, so hard links and different spellings of a path compare
// equal.
bool SameIdentity(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Gives the untranslated text, only marked for the translation tools; the caller passes it through
// Translate.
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

// A tag for a temporary name that others cannot guess.
std::string RandomTag() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[8] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(std::rand());
    std::string tag;
    // The - 1 leaves out the string's closing NUL, so the tag is eight characters out of 62.
    for (const unsigned char byte : bytes)
        tag += kLetters[byte % (sizeof kLetters - 1)];
    return tag;
}

// The mode a new file gets under the process's umask.
mode_t NewFileMode() {
    // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Decides whether the held entry may be written. An absent entry is accepted with exists false;
// found describes the entry only when exists is true. CheckPdfTarget uses it as an early test, and
// Create repeats it and keeps both results for TargetUnchanged.
Error CheckTargetEntry(const CTargetEntry& entry, const std::string& target,
                       const std::vector<std::string>& inputs, struct stat& found, bool& exists) {
    const auto isInput = [&target](const std::string& input) { return input == target; };
    Error oneOfTheInputs{Text(
        QT_TRANSLATE_NOOP("CPdfTarget", "%1 is one of the files to print; it is not overwritten."),
        target)};
    // Names are compared first, so an input is refused even when it cannot be examined or does not
    // exist.
    if (std::any_of(inputs.begin(), inputs.end(), isInput))
        return oneOfTheInputs;
    exists = entry.Stat(found);
    if (!exists) {
        // Only a missing entry counts as free to create; another failure, such as a denied folder,
        // is reported.
        if (errno == ENOENT)
            return {};
        return Error{Text(QT_TRANSLATE_NOOP("CPdfTarget", "Cannot write the PDF file %1"), target),
                     errno};
    }
    // Catches an input that reaches the same file by another spelling, a symbolic link or a hard
    // link.
    for (const std::string& input : inputs) {
        struct stat st {};
        if (::stat(input.c_str(), &st) == 0 && SameIdentity(st, found))
            return oneOfTheInputs;
    }
    if (!S_ISREG(found.st_mode))
        return Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget", "%1 is %2; only a regular file is written."),
                 target, Translate("CPdfTarget", KindOf(found.st_mode)))};
    // Renaming over a file needs write permission on its folder only, so without this test a
    // read-only file would be replaced.
    if (::faccessat(entry.Folder(), entry.Name().c_str(), W_OK, 0) != 0)
        return Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget", "%1 is read-only (%2); it is not overwritten."),
                 target, SystemReason())};
    // An empty file has nothing to lose and is accepted without the PDF test.
    if (found.st_size > 0) {
        // Read through the held folder, the final step never followed, and only the file
        // found above.
        const int fd = ::openat(entry.Folder(), entry.Name().c_str(),
                                O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        struct stat opened {};
        // A file that cannot be opened, or is no longer the one found, is refused just like one
        // without the PDF magic.
        const bool pdf = fd >= 0 && ::fstat(fd, &opened) == 0 && SameIdentity(opened, found) &&
                         StartsWithPdfMagic(fd);
        if (fd >= 0)
            ::close(fd);
        if (!pdf)
            return Error{
                Text(QT_TRANSLATE_NOOP("CPdfTarget",
                                       "%1 exists and is not a PDF file; it is not overwritten."),
                     target)};
    }
    return {};
}

} // namespace

// Besides "-", this accepts a path leading to the pipe or socket that standard output is, such as
// /dev/stdout in a pipeline. When standard output is a regular file, a path to it is treated as an
// ordinary target.
bool NamesStandardOutput(const std::string& target) {
    if (target == "-")
        return true;
    struct stat named {};
    struct stat out {};
    return ::stat(target.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 &&
           (S_ISFIFO(out.st_mode) || S_ISSOCK(out.st_mode)) && SameIdentity(named, out);
}

Error CheckPdfTarget(const std::string& target, const std::vector<std::string>& inputs) {
    if (NamesStandardOutput(target))
        return {};
    CTargetEntry entry;
    if (Error failed = entry.Resolve(target, target); failed.Failed())
        return failed;
    struct stat found {};
    bool exists = false;
    return CheckTargetEntry(entry, target, inputs, found, exists);
}

// Checks the two ends of the file, not its objects: the magic at the start, the end marker, and a
// startxref offset that leads to a cross-reference section. A write cut short normally lacks the
// closing part.
bool IsCompletePdf(int fd) {
    struct stat st {};
    char head[5];
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadExactly(fd, head, 5, 0) ||
        std::memcmp(head, "%PDF-", 5) != 0)
        return false;
    const off_t size = st.st_size;
    // A file shorter than 1024 bytes is read whole, from offset 0.
    const off_t tailSize = std::min<off_t>(size, 1024);
    std::string tail(std::size_t(tailSize), '\0');
    if (!ReadExactly(fd, tail.data(), tail.size(), size - tailSize))
        return false;
    // strchr also finds the closing NUL of its list, so trailing zero bytes are trimmed along with
    // white space.
    while (!tail.empty() && std::strchr(" \r\n\t", tail.back()))
        tail.pop_back();
    const std::size_t at = tail.rfind("startxref");
    if (!tail.ends_with("%%EOF") || at == std::string::npos)
        return false;
    char* end = nullptr;
    // The 9 skips the word startxref, and strtoll skips the line break after it: "startxref", a
    // new line and 1234 give 1234. No digits, zero or an offset past the end fail.
    const long long xref = std::strtoll(tail.c_str() + at + 9, &end, 10);
    if (end == tail.c_str() + at + 9 || xref <= 0 || xref >= size)
        return false;
    // A cross-reference table, or a cross-reference stream: "n 0 obj" and its dictionary,
    // which names its type soon.
    char found[96] = {};
    // Near the end of the file only what is left is read: with size 5000 and offset 4950, 50
    // bytes.
    const auto length = static_cast<std::size_t>(std::min<off_t>(size - xref, sizeof found - 1));
    if (!ReadExactly(fd, found, length, off_t(xref)))
        return false;
    const std::string_view start(found, length);
    if (start.starts_with("xref"))
        return true;
    std::size_t i = 0;
    // Moves i past a run of digits and tells whether there was at least one.
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < start.size() && start[i] >= '0' && start[i] <= '9')
            ++i;
        return i > from;
    };
    // For "12 0 obj", i stops at 2 after the object number, steps over the space to 3, and stops
    // at 4 before " obj".
    if (!digits() || !start.substr(i).starts_with(" "))
        return false;
    ++i;
    if (!digits() || !start.substr(i).starts_with(" obj"))
        return false;
    const std::size_t dict = start.find("<<", i);
    return dict != std::string_view::npos &&
           start.find("/Type/XRef", dict) != std::string_view::npos;
}

bool IsCompletePdf(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the check on the
    // descriptor then rejects it as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool complete = IsCompletePdf(fd);
    ::close(fd);
    return complete;
}

// Finds out why an earlier write failed by writing again: up to 32 blocks of 64 KiB (2 MiB) of
// zeros go after the end of the file, which is then cut back to its size. 0 means that writing
// works now, so no reason was found.
int WriteFailureErrno(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    static const char zeros[1 << 16] = {};
    int errNo = 0;
    off_t at = st.st_size;
    for (int i = 0; i < 32 && errNo == 0; ++i) {
        for (std::size_t done = 0; done < sizeof zeros && errNo == 0;) {
            const ssize_t put = ::pwrite(fd, zeros + done, sizeof zeros - done, at);
            if (put < 0 && errno == EINTR)
                continue;
            // A write of zero bytes sets no errno, so EIO stands in and the loop ends.
            if (put <= 0)
                errNo = put < 0 ? errno : EIO;
            else {
                done += std::size_t(put);
                at += put;
            }
        }
    }
    // A file system may accept data and report the failure only when it is flushed.
    if (errNo == 0 && ::fsync(fd) != 0)
        errNo = errno;
    // Cut back even after a failed write, since part of the zeros may be in the file; the first
    // error found is kept.
    if (::ftruncate(fd, st.st_size) != 0 && errNo == 0)
        errNo = errno;
    return errNo;
}

int WriteFailureErrno(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int errNo = WriteFailureErrno(fd);
    ::close(fd);
    return errNo;
}

// The last member is computed from m_target, so m_target must be declared before it in the class.
CPdfTarget::CPdfTarget(std::string target, std::vector<std::string> inputs)
    : m_target(std::move(target)), m_inputs(std::move(inputs)),
      m_toStandardOutput(NamesStandardOutput(m_target)) {}

// Removes the temporary file of a target that was never committed; after Commit has succeeded
// there is nothing left to remove.
CPdfTarget::~CPdfTarget() {
    Discard();
}

// Opens the temporary file the PDF is written to. For a file target it lies in the target's own
// folder, so that Commit can rename it into place within one file system; for standard output it
// lies in a private folder.
Error CPdfTarget::Create() {
    std::string base = "quenderly";
    if (m_toStandardOutput) {
        std::string folder;
        if (Error failed = m_folder.Path(folder); failed.Failed())
            return failed;
        if (Error failed = m_entry.HoldFolder(folder); failed.Failed())
            return failed;
    } else {
        // The entry is checked again where it is held: what is replaced is what was checked.
        if (Error failed = m_entry.Resolve(m_target, m_target); failed.Failed())
            return failed;
        if (Error failed = CheckTargetEntry(m_entry, m_target, m_inputs, m_found, m_existed);
            failed.Failed())
            return failed;
        // The dots, tag and ending add 15 bytes, so a name of 199 gives 214, within the usual
        // limit of 255. Longer names use the fixed base.
        if (m_entry.Name().size() < 200)
            base = m_entry.Name();
    }
    // O_EXCL refuses a name already taken, and only that leads to another try with a new tag;
    // other errors end the loop. Mode 0600 keeps the unfinished PDF private until Commit sets the
    // final mode.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        std::string name = "." + base + "." + RandomTag() + ".part";
        m_fd = ::openat(m_entry.Folder(), name.c_str(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            m_temporaryName = std::move(name);
        else if (errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int errNo = errno; // before the message is built
        return Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget", "Cannot write into the folder of %1"), m_target),
            errNo};
    }
    m_temporary = m_entry.FolderPath() + (m_entry.FolderPath() == "/" ? "" : "/") + m_temporaryName;
    // The guard works by path, while the other steps go through the held folder's descriptor, so
    // the full path is built for it.
    m_guard = std::make_unique<CRemoveOnSignal>(m_temporary);
    return {};
}

// The target may be replaced only when it still resolves to the entry held, and that entry
// is still the file checked (or still absent): a link or file swapped in meanwhile is left
// alone.
bool CPdfTarget::TargetUnchanged() const {
    CTargetEntry again;
    if (again.Resolve(m_target, m_target).Failed() || !again.SameAs(m_entry))
        return false;
    struct stat now {};
    // A missing entry is right only if it was missing at Create too; other errors count as a
    // change.
    if (!m_entry.Stat(now))
        return !m_existed && errno == ENOENT;
    // Only the identity is compared, so a file rewritten in place still counts as unchanged.
    return m_existed && S_ISREG(now.st_mode) && SameIdentity(now, m_found);
}

// Puts the finished PDF in place: checks that it is complete, then copies it to standard output or
// renames it over the target. Whatever the outcome, the temporary file is given up, so a second
// call reports that nothing was written.
Error CPdfTarget::Commit() {
    if (m_temporary.empty())
        return Error{Text(QT_TRANSLATE_NOOP("CPdfTarget", "Nothing was written to %1."), m_target)};
    if (!IsCompletePdf(m_fd)) {
        // Must come before Discard, which closes the descriptor this test writes through.
        const int errNo = WriteFailureErrno(m_fd);
        Discard();
        if (errNo == 0)
            return Error{
                Text(QT_TRANSLATE_NOOP("CPdfTarget", "Writing the PDF file %1 failed."), m_target)};
        return Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget", "Writing the PDF file %1 failed"), m_target),
            errNo};
    }
    if (m_toStandardOutput)
        return CommitToStandardOutput();
    if (!TargetUnchanged()) {
        Discard();
        return Error{Text(QT_TRANSLATE_NOOP("CPdfTarget", "%1 was replaced while the PDF was "
                                                          "written; it is not overwritten."),
                          m_target)};
    }
    // A replaced file hands its permission bits on to the new one. The data is flushed before the
    // rename, so the target's name does not point to content that is not yet on disk.
    const mode_t mode = m_existed ? m_found.st_mode & 07777 : NewFileMode();
    // renameat replaces the name in the held folder; it never follows a link there.
    if (::fchmod(m_fd, mode) != 0 || ::fsync(m_fd) != 0 ||
        ::renameat(m_entry.Folder(), m_temporaryName.c_str(), m_entry.Folder(),
                   m_entry.Name().c_str()) != 0) {
        // Saved first, because building the message and Discard may change errno.
        const int errNo = errno;
        Error error = Error{
            Text(QT_TRANSLATE_NOOP("CPdfTarget", "Cannot write the PDF file %1"), m_target), errNo};
        Discard();
        return error;
    }
    ::close(m_fd);
    // The temporary name is gone after the rename, so the state is cleared to leave the
    // destructor's Discard nothing to close or unlink.
    m_fd = -1;
    m_guard.reset();
    m_temporary.clear();
    m_temporaryName.clear();
    return {};
}

// Reads from offset 0 whatever position the writer left. Bytes sent before a failure cannot be
// taken back, so the reader may have received part of the PDF.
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
    // The temporary file goes in both cases; the message was built before, as Discard clears the
    // path it names.
    Discard();
    return error;
}

// May be called repeatedly: an empty name and a descriptor of -1 mean there is nothing to do. The
// file is unlinked before the guard is dropped, so a signal in between still finds it covered.
void CPdfTarget::Discard() {
    if (!m_temporaryName.empty())
        ::unlinkat(m_entry.Folder(), m_temporaryName.c_str(), 0);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_guard.reset();
    m_temporary.clear();
    m_temporaryName.clear();
}
