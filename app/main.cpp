// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program: the window, and prints without one on CUPS queues or into PDF files.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "app/AppIcons.h"
#include "app/MainFrame.h"
#include "app/QuenderlyApp.h"
#include "cli/RunSettingsStore.h"
#include "platform/CupsQueues.h"
#include "platform/QtPrinterSettings.h"
#include "print/ProgramStart.h"
#include "print/QtMessageForm.h"
#include "print/QtSettingsStore.h"
#include "print/Translations.h"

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
    if (const std::optional<int> status = ReportCommandLine(start))
        return *status;
    CCommandLine& line = start.line;
    if (line.m_action == CCommandLine::Action::PrintAll) {
        CCupsQueues queues;
        return RunPrintWithoutWindow(start, &queues);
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
