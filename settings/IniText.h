// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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
