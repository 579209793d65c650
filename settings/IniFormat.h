// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The text of the settings file: sections, names and text values only.
//
//   [Section name]          a section; names are written as they are, except that '%', '=',
//   Value name=some text    '[', ']', ';', '#', '"', control characters and white space at
//   Other="  quoted\n"      either end are written as %XX (UTF-8 bytes)
//
// A value is the text after the first '=', trimmed; a value that begins with '"' is
// quoted, with the escapes \\ \" \n \r \t and \xHH, and ends at the closing quote. Lines
// without '=' and lines starting with ';' or '#' are skipped. Nothing here is ever handed
// to a decoder of other types, so a file anyone edited can do no more than set texts.

// A real settings file holds a few kilobytes; a larger one than this is not read at all.
constexpr std::size_t kMaxIniBytes = std::size_t{16} * 1024 * 1024;

struct IniEntry {
    std::string section; // empty for a value before any section
    std::string name;
    std::string value;
};

// The entries of a file in their order; false (and none) when it is too large.
bool ParseIni(std::string_view data, std::vector<IniEntry>& entries);

std::string EncodeIniName(std::string_view name);
std::string DecodeIniName(std::string_view text);
std::string EncodeIniValue(std::string_view value);
std::string DecodeIniValue(std::string_view raw);

// The settings of one file in memory. Section and value names match without regard to
// case; a file holding one name in several spellings (a hand-edited "[MISC SETTINGS]"
// beside "[Misc settings]") reads as one section or value, kept under the spelling met
// first, and the value read last wins, as an INI reader is expected to do. Values outside
// any section belong to the section "". Names and values are UTF-8: invalid bytes read as
// U+FFFD.
class CIniDocument {
public:
    // Replaces the content by the file's; false (and empty) when the file is too large.
    bool Parse(std::string_view data);
    // The file's text: the values outside any section first, then each section, sections
    // and values in the byte order of "section/name", a blank line between sections.
    std::string Text() const;

    const std::string* Find(std::string_view section, std::string_view name) const;
    void Set(std::string_view section, std::string_view name, std::string value);
    void DeleteSection(std::string_view section);
    std::size_t ValueCount(std::string_view section) const;

private:
    struct Value {
        std::string name;
        std::string text;
    };
    struct Section {
        std::string name;
        std::vector<Value> values;
        std::unordered_map<std::string, std::size_t> index; // folded name to value
    };
    const Section* FindSection(std::string_view section) const;

    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_index; // folded name to section
};

// A name folded for comparing without regard to case.
std::string FoldedIniName(std::string_view name);
