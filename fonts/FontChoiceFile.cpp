// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/FontChoiceFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "interfaces/ReadWhole.h"

namespace {

// Stores a set of font choices as checksummed text, one record after another, and reads it back.
// FormatFontChoices and the Read functions must agree on field order and single spaces, since
// CReader accepts nothing else; a file whose first line differs from this one is refused. Parsing
// gives the complete set or nothing. Writing goes through a temporary file renamed into place, and
// reading checks the opened file before its text is parsed.
constexpr std::string_view kVersionLine = "quenderly-font-choices 2\n";
constexpr std::size_t kMaxFileSize = 4 << 20;

// The cast keeps bytes above 0x7f from being sign-extended where char is signed, which would make
// the hash differ between platforms. The multiplication wraps modulo 2^64.
std::uint64_t Checksum(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325u; // FNV-1a
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

// Sixteen lowercase hex digits and a newline.
std::string ChecksumLine(std::string_view text) {
    // The digits, the newline and the terminating null take 18 of these bytes.
    char line[20];
    std::snprintf(line, sizeof line, "%016llx\n", static_cast<unsigned long long>(Checksum(text)));
    return line;
}

// Strings are written as <length>:<bytes>, so paths may hold spaces or newlines.
void PutString(std::string& out, std::string_view value) {
    out += std::to_string(value.size());
    out += ':';
    out += value;
}

// A cursor that never passes the end of the text, which substr and the subtraction in String rely
// on. Literal and Number move only on success, so another word can be tried after a failed
// Literal; Flag and String may stop halfway, so a parse is given up once they fail.
class CReader {
public:
    explicit CReader(std::string_view text) : m_text(text) {}

    bool Literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }
    bool Space() { return Literal(" "); }
    bool EndOfLine() { return Literal("\n"); }
    bool AtEnd() const { return m_pos == m_text.size(); }
    std::size_t Position() const { return m_pos; }

    template <typename Int> bool Number(Int& value) {
        const char* begin = m_text.data() + m_pos;
        const char* end = m_text.data() + m_text.size();
        // A sign only where negative values can be written back.
        if (begin != end && *begin == '+')
            return false;
        const auto [next, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || next == begin)
            return false;
        m_pos += static_cast<std::size_t>(next - begin);
        return true;
    }
    bool Flag(bool& value) {
        int number = 0;
        if (!Number(number) || (number != 0 && number != 1))
            return false;
        value = number == 1;
        return true;
    }
    bool String(std::string& value) {
        std::size_t length = 0;
        // Compared by subtraction, as m_pos + length could wrap round for a huge length. In
        // "5:Arial" the number and colon are passed first, then exactly five bytes are taken,
        // whatever they are.
        if (!Number(length) || !Literal(":") || length > m_text.size() - m_pos)
            return false;
        value.assign(m_text.substr(m_pos, length));
        m_pos += length;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

bool ReadVariable(CReader& in, FontChoices& out) {
    std::string name;
    bool set = false;
    if (!in.Space() || !in.String(name) || !in.Space() || !in.Flag(set))
        return false;
    // An unset variable stays distinct from one set to nothing: FOO unset is written "env 3:FOO
    // 0", FOO set but empty "env 3:FOO 1 0:".
    std::optional<std::string> value;
    if (set) {
        value.emplace();
        if (!in.Space() || !in.String(*value))
            return false;
    }
    out.stamp.environment.emplace_back(std::move(name), std::move(value));
    return in.EndOfLine();
}

bool ReadFile(CReader& in, FontChoices& out) {
    FileState file;
    if (!in.Space() || !in.Flag(file.exists) || !in.Space() || !in.Number(file.mtimeNs) ||
        !in.Space() || !in.Number(file.size) || !in.Space() || !in.String(file.path))
        return false;
    out.stamp.files.push_back(std::move(file));
    return in.EndOfLine();
}

bool ReadChoice(CReader& in, FontChoices& out) {
    FontChoiceKey key;
    FontChoice choice;
    if (!in.Space() || !in.String(key.family) || !in.Space() || !in.Number(key.weight) ||
        !in.Space() || !in.Flag(key.italic) || !in.Space() || !in.Flag(key.monospaceHint) ||
        !in.Space() || !in.Flag(key.condensed) || !in.Space() || !in.String(choice.path) ||
        !in.Space() || !in.Number(choice.index) || !in.Space() || !in.String(choice.family) ||
        !in.Space() || !in.Number(choice.size) || !in.Space() || !in.Number(choice.mtimeNs))
        return false;
    // A key met twice makes emplace report false, and the whole file is refused rather than one of
    // the two choices picked.
    return out.choices.emplace(std::move(key), std::move(choice)).second && in.EndOfLine();
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as failure, so the loop cannot spin without progress; a short write
        // goes on from where it stopped.
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// mkdir -p with 0700 for each folder made.
bool MakeFolders(const std::string& folder) {
    // The search starts at 1 to pass over a root slash: "/a/b" makes "/a", then, with no slash
    // left, the whole "/a/b".
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // mkdir gives EEXIST for a plain file of that name too, so the result is checked to be a
    // folder.
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string FormatFontChoices(const FontChoices& choices) {
    std::string out(kVersionLine);
    out += "fontconfig " + std::to_string(choices.stamp.version) + "\n";
    for (const auto& [name, value] : choices.stamp.environment) {
        out += "env ";
        PutString(out, name);
        out += value ? " 1 " : " 0";
        if (value)
            PutString(out, *value);
        out += '\n';
    }
    for (const FileState& file : choices.stamp.files) {
        out += "file " + std::to_string(file.exists) + " " + std::to_string(file.mtimeNs) + " " +
               std::to_string(file.size) + " ";
        PutString(out, file.path);
        out += '\n';
    }
    for (const auto& [key, choice] : choices.choices) {
        out += "choice ";
        PutString(out, key.family);
        out += " " + std::to_string(key.weight) + " " + std::to_string(key.italic) + " " +
               std::to_string(key.monospaceHint) + " " + std::to_string(key.condensed) + " ";
        PutString(out, choice.path);
        out += " " + std::to_string(choice.index) + " ";
        PutString(out, choice.family);
        out += " " + std::to_string(choice.size) + " " + std::to_string(choice.mtimeNs) + "\n";
    }
    // The sum is taken before the append, so it covers all the lines above but not the word "end".
    out += "end " + ChecksumLine(out);
    return out;
}

std::optional<FontChoices> ParseFontChoices(std::string_view text) {
    CReader in(text);
    FontChoices out;
    if (!in.Literal(kVersionLine) || !in.Literal("fontconfig ") || !in.Number(out.stamp.version) ||
        !in.EndOfLine())
        return std::nullopt;
    // Records may come in any order and number. A failed Literal leaves the position alone, so the
    // first word that is none of these ends the loop and must begin the end line.
    for (;;) {
        if (in.Literal("env")) {
            if (!ReadVariable(in, out))
                return std::nullopt;
        } else if (in.Literal("file")) {
            if (!ReadFile(in, out))
                return std::nullopt;
        } else if (in.Literal("choice")) {
            if (!ReadChoice(in, out))
                return std::nullopt;
        } else {
            break;
        }
    }
    const std::size_t body = in.Position();
    // Comparing the whole remainder with the expected line also refuses anything that follows it.
    if (!in.Literal("end ") || text.substr(in.Position()) != ChecksumLine(text.substr(0, body)))
        return std::nullopt;
    return out;
}

std::optional<FontChoices> ReadFontChoiceFile(const std::string& path) {
    // Its checksum is no seal: anyone can compute it. Only what the user alone can have
    // written is believed, never through a link, and never waiting on a FIFO or a device.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    // Asked of the descriptor rather than the path, so the file examined is the one read, even if
    // the path is replaced in between.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
        (info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        text = ReadWholeDescriptor(fd, kMaxFileSize);
    close(fd);
    if (!text)
        return std::nullopt;
    return ParseFontChoices(*text);
}

bool WriteFontChoiceFile(const std::string& path, const FontChoices& choices) {
    const auto slash = path.rfind('/');
    // A bare name means the current folder. A file directly under the root gives an empty folder,
    // for which nothing is made.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    if (!folder.empty() && !MakeFolders(folder))
        return false;
    // Made beside the target because rename cannot cross file systems; within one it replaces the
    // old file in a single step, so a reader opens either the old content or the new. mkostemp
    // writes the name it chose over the X's.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC); // mode 0600
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, FormatFontChoices(choices));
    // close stands first so that the descriptor is released even after a failed write, and its own
    // failure counts because a late write error can surface there. The rename is reached only when
    // both succeeded; otherwise the file at path stays as it was.
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
