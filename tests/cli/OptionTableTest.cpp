// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CommandLine.h"
#include "cli/OptionTable.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::size_t Columns(const std::string& line) {
    std::size_t columns = 0;
    for (const char c : line)
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

// Every spelling of every row is read as that option, never as an unknown one.
TEST(OptionTable, EverySpellingIsRead) {
    std::set<std::string> seen;
    for (const OptionRow& row : OptionTable()) {
        std::vector<std::string> spellings;
        for (std::string_view rest = row.shortNames; !rest.empty();) {
            const std::size_t space = rest.find(' ');
            spellings.emplace_back(rest.substr(0, space));
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
        if (!row.longName.empty())
            spellings.emplace_back(row.longName);
        ASSERT_FALSE(spellings.empty());
        for (const std::string& spelling : spellings) {
            EXPECT_TRUE(seen.insert(spelling).second) << spelling << " is in two rows";
            std::vector<std::string> args{spelling};
            if (row.value == OptionValue::Required)
                args.emplace_back("x");
            const CCommandLine line = CCommandLine::Parse(args, "/home/u");
            EXPECT_TRUE(line.m_warnings.empty()) << spelling;
        }
    }
}

// --help names every listed spelling, and its lines fit 80 columns.
TEST(OptionTable, HelpListsEveryRowWithinEightyColumns) {
    const std::string help = HelpText();
    for (const OptionRow& row : OptionTable()) {
        if (row.group == OptionGroup::Hidden)
            continue;
        EXPECT_NE(help.find(std::string(row.Name())), std::string::npos) << row.Name();
    }
    EXPECT_EQ(help.find("-dde"), std::string::npos);
    for (const std::string& line : Lines(help))
        EXPECT_LE(Columns(line), 80u) << line;
    EXPECT_EQ(help.find("\n\n\n"), std::string::npos);
    EXPECT_TRUE(help.ends_with(".\n"));
}

// A translation of any length is filled into the description column; rows that share a
// line keep it, and a spelling wider than the column puts its description below.
TEST(OptionTable, TranslatedDescriptionsAreFilledIntoTheirColumn) {
    const std::string word = "Wörterbücherei";
    const std::string help = HelpText([&word](const char*) {
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += (i ? " " : "") + word;
        return text;
    });
    const std::vector<std::string> lines = Lines(help);
    bool sawRows = false;
    bool sawHeader = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_LE(Columns(line), 80u) << line;
        if (line.starts_with("      --rows=N, --columns=N    " + word)) {
            sawRows = true;
            // Its continuation starts in the same column.
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1], std::string(31, ' ') + word + " " + word + " " + word);
        }
        if (line == "      --header=LIST, --footer=LIST") {
            sawHeader = true;
            ASSERT_LT(i + 1, lines.size());
            EXPECT_TRUE(lines[i + 1].starts_with(std::string(31, ' ') + word));
        }
    }
    EXPECT_TRUE(sawRows);
    EXPECT_TRUE(sawHeader);
}

// A '\n' in a description breaks its line where the text says.
TEST(OptionTable, LineBreakInADescriptionIsKept) {
    const std::vector<std::string> lines = Lines(HelpText());
    const auto output = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("  -o FILE, --output=FILE   ");
    });
    ASSERT_NE(output, lines.end());
    EXPECT_TRUE(output->ends_with("and end;"));
    ASSERT_NE(output + 1, lines.end());
    EXPECT_EQ(output[1], std::string(27, ' ') + "'-o -' writes the PDF to standard output");
}

} // namespace
