// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/PdfDevice.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfFontTable.h"
#include "pdf/PdfSurface.h"

namespace pdftest {

// A private folder removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_path; }
    std::string File(std::string_view name) const { return m_path + "/" + std::string(name); }

private:
    std::string m_path;
};

struct CommandResult {
    int status = -1;    // exit status, -1 when it did not exit normally
    std::string output; // stdout and stderr
};
// Runs a shell command line; arguments must be quoted by the caller (Quote()).
CommandResult Shell(const std::string& command);
std::string Quote(std::string_view argument);
std::string ReadFile(const std::string& path);

// Code points of UTF-8 text and their grid columns (a wide East Asian character takes 2),
// and the column after the last one.
struct GridRow {
    std::u32string text;
    std::vector<int> columns;
    int endColumn = 0;
};
GridRow Grid(std::string_view utf8);
bool IsWide(char32_t c);

// The printer font of the settings at a point size on a 1200 dpi device.
LogFont MonoFont(int points, int dpi = 1200);

// Words from `pdftotext -bbox`: text and box in points.
struct Word {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<Word> Words(const std::string& pdf, int page = 1);

// Six capital letters.
bool IsSubsetTag(std::string_view tag);
// The value of a "Field:   value" line of pdfinfo's output.
std::string InfoField(const std::string& pdfinfo, std::string_view field);

// A fixed creation date so that documents can be compared byte for byte.
CPdfDocument::Options FixedOptions(int level = 6);

} // namespace pdftest
