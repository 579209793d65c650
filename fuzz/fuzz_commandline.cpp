// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the input split at NUL bytes is a working folder and then the
// arguments, parsed as the program would parse them.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "fuzz/FuzzInput.h"

namespace {

// Aborting is what makes libFuzzer report the input as a failure and save it. Unlike assert, the
// check stays active when NDEBUG is defined.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The empty test must come first, since front() on an empty string is undefined. "-" does not
// pass, so callers that accept it test for it separately.
bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    std::size_t pos = 0;
    // N NUL bytes give N + 1 words, so even an empty input yields one word, and words.front() and
    // words.begin() + 1 below are valid. Empty words are kept: "a\0\0b" becomes "a", "", "b".
    for (;;) {
        const std::size_t end = input.find('\0', pos);
        words.emplace_back(input.substr(pos, end == std::string_view::npos ? end : end - pos));
        if (end == std::string_view::npos)
            break;
        // After a trailing NUL, pos equals input.size(); find then returns npos and substr gives a
        // last empty word instead of throwing.
        pos = end + 1;
    }
    // The working folder is always absolute; the rest are the arguments.
    const std::string workingDir = "/" + words.front();
    const std::vector<std::string> args(words.begin() + 1, words.end());

    const CCommandLine line = CCommandLine::Parse(args, workingDir);
    using Action = CCommandLine::Action;
    switch (line.m_action) {
    case Action::ShowText:
    case Action::UsageError:
        Require(!line.m_text.empty() && line.m_text.back() == '\n', "a text ends in a newline");
        Require(line.m_fileNames.empty() && line.m_outputPdf.empty() && line.m_queue.empty(),
                "a text action carries nothing else");
        break;
    case Action::Dde:
        Require(line.m_fileNames.empty(), "shell-open start mode adds no files");
        break;
    case Action::ShowWindow:
        Require(line.m_outputPdf.empty() && line.m_queue.empty(),
                "a print target implies printing");
        break;
    case Action::PrintAll:
        Require(line.m_outputPdf.empty() || line.m_queue.empty(), "one target at most");
        break;
    }
    Require(line.TextExitStatus() == (line.m_action == Action::UsageError ? 2 : 0),
            "only a usage error exits 2");
    Require(line.m_fileNames.size() <= args.size(), "no more files than arguments");
    for (const std::string& name : line.m_fileNames)
        Require(IsAbsolute(name) || name == "-", "every file name is absolute or stdin");
    Require(line.m_outputPdf.empty() || IsAbsolute(line.m_outputPdf) || line.ToStandardOutput(),
            "the PDF target is absolute or stdout");
    Require(line.m_action == Action::UsageError || line.m_threads >= 0, "threads never below 0");
    // A single page such as 3 to 3 passes; 5 to 2 or 0 to 4 aborts.
    for (const PageRange& range : line.m_pages)
        Require(range.from >= 1 && range.from <= range.to, "page ranges run forwards from 1");
    for (const SettingValue& setting : line.m_settings)
        Require(!setting.section.empty() && !setting.name.empty(), "settings are named");

    // Making a name absolute keeps its last component, so the header shows the right file.
    for (const std::string& arg : args) {
        // These have no last component to compare, and back() needs a non-empty string.
        if (arg.empty() || arg.back() == '/')
            continue;
        const std::string path = MakeAbsolutePath(arg, workingDir);
        // Without a slash, rfind gives npos and npos + 1 wraps to 0, so "b.txt" is taken whole;
        // "a/b.txt" gives "b.txt".
        const std::string last = arg.substr(arg.rfind('/') + 1);
        // A final "." may be dropped, but ".." is still checked, so "a/.." has to come back ending
        // in "..". The size comparison runs first because the subtraction would wrap on a shorter
        // path.
        if (last != "." && last != "")
            Require(path.size() >= last.size() &&
                        path.compare(path.size() - last.size(), last.size(), last) == 0,
                    "the file name survives");
    }
    return 0;
}
