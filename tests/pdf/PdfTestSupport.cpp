// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "pdf/PdfFormat.h"

namespace pdftest {

// Runs outside PDF tools and turns their output into values that tests can compare. Shell is the
// base: Words feeds it a pdftotext command built with Quote, then reads the file that command
// wrote through ReadFile. Grid and MonoFont prepare input for the surface, while FixedOptions
// keeps the document's date constant. TempDir owns the folder the files go into, so paths from it
// are valid only while it lives.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qpdf-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    m_path = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

CommandResult Shell(const std::string& command) {
    CommandResult result;
    // The redirection is appended to the end, so in a pipeline it covers the last command only. If
    // no pipe opens, status stays -1 and output empty.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    std::size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, got);
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code and gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Quote(std::string_view argument) {
    std::string out = "'";
    for (const char c : argument) {
        // A quote cannot be escaped inside single quotes, so it closes the string, adds an escaped
        // quote and reopens: it's becomes 'it'\''s'.
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

GridRow Grid(std::string_view utf8) {
    GridRow row;
    int column = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = pdf::NextCodePoint(utf8, i);
        // A combining mark, joiner or variation selector shares the column of the character before
        // it: e, U+0301, x get columns 0, 0, 1 and end at 2. A mark that opens the text has
        // nothing to join and takes its own cell.
        const bool mark = (c >= 0x300 && c <= 0x36F) || c == 0x200D || c == 0xFE0F;
        if (mark && !row.text.empty()) {
            row.text += c;
            row.columns.push_back(row.columns.back());
            continue;
        }
        row.text += c;
        row.columns.push_back(column);
        column += IsWide(c) ? 2 : 1;
    }
    row.endColumn = column;
    return row;
}

LogFont MonoFont(int points, int dpi) {
    LogFont font;
    // Negative as in a Windows font record, meaning character height: 8 points at 1200 dpi give
    // -133.
    font.height = -MulDiv(points, dpi, 72);
    font.SetFaceName("Courier New");
    return font;
}

std::vector<Word> Words(const std::string& pdf, int page) {
    const std::string html = pdf + ".html";
    Shell("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
          Quote(pdf) + " " + Quote(html));
    const std::string text = ReadFile(html);
    // <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>
    const auto attribute = [&text](std::size_t from, std::string_view name) {
        const std::size_t at = text.find(std::string(name) + "=\"", from);
        // Skips the name, the equals sign and the opening quote; stod stops at the closing one.
        return at == std::string::npos ? 0.0 : std::stod(text.substr(at + name.size() + 2));
    };
    std::vector<Word> words;
    for (std::size_t at = 0; (at = text.find("<word ", at)) != std::string::npos;) {
        const std::size_t open = text.find('>', at);
        const std::size_t close = text.find("</word>", open);
        if (open == std::string::npos || close == std::string::npos)
            break;
        words.push_back(Word{text.substr(open + 1, close - open - 1), attribute(at, "xMin"),
                             attribute(at, "yMin"), attribute(at, "xMax"), attribute(at, "yMax")});
        at = close;
    }
    return words;
}

CPdfDocument::Options FixedOptions(int level) {
    CPdfDocument::Options options;
    options.title = "Test";
    options.deflateLevel = level;
    options.date = 1700000000;
    return options;
}

bool IsSubsetTag(std::string_view tag) {
    return tag.size() == 6 &&
           std::all_of(tag.begin(), tag.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string InfoField(const std::string& pdfinfo, std::string_view field) {
    std::istringstream lines(pdfinfo);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(std::string(field) + ":")) {
            // Starts after the colon and passes the padding. A missing field and an empty value
            // both come back as an empty string.
            const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return {};
}

} // namespace pdftest
