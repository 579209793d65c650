// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>

#include "app/AppIcons.h"
#include "app/HeadlessPrint.h"
#include "app/MainFrame.h"
#include "app/QtArguments.h"
#include "app/QuenderlyApp.h"
#include "app/Translations.h"
#include "cli/CommandLine.h"
#include "cli/RunSettingsStore.h"
#include "fonts/FontResolver.h"
#include "platform/PdfPrinterSettings.h"
#include "platform/QtMessageForm.h"
#include "platform/QtPrinterSettings.h"
#include "platform/QtSettingsStore.h"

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

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    UseProgramMessageForm();
    // Qt's own options (-style, -platform, ...) go to Qt and never join the file list.
    const SplitArguments split =
        SplitQtArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    CQtArgv qtArgv(argc > 0 ? argv[0] : nullptr, split.qt);
    CCommandLine line = CCommandLine::Parse(split.program, WorkingFolder());
    for (const std::string& warning : line.m_warnings)
        std::fprintf(stderr, "quenderly: %s\n", warning.c_str());
    if (line.EndsAtOnce()) {
        // A shell-open request has no text: nothing registers for it.
        std::fputs(ShownCommandLineText(line).c_str(),
                   line.m_action == CCommandLine::Action::UsageError ? stderr : stdout);
        return line.TextExitStatus();
    }

    const bool printing = line.m_action == CCommandLine::Action::PrintAll;
    // A print run without files reads standard input, as lp does, unless a person types.
    if (printing && line.m_fileNames.empty() && !isatty(STDIN_FILENO))
        line.m_fileNames.emplace_back("-");
    if (printing) {
        // The font configuration loads while the settings and the files are read.
        const std::jthread fonts = CFontResolver::MakeSharedInBackground();
        // A print shows no window: a core application, so no GUI platform is loaded and no
        // display is needed, and printer settings without a QPrinter.
        QCoreApplication app(qtArgv.Argc(), qtArgv.Argv());
        QCoreApplication::setApplicationName(QStringLiteral("Quenderly"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.1"));
        std::setlocale(LC_ALL, "");
        InstallTranslations(app);
        CPdfPrinterSettings printer;
        CQtSettingsStore userStore;
        CRunSettingsStore store(userStore, line.m_settings);
        CHeadlessPrint print(store, printer);
        return print.Run(line);
    }
    if (!std::getenv("QT_QPA_PLATFORM") && !HasDisplay()) {
        std::fputs(ShownEarlyText(
                       QT_TRANSLATE_NOOP(
                           "main", "quenderly: no display (neither DISPLAY nor WAYLAND_DISPLAY is "
                                   "set); use -p to print without a window\n"))
                       .c_str(),
                   stderr);
        return 1;
    }

    QApplication app(qtArgv.Argc(), qtArgv.Argv());
    QApplication::setApplicationName(QStringLiteral("Quenderly"));
    QApplication::setApplicationVersion(QStringLiteral("1.1"));
    QApplication::setDesktopFileName(QStringLiteral("quenderly"));
    QApplication::setWindowIcon(AppIcon());
    // Collation of the file list and the decimal point of numbers follow the user's locale.
    std::setlocale(LC_ALL, "");
    InstallTranslations(app);

    CQtPrinterSettings printer;
    CQtSettingsStore userStore;
    // Settings given on the command line hold for this run only.
    CRunSettingsStore store(userStore, line.m_settings);
    CQuenderlyApp quenderly(store, printer);
    if (const std::optional<int> status = quenderly.InitInstance(line))
        return *status;
    QObject::connect(&app, &QGuiApplication::commitDataRequest, quenderly.MainFrame(),
                     [&quenderly] { quenderly.MainFrame()->SaveWindowPlacement(); });
    return app.exec();
}
