// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgramStart.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <unistd.h>

#include "cli/HeadlessPrint.h"
#include "cli/RunSettingsStore.h"
#include "fonts/FontResolver.h"
#include "highlight/HelperHighlighter.h"
#include "interfaces/Escaped.h"
#include "text/ShownText.h"

namespace {

std::string WorkingFolder() {
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return {}; // relative names then stay relative
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// --language=list: the helper's languages on standard output, one a line.
int ListLanguages() {
    CHelperHighlighter helper;
    const std::vector<std::string> names = helper.Languages();
    if (names.empty()) {
        std::fprintf(stderr, "quenderly: %s\n", Escaped(ShownText(helper.Warning())).c_str());
        return 1;
    }
    for (const std::string& name : names)
        std::printf("%s\n", name.c_str());
    return 0;
}

} // namespace

void ParseCommandLine(int argc, char** argv, ProgramStart& start) {
    start.program = argc > 0 && argv[0] ? argv[0] : "quenderly";
    // Qt's own options (-style, -platform, ...) go to Qt and never join the file list.
    start.split =
        SplitQtArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    start.line = CCommandLine::Parse(start.split.program, WorkingFolder());
}

std::optional<int> ReportCommandLine(const ProgramStart& start,
                                     std::string (*shownText)(const CCommandLine& line)) {
    for (const std::string& warning : start.line.m_warnings)
        std::fprintf(stderr, "quenderly: %s\n", Escaped(warning).c_str());
    if (!start.line.EndsAtOnce())
        return std::nullopt;
    if (start.line.m_listLanguages)
        return ListLanguages();
    // A shell-open request has no text: nothing registers for it.
    std::fputs(shownText(start.line).c_str(),
               start.line.m_action == CCommandLine::Action::UsageError ? stderr : stdout);
    return start.line.TextExitStatus();
}

int RunPrintWithoutWindow(ProgramStart& start, ISettingsStore& userStore, IJobPrinter& printer,
                          IPrintQueues* queues) {
    CCommandLine& line = start.line;
    // A print run without files reads standard input, as lp does, unless a person types.
    if (line.m_fileNames.empty() && !isatty(STDIN_FILENO))
        line.m_fileNames.emplace_back("-");
    CRunSettingsStore store(userStore, line.m_settings);
    CHeadlessPrint print(store, printer, queues);
    return print.Run(line);
}

std::jthread FindFacesInBackground() {
    std::string file;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        file = std::string(cache) + "/quenderly/font-choices";
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        file = std::string(home) + "/.cache/quenderly/font-choices";
    return CFontResolver::MakeSharedInBackground(std::move(file));
}
