// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How source files are printed: as today, in weights for a black-and-white printer, or
// in weights and colours.
enum class HighlightMode { Off = 0, Print = 1, Color = 2 };

// How a styled stretch of text looks. Every look keeps the printer font's family, size and
// width: only weight, slant and colour change.
struct TextLook {
    bool bold = false;
    bool italic = false;
    std::uint32_t rgb = 0; // 0xRRGGBB
    bool operator==(const TextLook&) const = default;
};

// A styled stretch of one source line: its offset and length in UTF-16 units of the line
// (without its line feed), and the number of its look.
struct SourceRun {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint8_t look = 0;
};

// The highlighting of one file: the runs of each of its source lines and their looks. Look
// 0 is the plain text. Read by any number of drawing threads at once.
class IFileHighlight {
public:
    virtual ~IFileHighlight() = default;
    // The runs of source line `line` (from 1) in the order of their offsets, not
    // overlapping; lines without a run, and lines past the end, are plain.
    virtual std::span<const SourceRun> LineRuns(int line) const = 0;
    virtual TextLook Look(std::uint8_t look) const = 0;
    // The name of the language the file was highlighted as.
    virtual std::string Language() const = 0;
};

// What a file to highlight is: where it is, its name for choosing a language, the
// language asked for ("" picks one from the name and content), and its source lines as
// UTF-8 without their line feeds, handed to `line` one after another by `read`, which
// returns false when the file could not be read again.
struct HighlightSource {
    std::string path;
    std::string name;
    std::string language;
    std::function<bool(const std::function<void(std::string_view line)>& line)> read;
};

// Highlights files for one job. A file in no known language, or one the highlighter fails
// on, gets no highlighting (null) and prints plain; Warning() then says what failed, once.
class IHighlighter {
public:
    virtual ~IHighlighter() = default;
    virtual std::shared_ptr<const IFileHighlight> Highlight(const HighlightSource& source,
                                                            HighlightMode mode) = 0;
    // The names of the languages known, sorted; empty when there is no highlighter.
    virtual std::vector<std::string> Languages() = 0;
    // The one-line reason highlighting stopped working, empty while it works.
    virtual std::string Warning() const = 0;
};
