// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniFormat.h"

#include <algorithm>
#include <cstring>

#include <utf8proc.h>

namespace {

// Turns the text of a settings file into sections, names and values, and back. ParseIni cuts the
// data into lines and decodes each into an entry; CIniDocument::Parse then makes the entries valid
// UTF-8 and feeds them to Set, which merges repeated names. Sections and values sit in vectors,
// and maps from folded name to vector position find them, so vector and map must change together.
// Text sorts the values and writes them with the encoders that the decoders undo.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Returns a view into the same characters, so the caller's text must outlive the result. Text made
// only of blanks gives an empty view.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Takes either case; -1 marks a character that is no hex digit, and the decoders then keep the
// text literally.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendHex(std::string& out, unsigned char byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

bool NeedsPercent(char c, bool atEdge) {
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get escaped as
    // control characters.
    const unsigned char u = static_cast<unsigned char>(c);
    // These characters would otherwise end a name early or make its line read as a header or
    // comment. A space needs escaping only at the edges, where trimming would drop it.
    return u < 0x20 || u == 0x7F || std::strchr("%=[];#\"", c) != nullptr ||
           (atEdge && (c == ' ' || c == '\t'));
}

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

void AppendUtf8(std::string& out, utf8proc_int32_t cp) {
    // Four bytes hold the longest UTF-8 sequence.
    utf8proc_uint8_t bytes[4];
    const utf8proc_ssize_t length = utf8proc_encode_char(cp, bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

// Each code point through map; a byte that starts no valid UTF-8 sequence becomes U+FFFD.
template <typename Map> std::string MapUtf8(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        // ASCII skips the UTF-8 decoder. The result is cast to one char, so map must keep ASCII
        // within ASCII, as both maps used here do.
        if (c < 0x80) {
            out += static_cast<char>(map(c));
            ++at;
            continue;
        }
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t used =
            utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &cp);
        if (used <= 0) {
            AppendUtf8(out, 0xFFFD);
            // Skips one byte only, so valid text right after a bad byte is still read.
            ++at;
            continue;
        }
        AppendUtf8(out, map(cp));
        at += static_cast<std::size_t>(used);
    }
    return out;
}

std::string ValidUtf8(std::string_view text) {
    return MapUtf8(text, [](utf8proc_int32_t cp) { return cp; });
}

} // namespace

// The result serves as a lookup key; the spelling to be written is stored apart. Folding goes code
// point by code point, so "ß" and "SS" stay different names.
std::string FoldedIniName(std::string_view name) {
    return MapUtf8(name, [](utf8proc_int32_t cp) { return utf8proc_tolower(cp); });
}

