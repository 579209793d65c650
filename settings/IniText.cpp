// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/IniText.h"

#include <algorithm>
#include <cstring>

namespace {

// Converts between settings text and a flat list of entries. ParseIni takes the data line by line,
// remembers the current section and adds one entry per name, using DecodeIniName and
// DecodeIniValue to undo the escapes. The encoders are their counterparts and escape just what the
// decoders would otherwise trim or misread. Names use %XX and values use quotes with backslashes,
// so a change to one side of either pair needs the same change on the other.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Returns -1 for anything but a hex digit, which the decoders take as "no escape here".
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
    const unsigned char u = static_cast<unsigned char>(c);
    // The control test comes first, so a NUL never reaches strchr, which would match it against
    // the string's own terminator. Blanks matter only at the edges, where DecodeIniName trims.
    return u < 0x20 || u == 0x7F || std::strchr("%=[];#\"", c) != nullptr ||
           (atEdge && (c == ' ' || c == '\t'));
}

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

} // namespace

std::string EncodeIniName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // The name "a=b " becomes "a%3db%20".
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
        // A '%' without two hex digits after it stands for itself, so "100%" is read unchanged.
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
    // Quotes are added only where the bare text would not read back the same. A backslash or an
    // inner quote needs none, since DecodeIniValue takes a value that does not begin with '"'
    // literally.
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
        // Whatever follows the closing quote is dropped. If the quote is missing, the value runs
        // to the end of the trimmed line.
        if (c == '"')
            break;
        // A backslash at the very end has nothing to escape and is kept.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char e = text[++i];
        // "\x41" gives 'A'. Without two hex digits the escape falls through to the last branch, so
        // "\xg" reads as "xg".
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
        // Trimming also removes the '\r' of a CRLF line end.
        const std::string_view line =
            Trimmed(data.substr(0, end == std::string_view::npos ? data.size() : end));
        // This only moves the view on; line still points into the caller's text.
        data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Text after the first ']' is ignored, and without one the rest of the line is the
            // name. "[]" goes back to the empty section.
            const std::size_t close = line.find(']');
            section = DecodeIniName(close == std::string_view::npos ? line.substr(1)
                                                                    : line.substr(1, close - 1));
            continue;
        }
        // The first '=' separates name and value, since one inside a name is written as %3d:
        // "a=b=c" gives name "a" and value "b=c".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string name = DecodeIniName(line.substr(0, equals));
        if (name.empty())
            continue;
        // Repeated names are all kept in file order, and the caller decides which one counts.
        entries.push_back({section, std::move(name), DecodeIniValue(line.substr(equals + 1))});
    }
    return true;
}
