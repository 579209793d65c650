// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/TargetEntry.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "text/Text.h"

namespace {

// Turns a target path into an open folder descriptor plus a name inside it. Resolve splits the
// path, opens the folder and looks at the last step; while that is a link it may follow, it splits
// the link's text and goes on from the folder just opened. Stat and SameAs then work from the held
// descriptor, so renaming a folder on the path does not redirect them.
constexpr int kMaxLinks = 40; // the kernel's own limit on links in one lookup

// The kernel's protected_symlinks rule: in a sticky folder that anyone may write, a link is
// followed only by its owner or when the folder's owner made it.
bool MayFollow(const struct stat& link, const struct stat& folder) {
    // Both bits are needed: /tmp with mode 1777 counts as shared, a 0755 folder does not.
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

std::string Join(const std::string& folder, const std::string& relative) {
    // An absolute link replaces the folder altogether. relative must not be empty, because front()
    // is read; Resolve passes only link texts of at least one byte.
    if (relative.front() == '/' || folder == ".")
        return relative;
    return folder == "/" ? "/" + relative : folder + "/" + relative;
}

} // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/a.pdf" the part before the slash is empty, so the root is returned explicitly.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastStep(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string step = slash == std::string::npos ? path : path.substr(slash + 1);
    // "folder/" names the folder itself.
    return step.empty() ? "." : step;
}

CTargetEntry::~CTargetEntry() {
    Close();
}

void CTargetEntry::Close() {
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = -1;
    m_name.clear();
    m_folderPath.clear();
}

Error CTargetEntry::HoldFolder(const std::string& folder) {
    // Letting go of an earlier folder first keeps its descriptor from leaking when the object is
    // used again.
    Close();
    // O_PATH yields a handle for lookups only, so the folder need not be readable.
    m_folder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return SystemError(Arg(
            Translate("CPdfTarget", QT_TRANSLATE_NOOP("CPdfTarget", "Cannot open the folder %1")),
            {folder}));
    m_folderPath = folder;
    return {};
}

Error CTargetEntry::Resolve(const std::string& target, const std::string& shown) {
    Close();
    std::string folder = FolderOf(target);
    std::string name = LastStep(target);
    std::string folderPath = folder;
    int at = AT_FDCWD;
    for (int links = 0;; ++links) {
        // A relative folder is looked up from the one that held the link; openat ignores at when
        // the path is absolute.
        const int held = ::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Saved before close, which may change errno.
        const int errNo = errno;
        if (at != AT_FDCWD)
            ::close(at);
        if (held < 0)
            return Error{
                Arg(Translate("CPdfTarget",
                              QT_TRANSLATE_NOOP("CPdfTarget", "Cannot write the PDF file %1")),
                    {shown}),
                errNo};
        at = held;
        struct stat entry {};
        // A name that does not exist yet also ends the search, which is how a new file is
        // accepted.
        if (::fstatat(held, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(entry.st_mode))
            break;
        struct stat holder {};
        if (::fstat(held, &holder) != 0 || !MayFollow(entry, holder)) {
            ::close(held);
            return Error{Arg(
                Translate("CPdfTarget",
                          QT_TRANSLATE_NOOP("CPdfTarget", "%1 is a link another user made in a "
                                                          "shared folder; it is not followed.")),
                {shown})};
        }
        // Some links, such as those in /proc, report size 0, hence the fallback. The spare byte
        // exposes a link that grew since fstatat: a completely filled buffer is refused as
        // possibly cut short.
        std::string link(std::size_t(entry.st_size > 0 ? entry.st_size : 4096) + 1, '\0');
        const ssize_t size = ::readlinkat(held, name.c_str(), link.data(), link.size());
        if (links >= kMaxLinks || size <= 0 || std::size_t(size) >= link.size()) {
            ::close(held);
            return Error{
                Arg(Translate("CPdfTarget",
                              QT_TRANSLATE_NOOP("CPdfTarget", "Cannot write the PDF file %1")),
                    {shown}),
                size < 0 ? errno : ELOOP};
        }
        link.resize(std::size_t(size));
        folder = FolderOf(link);
        name = LastStep(link);
        // If /home/u/out.pdf links to ../x/b.pdf, folder becomes "../x" and folderPath
        // "/home/u/../x"; the dots are kept, not simplified.
        folderPath = FolderOf(Join(folderPath, link));
    }
    m_folder = at;
    m_name = name;
    m_folderPath = folderPath;
    return {};
}

bool CTargetEntry::Stat(struct stat& st) const {
    return m_folder >= 0 && ::fstatat(m_folder, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool CTargetEntry::SameAs(const CTargetEntry& other) const {
    struct stat mine {};
    struct stat theirs {};
    // Folders are compared by device and inode, so two spellings of one folder match; names must
    // agree byte for byte.
    return m_name == other.m_name && m_folder >= 0 && other.m_folder >= 0 &&
           ::fstat(m_folder, &mine) == 0 && ::fstat(other.m_folder, &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}
