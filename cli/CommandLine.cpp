// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <optional>

#include "cli/NearestOption.h"
#include "cli/OptionTable.h"
#include "interfaces/Escaped.h"
#include "paper/SystemPaper.h"

namespace {

std::string Quoted(std::string_view text) {
    return "'" + Escaped(text) + "'";
}

// The row a word names, and its value: the next word for "-o FILE" and "--output FILE",
// the rest of the word for "--output=FILE".
struct Match {
    const OptionRow* row = nullptr;
    bool valueInWord = false;
};

Match Find(std::string_view word) {
    for (const OptionRow& row : OptionTable()) {
        if (row.Spells(word))
            return {&row, false};
    }
    for (const OptionRow& row : OptionTable()) {
        const std::string_view name = row.longName;
        if (row.value != OptionValue::None && !name.empty() && word.size() > name.size() &&
            word.starts_with(name) && word[name.size()] == '=')
            return {&row, true};
    }
    return {};
}

// Long options are this program's own: a misspelt one would print without what it asked
// for, so it stops the run, with the option it most likely meant.
std::string UnknownLongOption(std::string_view word) {
    const std::string_view name = word.substr(0, word.find('='));
    std::string reason = "unknown option " + Quoted(name);
    if (const std::string_view nearest = NearestLongOption(name); !nearest.empty())
        reason += "; did you mean " + Quoted(nearest) + "?";
    return reason;
}

CCommandLine Failed(const std::string& reason) {
    CCommandLine failed;
    failed.m_action = CCommandLine::Action::UsageError;
    failed.m_text = UsageErrorText(reason);
    return failed;
}

} // namespace

CCommandLine CCommandLine::Parse(std::span<const std::string> args, std::string_view workingDir) {
    OptionState state;
    state.workingDir = workingDir;
    for (std::size_t i = 0; i < args.size() && !state.ended; ++i) {
        const std::string_view word = args[i];
        if (state.switchesEnded || word.empty() || word.front() != '-' || word == "-") {
            if (word == "-" && !state.switchesEnded)
                state.line.m_fileNames.emplace_back(word);
            else if (!word.empty())
                state.line.m_fileNames.push_back(MakeAbsolutePath(word, workingDir));
            continue;
        }
        const Match match = Find(word);
        if (!match.row && word.starts_with("--"))
            return Failed(UnknownLongOption(word));
        if (!match.row) {
            state.line.m_warnings.push_back("unknown option " + Quoted(word) + " ignored");
            continue;
        }
        const OptionRow& row = *match.row;
        std::optional<std::string_view> value;
        if (match.valueInWord) {
            value = word.substr(row.longName.size() + 1);
        } else if (row.value == OptionValue::Required) {
            if (i + 1 >= args.size())
                return Failed("option " + Quoted(word) + " needs " + row.missing);
            value = args[++i];
        }
        if (!row.apply(state, row.Name(), value)) {
            std::string& error = state.error;
            if (error.find(row.Name()) == std::string::npos &&
                error.find(std::string(word)) == std::string::npos)
                error.insert(0, std::string(row.Name()) + ": ");
            return Failed(error);
        }
    }
    if (state.ended)
        return std::move(state.line);

    if (!state.line.m_outputPdf.empty() && !state.line.m_queue.empty())
        return Failed("a PDF file (-o) and a printer (-d) cannot both be the target");
    // A printer's media names are its own and are checked against it; a PDF file's paper
    // must be one libpaper knows.
    if (!state.line.m_outputPdf.empty() && !state.line.m_media.empty() &&
        !NamedPaper(state.line.m_media))
        return Failed("--media: unknown paper " + Quoted(state.line.m_media) +
                      " for a PDF file; accepted: a paper name such as A4, A3, A5, Letter, "
                      "Legal or Executive");
    if (state.odd || state.even) {
        state.line.m_settings.push_back(
            SettingValue{kMiscSection, "Print odd pages", state.odd ? "1" : "0"});
        state.line.m_settings.push_back(
            SettingValue{kMiscSection, "Print even pages", state.even ? "1" : "0"});
    }
    if (state.dde) {
        // Shell-open start mode creates no window and adds no files.
        CCommandLine dde;
        dde.m_action = CCommandLine::Action::Dde;
        return dde;
    }
    if (state.printAll)
        state.line.m_action = CCommandLine::Action::PrintAll;
    return std::move(state.line);
}

// Works on the text alone and does not ask the file system, so the file need not exist. Empty
// parts and "." are dropped: "./a//b" in /home/u/ becomes /home/u/a/b. A ".." is kept, since
// behind a symbolic link removing it could lead to another folder. Names that are already absolute
// are returned unchanged.
std::string MakeAbsolutePath(std::string_view name, std::string_view workingDir) {
    // Without a known working folder (it was removed) a relative name stays relative.
    if (name.empty() || name.front() == '/' || workingDir.empty())
        return std::string(name);
    std::string result(workingDir);
    // Trailing slashes go, but the root folder "/" keeps its only one.
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    std::size_t pos = 0;
    // The last part has no slash behind it, so its end is the end of the name; pos then steps one
    // past that and ends the loop.
    while (pos <= name.size()) {
        std::size_t end = name.find('/', pos);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(pos, end - pos);
        if (!part.empty() && part != ".") {
            // In the root folder the slash is already there: "a" becomes "/a" and not "//a".
            if (result.empty() || result.back() != '/')
                result += '/';
            result += part;
        }
        pos = end + 1;
    }
    // "dir/" keeps saying it is a folder; "." alone names the working folder itself.
    if (name.back() == '/' && result.back() != '/')
        result += '/';
    return result;
}
