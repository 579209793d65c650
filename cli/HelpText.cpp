// SPDX-License-Identifier: GPL-3.0-or-later
// The text of --help, laid out from the option table: every text is filled word by word
// into 80 columns, so a translation of any length keeps the layout.
#include <string>

#include "cli/CommandLine.h"
#include "cli/OptionTable.h"
#include "text/Text.h"

namespace {

// Builds the texts the program prints and ends with, in English or translated. QT_TRANSLATE_NOOP
// only marks a literal for translation; the lookup happens at run time, through the translate
// function the caller passes. HelpText walks the option table group by group and sends each text
// through Fill, which breaks lines after translation, so no literal needs line breaks for width.
// ShownLineText starts from a parsed command line: it lays the help out again, and translates
// other texts piece by piece.
constexpr const char* kUsage =
    QT_TRANSLATE_NOOP("CommandLine", "Usage: quenderly [OPTION]... [FILE]...\n"
                                     "Print plain-text files as sheets of virtual pages.");
constexpr const char* kIntroduction = QT_TRANSLATE_NOOP(
    "CommandLine", "Without options the window opens with the FILEs in its file list. A FILE "
                   "of '-' is standard input; a print run without FILEs reads standard input "
                   "when it is not a terminal.");
constexpr const char* kClosing = QT_TRANSLATE_NOOP(
    "CommandLine", "Only '-' starts an option, so /p is a file name. An unknown long "
                   "option is a usage error; other unknown options are ignored with a "
                   "warning. Exit status: 0 printed or nothing to print, 1 a "
                   "file could not be opened or printing failed, 2 a usage error, 3 "
                   "--wait=SECONDS ended with the job queued.");

struct GroupLayout {
    OptionGroup group;
    const char* heading; // null for none
    std::size_t column;  // where the descriptions begin
};

// Groups are printed in this order. A group without an entry, such as Hidden, stays out of the
// help.
constexpr GroupLayout kGroups[] = {
    {OptionGroup::Printing, QT_TRANSLATE_NOOP("CommandLine", "Printing:"), 27},
    {OptionGroup::Settings,
     QT_TRANSLATE_NOOP("CommandLine",
                       "Settings for this run (the saved settings stay as they are):"),
     31},
    {OptionGroup::General, nullptr, 27},
};

constexpr std::size_t kWidth = 80;

// Columns on a terminal: UTF-8 continuation bytes take none.
std::size_t Columns(std::string_view text) {
    std::size_t columns = 0;
    for (const char c : text)
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // The two bytes of "é", 0xC3 0xA9, count as one column: 0xA9 & 0xC0 is 0x80, a continuation
    // byte.
    return columns;
}

// text after line (which is already filled up to where text begins), word by word up to
// kWidth columns; every further line starts at column. A '\n' in text breaks the line.
void Fill(std::string line, std::string_view text, std::size_t column, std::string& out) {
    const std::string indent(column, ' ');
    // True until a word of text is on the line, even when the line already holds an option's
    // spelling. The first word therefore gets no space before it and is never moved down, so a
    // word wider than the line is written as it is.
    bool lineEmpty = true;
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t end = text.find_first_of(" \n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(pos, end - pos);
        if (!word.empty()) {
            // The 1 is the space between: 74 columns and a word of 5 make 80 and stay together, a
            // word of 6 starts a new line.
            if (!lineEmpty && Columns(line) + 1 + Columns(word) > kWidth) {
                out += line + "\n";
                line = indent;
                lineEmpty = true;
            }
            line += lineEmpty ? "" : " ";
            line += word;
            lineEmpty = false;
        }
        // A break on a line without words writes nothing, so "\n\n" in a text leaves no empty
        // line.
        if (end < text.size() && text[end] == '\n' && !lineEmpty) {
            out += line + "\n";
            line = indent;
            lineEmpty = true;
        }
        pos = end + 1;
    }
    if (!lineEmpty)
        out += line + "\n";
}

// The names as the help shows them, such as "-o FILE, --output=FILE", "-p, -P, -print, --print" or
// "--wait[=SECONDS]".
std::string Spelling(const OptionRow& row) {
    std::string text;
    for (std::string_view rest = row.shortNames; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        if (!text.empty())
            text += ", ";
        text += rest.substr(0, space);
        if (row.value == OptionValue::Required)
            text += " " + std::string(row.valueName);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    if (!row.longName.empty()) {
        if (!text.empty())
            text += ", ";
        text += row.longName;
        if (row.value == OptionValue::Required)
            text += "=" + std::string(row.valueName);
        else if (row.value == OptionValue::Optional)
            text += "[=" + std::string(row.valueName) + "]";
    }
    return text;
}

} // namespace

std::string HelpText(const std::function<std::string(const char* english)>& translate) {
    auto shown = [&translate](const char* english) {
        return translate ? translate(english) : std::string(english);
    };
    std::string out;
    for (const char* paragraph : {kUsage, kIntroduction}) {
        Fill({}, shown(paragraph), 0, out);
        out += "\n";
    }
    const std::span<const OptionRow> rows = OptionTable();
    for (const GroupLayout& layout : kGroups) {
        if (layout.heading)
            Fill({}, shown(layout.heading), 0, out);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].group != layout.group)
                continue;
            // Rows without a description of their own share the line of the row above.
            const OptionRow& first = rows[i];
            // Six spaces take the place of "  -h, ", so a long name standing alone lines up with
            // one that follows a short switch without a value.
            std::string line = (first.shortNames.empty() ? "      " : "  ") + Spelling(first);
            // Moves i past the rows it joins, so the outer loop does not list them again. Rows
            // that share a description must be neighbours in the table and of one group:
            // "--rows=N, --columns=N".
            while (i + 1 < rows.size() && !rows[i + 1].help && rows[i + 1].group == layout.group)
                line += ", " + Spelling(rows[++i]);
            if (!first.help) {
                out += line + "\n";
                continue;
            }
            // Two spaces must fit before the description. "--highlight[=MODE], --no-highlight"
            // with its indent takes 40 columns, too many for column 31, so it gets a line to
            // itself and the description starts on the next.
            if (Columns(line) + 2 > layout.column) {
                out += line + "\n";
                line.clear();
            }
            // Pads by bytes, which equal columns here because the spellings are plain ASCII.
            line.resize(layout.column, ' ');
            Fill(line, shown(first.help), layout.column, out);
        }
        out += "\n";
    }
    Fill({}, shown(kClosing), 0, out);
    return out;
}

