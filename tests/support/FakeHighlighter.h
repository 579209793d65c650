// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/Highlighter.h"

// Runs given line by line, and their looks.
class FakeFileHighlight : public IFileHighlight {
public:
    std::map<int, std::vector<SourceRun>> lines;
    std::vector<TextLook> looks{TextLook{}};
    std::string language = "Fake";

    std::span<const SourceRun> LineRuns(int line) const override;
    TextLook Look(std::uint8_t look) const override;
    std::string Language() const override { return language; }
};

// The looks the fake highlighter gives: keywords bold, comments italic grey, strings red.
inline constexpr std::uint8_t kFakeKeyword = 1;
inline constexpr std::uint8_t kFakeComment = 2;
inline constexpr std::uint8_t kFakeString = 3;

// The runs of one line by simple rules, offsets in UTF-16 units: the words if, int, while
// and return are keywords, "//" starts a comment to the end of the line, and "..." is a
// string.
std::vector<SourceRun> FakeRuns(std::string_view utf8);

// Highlights every file whose name ends in ".c" (or any file, when a language is asked
// for) by FakeRuns; the others get nothing. With `fail` set it fails every file, once
// noting a warning, as a broken helper would.
class FakeHighlighter : public IHighlighter {
public:
    bool fail = false;
    int highlighted = 0;
    std::vector<HighlightMode> modes;

    std::shared_ptr<const IFileHighlight> Highlight(const HighlightSource& source,
                                                    HighlightMode mode) override;
    std::vector<std::string> Languages() override { return {"C", "Fake"}; }
    std::string Warning() const override { return m_warning; }

private:
    std::string m_warning;
};
