// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniSettingsReader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include <utf8proc.h>

#include "interfaces/ReadWhole.h"
#include "resources/StringTable.h"
#include "settings/IniText.h"

namespace {

// Loads a settings file once, in the constructor, and answers every later lookup from memory.
// ParseIni's entries go into one sorted map of "group/key" paths, and two lower-case indexes are
// then built by walking that map in order. A lookup goes through Find, which turns the asked names
// into the file's spelling, and Stored, which joins them into a path and fetches the text; the
// integer getter adds StoredInt. Callers must check Vouched() before relying on answers, because a
// doubtful name or value stops the load before the indexes exist.
std::string Lower(std::string_view ascii) {
    std::string out(ascii);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Lower folds ASCII letters only, so other bytes could not be matched without regard to case. A
// '/' in a name would also break the split of a path at its first slash. An empty section name
// passes.
bool PlainName(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && c != '/' && c != '\\';
    });
}

bool ValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
        // A negative result marks a malformed sequence. Stopping on zero as well keeps the loop
        // from standing still.
        if (used <= 0)
            return false;
        bytes += used;
        left -= used;
    }
    return true;
}

// What Qt counts as white space: the ASCII controls \t to \r, space, U+0085, U+00A0 and
// the separators (Zs, Zl, Zp).
bool IsSpace(utf8proc_int32_t cp) {
    if (cp == ' ' || (cp >= '\t' && cp <= '\r') || cp == 0x85 || cp == 0xA0)
        return true;
    if (cp < 0x80)
        return false;
    const utf8proc_category_t category = utf8proc_category(cp);
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
}

// UTF-8 is decoded forwards, so one pass finds both ends. While end is 0 no visible character has
// been seen, since end is at least 1 after the first one. For U+00A0 (two bytes) followed by "7 ",
// begin becomes 2 and end 3, leaving "7".
std::string_view TrimmedUnicode(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t begin = 0;
    std::size_t end = 0; // past the last character that is not white space
    for (std::size_t at = 0; at < text.size();) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used =
            utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &cp);
        const std::size_t step = used > 0 ? static_cast<std::size_t>(used) : 1;
        // For a malformed byte utf8proc sets cp to -1, which IsSpace rejects, so such bytes are
        // kept and make the number invalid later.
        if (!IsSpace(cp)) {
            if (end == 0)
                begin = at;
            end = at + step;
        }
        at += step;
    }
    return end == 0 ? std::string_view() : text.substr(begin, end - begin);
}

} // namespace

std::optional<int> StoredInt(std::string_view text) {
    text = TrimmedUnicode(text);
    // Qt parses the number as a C string, so it ends at a NUL; white space may follow it.
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r')))
        text.remove_suffix(1);
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        at = 1;
    // Empty text and a lone sign both end up here, as neither has a digit.
    if (at == text.size())
        return std::nullopt;
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        value = value * 10 + (text[at] - '0');
        // The limit is one past INT_MAX so that the digits of INT_MIN get through: with a 32-bit
        // int, "-2147483648" passes here and the same digits without the sign fail the range check
        // below. Leaving early also keeps long runs of digits from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

CIniSettingsReader::CIniSettingsReader(const std::string& path) {
    std::vector<IniEntry> entries;
    // A file that is missing, unreadable or too large reads as empty, as in the program's
    // store.
    const std::optional<std::string> data = ReadWholeFile(path, kMaxIniBytes);
    if (!data || !ParseIni(*data, entries))
        return;
    for (IniEntry& entry : entries) {
        if (!PlainName(entry.section) || !PlainName(entry.name) || !ValidUtf8(entry.value)) {
            // m_values may already hold the entries before this one, while m_groups and m_keys are
            // still empty.
            m_vouched = false;
            return;
        }
        const std::string path =
            entry.section.empty() ? entry.name : entry.section + '/' + entry.name;
        m_values[path] = std::move(entry.value);
    }
    // The map is sorted by byte, so capitals come first, and try_emplace keeps the first spelling
    // it meets. With sections "Print" and "print", the group stored for "print" is "Print".
    for (const auto& [path, value] : m_values) {
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos)
            continue; // values outside any section are no business of the index
        const std::string group = path.substr(0, slash);
        const std::string key = path.substr(slash + 1);
        const std::string lower = Lower(group);
        m_groups.try_emplace(lower, group);
        m_keys[lower].try_emplace(Lower(key), key);
    }
}

std::string CIniSettingsReader::UserFile() {
    std::string folder;
    // A variable that is set but empty counts as unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::string(home) + "/.config";
    }
    if (folder.empty() || folder.front() != '/')
        return {};
    return folder + "/Quenderly/" + LoadResString(IDS_APP_TITLE) + ".ini";
}

CIniSettingsReader::Names CIniSettingsReader::Find(std::string_view section,
                                                   std::string_view entry) const {
    Names names{std::string(section), std::string(entry)};
    const std::string lower = Lower(section);
    const auto group = m_groups.find(lower);
    // Names that are not indexed are returned as asked. That includes an empty section, so values
    // outside any section are matched with their exact case.
    if (group == m_groups.end())
        return names;
    names.group = group->second;
    // The constructor fills m_groups and m_keys for the same lower-case name in the same step, so
    // at() finds an entry whenever the group was found.
    const auto& keys = m_keys.at(lower);
    if (const auto key = keys.find(Lower(entry)); key != keys.end())
        names.key = key->second;
    return names;
}

std::optional<std::string> CIniSettingsReader::Stored(std::string_view section,
                                                      std::string_view entry) const {
    // With an empty entry the path is the group alone, so asking for section "A" and no entry
    // finds a value named "A" that stands outside any section.
    const Names names = Find(section, entry);
    // As QSettings has a path: no slash at either end (names hold none in between).
    std::string path = names.group.empty() ? names.key
                       : names.key.empty() ? names.group
                                           : names.group + '/' + names.key;
    const auto it = m_values.find(path);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

int CIniSettingsReader::GetProfileInt(std::string_view section, std::string_view entry,
                                      int defaultValue) {
    const std::optional<std::string> text = Stored(section, entry);
    // A missing value and one that is not a valid integer both give the default.
    const std::optional<int> number = text ? StoredInt(*text) : std::nullopt;
    return number.value_or(defaultValue);
}

std::string CIniSettingsReader::GetProfileString(std::string_view section, std::string_view entry,
                                                 std::string_view defaultValue) {
    return Stored(section, entry).value_or(std::string(defaultValue));
}

std::size_t CIniSettingsReader::ValueCount(std::string_view section) const {
    const std::string group = Find(section, {}).group;
    if (group.empty()) // the values outside any section
        return static_cast<std::size_t>(
            std::count_if(m_values.begin(), m_values.end(),
                          [](const auto& v) { return v.first.find('/') == std::string::npos; }));
    // The slash belongs to the prefix so that counting "Print" leaves out "Printer/x". The map's
    // order puts all paths with the prefix side by side, so the loop can stop at the first one
    // without it.
    const std::string prefix = group + '/';
    std::size_t count = 0;
    for (auto it = m_values.lower_bound(prefix);
         it != m_values.end() && it->first.starts_with(prefix); ++it)
        ++count;
    return count;
}

std::string CIniSettingsReader::LastError() const {
    return "the settings are read-only in this run";
}