std::string UsageErrorText(std::string_view reason) {
    return "quenderly: " + std::string(reason) + "\n" +
           QT_TRANSLATE_NOOP("CommandLine", "Try 'quenderly --help' for more information.") + "\n";
}

std::string ShownLineText(const CCommandLine& line,
                          const std::function<std::string(const char* english)>& translate) {
    // The stored m_text is already wrapped in English, so the help is built anew from the table.
    if (line.m_help)
        return HelpText(translate);
    // Paragraphs are separated by an empty line; each line of a usage error stands alone.
    const std::string_view separator =
        line.m_action == CCommandLine::Action::UsageError ? "\n" : "\n\n";
    std::string_view body = line.m_text;
    const bool newline = body.ends_with('\n');
    // The final newline is taken off so that the last piece is looked up without it, and put back
    // at the end.
    if (newline)
        body.remove_suffix(1);
    std::string out;
    for (std::size_t pos = 0;;) {
        const std::size_t end = body.find(separator, pos);
        // For the last piece end is npos; the count is then larger than what is left, and substr
        // stops at the end of body.
        const std::string piece(body.substr(pos, end - pos));
        // Unlike HelpText, this needs a translate that holds a function: calling an empty
        // std::function throws.
        out += translate(piece.c_str());
        if (end == std::string_view::npos)
            break;
        out += separator;
        pos = end + separator.size();
    }
    return newline ? out + "\n" : out;
}
