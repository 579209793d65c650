// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program: the window. The command starts it for a window run; every run without a
// window (-p, -o, -d) is the command's own.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "app/AppIcons.h"
#include "app/MainFrame.h"
#include "app/QuenderlyApp.h"
#include "cli/ProgramStart.h"
#include "cli/RunSettingsStore.h"
#include "platform/QtMessageForm.h"
#include "platform/QtPrinterSettings.h"
#include "platform/Translations.h"
#include "settings/IniStore.h"

namespace {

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
    ProgramStart start;
    ParseCommandLine(argc, argv, start);
    if (const std::optional<int> status = ReportCommandLine(start, ShownCommandLineText))
        return *status;
    CCommandLine& line = start.line;
    // Reached only when started by hand: the command never hands a print on. Printing here
    // too would keep a second path without a window that could drift from the command's.
    if (line.m_action == CCommandLine::Action::PrintAll) {
        const char* refused = QT_TRANSLATE_NOOP(
            "main", "quenderly-full: this program shows the window only; print without a "
                    "window with quenderly\n");
        std::fputs(ShownEarlyText(refused).c_str(), stderr);
        return 2;
    }
    if (!IsSet("QT_QPA_PLATFORM") && !HasDisplay()) {
        std::fputs(ShownEarlyText(
                       QT_TRANSLATE_NOOP(
                           "main", "quenderly: no display (neither DISPLAY nor WAYLAND_DISPLAY is "
                                   "set); use -p to print without a window\n"))
                       .c_str(),
                   stderr);
        return 1;
    }

    CQtArgv qtArgv(start.program.c_str(), start.split.qt);
    QApplication app(qtArgv.Argc(), qtArgv.Argv());
    QApplication::setApplicationName(QStringLiteral("Quenderly"));
    QApplication::setApplicationVersion(QStringLiteral("1.1"));
    QApplication::setDesktopFileName(QStringLiteral("quenderly"));
    QApplication::setWindowIcon(AppIcon());
    // Collation of the file list and the decimal point of numbers follow the user's locale.
    std::setlocale(LC_ALL, "");
    InstallTranslations(app);

    CQtPrinterSettings printer;
    CIniStore userStore;
    // Settings given on the command line hold for this run only.
    CRunSettingsStore store(userStore, line.m_settings);
    CQuenderlyApp quenderly(store, printer);
    if (const std::optional<int> status = quenderly.InitInstance(line))
        return *status;
    QObject::connect(&app, &QGuiApplication::commitDataRequest, quenderly.MainFrame(),
                     [&quenderly] { quenderly.MainFrame()->SaveWindowPlacement(); });
    return app.exec();
}
