// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utf8proc.h>

#include "interfaces/Error.h"
#include "interfaces/ReadWhole.h"
#include "resources/StringTable.h"

namespace {

// White space around a number: the ASCII controls \t to \r, space, U+0085, U+00A0 and
// Unicode's separators (Zs, Zl, Zp).
bool IsSpace(utf8proc_int32_t cp) {
    if (cp == ' ' || (cp >= '\t' && cp <= '\r') || cp == 0x85 || cp == 0xA0)
        return true;
    // Plain ASCII is settled here, so the Unicode category is looked up only for characters above
    // it.
    if (cp < 0x80)
        return false;
    const utf8proc_category_t category = utf8proc_category(cp);
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
}

// Returns a view into text, which must outlive the result. Both ends are found in one forward
// pass, because UTF-8 is decoded from the front.
std::string_view TrimmedUnicode(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t begin = 0;
    std::size_t end = 0; // past the last character that is not white space
    for (std::size_t at = 0; at < text.size();) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used =
            utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &cp);
        const std::size_t step = used > 0 ? static_cast<std::size_t>(used) : 1;
        // A byte that cannot be decoded counts as visible and is stepped over singly, so it stays
        // in the result and StoredInt refuses the text.
        if (used <= 0 || !IsSpace(cp)) {
            if (end == 0)
                begin = at;
            end = at + step;
        }
        at += step;
    }
    return end == 0 ? std::string_view() : text.substr(begin, end - begin);
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    // Without an absolute $HOME the user database is asked. The result is empty if that gives no
    // absolute folder either.
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir && *user->pw_dir == '/' ? user->pw_dir : std::string();
}

// "/a/b.ini" gives "/a", "/b.ini" gives "/" and a bare "b.ini" gives ".". "/" and "." give
// themselves, which is what ends the recursion in MakeFolders.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates folder and the folders above it that are missing, private to the user as XDG
// asks of the folders it names.
bool MakeFolders(const std::string& folder) {
    struct stat st {};
    // Anything that exists at this path is accepted; if it is not a folder, Save finds out when it
    // opens it with O_DIRECTORY.
    if (::stat(folder.c_str(), &st) == 0)
        return true;
    const std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent))
        return false;
    // EEXIST counts as success because another process may create the folder between the stat and
    // the mkdir.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The file a save replaces: a symbolic link's target, so a linked settings file stays
// linked.
std::string SaveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string target = resolved;
    // realpath allocated this buffer with malloc, so it must be freed here, after the copy.
    std::free(resolved);
    return target;
}

