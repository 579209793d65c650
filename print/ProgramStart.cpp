// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ProgramStart.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include <QCoreApplication>

#include "cli/RunSettingsStore.h"
#include "fonts/FontResolver.h"
#include "print/HeadlessPrint.h"
#include "print/PdfPrinterSettings.h"
#include "print/QtSettingsStore.h"
#include "print/Translations.h"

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

} // namespace

void ParseCommandLine(int argc, char** argv, ProgramStart& start) {
    start.program = argc > 0 && argv[0] ? argv[0] : "quenderly";
    // Qt's own options (-style, -platform, ...) go to Qt and never join the file list.
    start.split =
        SplitQtArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    start.line = CCommandLine::Parse(start.split.program, WorkingFolder());
}

std::optional<int> ReportCommandLine(const ProgramStart& start) {
    for (const std::string& warning : start.line.m_warnings)
        std::fprintf(stderr, "quenderly: %s\n", warning.c_str());
    if (!start.line.EndsAtOnce())
        return std::nullopt;
    // A shell-open request has no text: nothing registers for it.
    std::fputs(ShownCommandLineText(start.line).c_str(),
               start.line.m_action == CCommandLine::Action::UsageError ? stderr : stdout);
    return start.line.TextExitStatus();
}

int RunPrintWithoutWindow(ProgramStart& start, IPrintQueues* queues) {
    CCommandLine& line = start.line;
    // A print run without files reads standard input, as lp does, unless a person types.
    if (line.m_fileNames.empty() && !isatty(STDIN_FILENO))
        line.m_fileNames.emplace_back("-");
    // The faces are found while the settings and the files are read: from the choices
    // remembered by an earlier run, else through fontconfig.
    const std::jthread fonts = CFontResolver::MakeSharedInBackground(FontChoiceFile());
    CQtArgv qtArgv(start.program.c_str(), start.split.qt);
    QCoreApplication app(qtArgv.Argc(), qtArgv.Argv());
    QCoreApplication::setApplicationName(QStringLiteral("Quenderly"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1"));
    std::setlocale(LC_ALL, "");
    InstallTranslations(app);
    CPdfPrinterSettings printer;
    CQtSettingsStore userStore;
    CRunSettingsStore store(userStore, line.m_settings);
    CHeadlessPrint print(store, printer, queues);
    return print.Run(line);
}

std::string FontChoiceFile() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::string(cache) + "/quenderly/font-choices";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.cache/quenderly/font-choices";
    return {};
}