std::string EncodeIniName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (NeedsPercent(c, i == 0 || i + 1 == name.size())) {
            out += '%';
            AppendHex(out, static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

std::string DecodeIniName(std::string_view text) {
    // Trimming comes before decoding, so a space written as %20 at either end survives.
    text = Trimmed(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text. "a%3Db" gives "a=b", while a '%' without two hex
        // digits after it, as in "100%", stands for itself.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string EncodeIniValue(std::string_view value) {
    // Quotes only what trimming, line splitting or a leading quote would change on reading. A
    // backslash alone needs none: C:\temp is written bare and read back bare, since escapes count
    // only inside quotes.
    const bool quote =
        !value.empty() && (value.front() == '"' || value.front() == ' ' || value.front() == '\t' ||
                           value.back() == ' ' || value.back() == '\t' ||
                           std::any_of(value.begin(), value.end(), IsControl));
    if (!quote)
        return std::string(value);
    std::string out = "\"";
    for (const char c : value) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (IsControl(c)) {
                out += "\\x";
                AppendHex(out, static_cast<unsigned char>(c));
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

std::string DecodeIniValue(std::string_view raw) {
    const std::string_view text = Trimmed(raw);
    if (text.empty() || text.front() != '"')
        return std::string(text);
    std::string out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            break;
        // A backslash as the very last character has nothing to escape and is kept. If the closing
        // quote is missing, the value runs to the end of the line.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char e = text[++i];
        // An \x without two hex digits falls through to the last branch, so \xZZ reads as xZZ.
        const int high = e == 'x' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (e == 'n') {
            out += '\n';
        } else if (e == 'r') {
            out += '\r';
        } else if (e == 't') {
            out += '\t';
        } else if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += e; // \\, \" and anything unknown stand for the character itself
        }
    }
    return out;
}

bool ParseIni(std::string_view data, std::vector<IniEntry>& entries) {
    entries.clear();
    if (data.size() > kMaxIniBytes)
        return false;
    // An editor's UTF-8 byte-order mark would otherwise hide the first section.
    if (data.starts_with("\xEF\xBB\xBF"))
        data.remove_prefix(3);
    std::string section;
    while (!data.empty()) {
        const std::size_t end = data.find('\n');
        // The last line may lack its newline. Trimming also removes the '\r' of a CRLF line end.
        const std::string_view line =
            Trimmed(data.substr(0, end == std::string_view::npos ? data.size() : end));
        data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without ']' takes the rest of the line as its name; anything after the
            // first ']' is ignored.
            section = DecodeIniName(close == std::string_view::npos ? line.substr(1)
                                                                    : line.substr(1, close - 1));
            continue;
        }
        // The split is made on the raw line, before decoding, so a %3D within the name does not
        // count as the separator.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string name = DecodeIniName(line.substr(0, equals));
        if (name.empty())
            continue;
        entries.push_back({section, std::move(name), DecodeIniValue(line.substr(equals + 1))});
    }
    return true;
}

bool CIniDocument::Parse(std::string_view data) {
    m_sections.clear();
    m_index.clear();
    std::vector<IniEntry> entries;
    if (!ParseIni(data, entries))
        return false;
    // Set runs in file order, so a later duplicate replaces the earlier text. A header with no
    // values under it yields no entry and so leaves no section.
    for (IniEntry& entry : entries)
        Set(ValidUtf8(entry.section), ValidUtf8(entry.name), ValidUtf8(entry.value));
    return true;
}

const CIniDocument::Section* CIniDocument::FindSection(std::string_view section) const {
    const auto it = m_index.find(FoldedIniName(section));
    return it == m_index.end() ? nullptr : &m_sections[it->second];
}

// The pointer leads into the document's own storage; do not keep it across Set, DeleteSection or
// Parse. Null means the name is absent, which differs from an empty value.
const std::string* CIniDocument::Find(std::string_view section, std::string_view name) const {
    const Section* found = FindSection(section);
    if (found == nullptr)
        return nullptr;
    const auto it = found->index.find(FoldedIniName(name));
    return it == found->index.end() ? nullptr : &found->values[it->second].text;
}

void CIniDocument::Set(std::string_view section, std::string_view name, std::string value) {
    // The size before the push is the position the new section will get. For a known name
    // try_emplace changes nothing and returns the stored position.
    const auto [at, added] = m_index.try_emplace(FoldedIniName(section), m_sections.size());
    if (added)
        m_sections.push_back({std::string(section), {}, {}});
    Section& target = m_sections[at->second];
    const auto [value_at, new_value] =
        target.index.try_emplace(FoldedIniName(name), target.values.size());
    if (new_value)
        target.values.push_back({std::string(name), std::move(value)});
    else
        target.values[value_at->second].text = std::move(value);
}

void CIniDocument::DeleteSection(std::string_view section) {
    const auto it = m_index.find(FoldedIniName(section));
    if (it == m_index.end())
        return;
    // Copied out first, because erasing the map entry invalidates the iterator.
    const std::size_t gone = it->second;
    m_index.erase(it);
    m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(gone));
    // The sections behind the gap moved down by one, so their positions must follow: after
    // deleting position 1, the entry for 2 becomes 1. Otherwise lookups would reach the wrong
    // section or run past the end.
    for (auto& [folded, at] : m_index)
        if (at > gone)
            --at;
}

std::size_t CIniDocument::ValueCount(std::string_view section) const {
    const Section* found = FindSection(section);
    return found == nullptr ? 0 : found->values.size();
}

std::string CIniDocument::Text() const {
    struct Line {
        std::string path; // what the order follows
        const Section* section;
        const Value* value;
    };
    std::vector<Line> lines;
    // Lines point into m_sections, which stays unchanged during this call. A section without
    // values adds no line, so its header is not written.
    for (const Section& section : m_sections)
        for (const Value& value : section.values)
            lines.push_back({section.name.empty() ? value.name : section.name + '/' + value.name,
                             &section, &value});
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.path < b.path; });
    std::string out;
    auto write = [&out](const Value& value) {
        out += EncodeIniName(value.name) + '=' + EncodeIniValue(value.text) + '\n';
    };
    // Values outside any section first, or they would land in the last one.
    for (const Line& line : lines)
        if (line.section->name.empty())
            write(*line.value);
    const Section* current = nullptr;
    for (const Line& line : lines) {
        if (line.section->name.empty())
            continue;
        // Names may contain '/', so another section can sort between two values of this one: "A"
        // with "b/a" and "b/z" encloses "A/b" with "c". The header of "A" is then written twice,
        // and Parse joins the parts again.
        if (line.section != current) {
            if (!out.empty())
                out += '\n';
            out += '[' + EncodeIniName(line.section->name) + "]\n";
            current = line.section;
        }
        write(*line.value);
    }
    return out;
}