// write may take only part of the data, so the loop goes on with the rest. A signal that arrives
// before anything was written just repeats the call.
bool WriteWhole(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t wrote = ::write(fd, data.data(), data.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Holds a file descriptor and closes it.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    // Gives up ownership, so that the caller can close the descriptor itself and see the result
    // without the destructor closing it a second time.
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Writes text into a new file beside target, flushed to disk, and renames it over target.
// folder is target's folder, open. errno says why when it fails; nothing is left behind.
bool ReplaceFile(const std::string& target, int folder, const std::string& text, mode_t mode) {
    const std::size_t slash = target.rfind('/');
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    // For "/a/b.ini" the pattern is "/a/.b.ini.XXXXXX"; mkostemp fills in the X's in place, so
    // temporary then holds the real name.
    std::string temporary =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + '.' +
        target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0)
        return false;
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file. The && chain stops at the first step that fails.
    const bool written =
        ::fchmod(file.Get(), mode) == 0 && WriteWhole(file.Get(), text) && ::fsync(file.Get()) == 0;
    // close can report a write error too, so its result is checked before the old file is
    // replaced.
    const int closed = ::close(file.Release());
    if (!written || closed != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        // unlink may change errno, and the caller reports the reason for the first failure.
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename itself reaches the disk with the folder.
    ::fsync(folder);
    return true;
}

} // namespace

std::optional<int> StoredInt(std::string_view text) {
    text = TrimmedUnicode(text);
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        at = 1;
    if (at == text.size())
        return std::nullopt;
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        value = value * 10 + (text[at] - '0');
        // One past INT_MAX is let through for the sake of INT_MIN, whose sign is applied after the
        // loop. Stopping here also keeps value far from overflowing.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

CIniStore::CIniStore() : m_path(UserFile()) {}

CIniStore::CIniStore(std::string path) : m_path(std::move(path)) {}

CIniStore::~CIniStore() {
    // A store destroyed inside an open batch still saves the changes held back, but nobody sees
    // whether that worked.
    if (m_batchDepth > 0 && !m_pending.empty())
        Save(m_pending);
}

std::string CIniStore::UserFile() {
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        folder = config;
    else
        folder = HomeFolder() + "/.config";
    return folder + "/Quenderly/" + LoadResString(IDS_APP_TITLE) + ".ini";
}

const CIniDocument& CIniStore::Current() const {
    // Inside a batch reads come from the view, so changes that other processes make to the file
    // stay unseen until the batch ends.
    if (m_batchDepth > 0)
        return m_batchView;
    struct stat st {};
    // A path that is missing or not a regular file reads as empty. Clearing m_readValid makes a
    // file that appears later be read whatever its size and time.
    if (::stat(m_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        m_read = CIniDocument();
        m_readValid = false;
        return m_read;
    }
    const long long modified =
        static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    // The inode is compared because a save renames a new file into place, which could match the
    // old one in size and time. The stat is taken before the read, so a change in between shows up
    // as a difference on the next call.
    if (m_readValid && st.st_dev == m_device && st.st_ino == m_inode && st.st_size == m_size &&
        modified == m_modified)
        return m_read;
    // A file that is unreadable or too large reads as empty.
    const std::optional<std::string> data = ReadWholeFile(m_path, kMaxIniBytes);
    if (!data || !m_read.Parse(*data))
        m_read = CIniDocument();
    // An empty result from a failed read is remembered too, so the file is not tried again until
    // it changes.
    m_readValid = true;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_size = st.st_size;
    m_modified = modified;
    return m_read;
}

int CIniStore::GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) {
    // Find's pointer leads into the document Current returned, so it is used up before anything
    // can replace that document.
    const std::string* text = Current().Find(section, entry);
    const std::optional<int> number = text ? StoredInt(*text) : std::nullopt;
    return number.value_or(defaultValue);
}

std::string CIniStore::GetProfileString(std::string_view section, std::string_view entry,
                                        std::string_view defaultValue) {
    const std::string* text = Current().Find(section, entry);
    return text ? *text : std::string(defaultValue);
}

std::size_t CIniStore::ValueCount(std::string_view section) const {
    return Current().ValueCount(section);
}

void CIniStore::Apply(const Edit& edit, CIniDocument& document) {
    if (edit.deletesSection)
        document.DeleteSection(edit.section);
    else
        document.Set(edit.section, edit.entry, edit.value);
}

bool CIniStore::Record(Edit edit) {
    if (m_batchDepth == 0)
        return Save({std::move(edit)});
    // The view is updated first because the edit is moved away on the next line. Within a batch
    // the result is always true; a failed save shows only in EndBatch.
    Apply(edit, m_batchView);
    m_pending.push_back(std::move(edit));
    return true;
}

bool CIniStore::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    return Record({std::string(section), std::string(entry), std::to_string(value)});
}

bool CIniStore::WriteProfileString(std::string_view section, std::string_view entry,
                                   std::string_view value) {
    return Record({std::string(section), std::string(entry), std::string(value)});
}

bool CIniStore::DeleteSection(std::string_view section) {
    return Record({std::string(section), {}, {}, true});
}

void CIniStore::BeginBatch() {
    if (m_batchDepth == 0) {
        // This must come before the depth is raised, since Current returns m_batchView itself once
        // a batch is open. A nested batch keeps the outer one's view and changes.
        m_batchView = Current();
        m_pending.clear();
    }
    ++m_batchDepth;
}

bool CIniStore::EndBatch() {
    // Only the outermost EndBatch saves; inner ones return true. A call without an open batch
    // leaves the depth at 0.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return true;
    // The batch state is reset before saving, so reads go back to the file. If Save fails, these
    // changes are dropped and not tried again.
    std::vector<Edit> pending = std::move(m_pending);
    m_pending.clear();
    m_batchView = CIniDocument();
    return pending.empty() || Save(pending);
}

bool CIniStore::Save(const std::vector<Edit>& changes) {
    // The file is about to be replaced, so the next read must not rely on the remembered copy.
    m_readValid = false;
    const std::string target = SaveTarget(m_path);
    const std::string folderName = FolderOf(target);
    auto fail = [this](int error) {
        // The error names m_path, the path the store was given, even when a link's target is being
        // written. An error of 0 has no system reason to show, so a text is added.
        m_lastError = Error{m_path, error};
        if (error == 0)
            m_lastError.text += ": the file could not be written";
        return false;
    };
    if (!MakeFolders(folderName))
        return fail(errno);
    // The folder's lock keeps two processes from saving over each other's changes.
    const Descriptor folder(::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        return fail(errno);
    // The lock is on the folder because each save replaces the file itself, and a lock on the old
    // file would not hold back a process that opens the new one. It ends when folder is closed on
    // return.
    while (::flock(folder.Get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return fail(errno);
    }

    // A new file is private to the user, while an existing one passes its permission bits on to
    // its replacement.
    mode_t mode = 0600;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        // A file the user may not write stays as it is, though its folder would let a new
        // one replace it.
        const Descriptor existing(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        if (existing.Get() < 0)
            return fail(errno);
        mode = st.st_mode & 07777;
    }

    CIniDocument document;
    if (const std::optional<std::string> data = ReadWholeFile(target, kMaxIniBytes);
        !data || !document.Parse(*data))
        document = CIniDocument(); // unreadable or too large: written anew
    // The edits are replayed in the order they were made, so a section deleted and then written
    // again ends up with just the later values.
    for (const Edit& edit : changes)
        Apply(edit, document);
    if (!ReplaceFile(target, folder.Get(), document.Text(), mode))
        return fail(errno);
    m_lastError = Error{};
    return true;
}
