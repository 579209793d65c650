// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program: the window, and prints without one on CUPS queues or into PDF files.
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <thread>

#include <QApplication>
#include <QCoreApplication>

#include "app/AppIcons.h"
#include "app/MainFrame.h"
#include "app/QuenderlyApp.h"
#include "cli/ProgramStart.h"
#include "cli/RunSettingsStore.h"
#include "paper/PdfPrinterSettings.h"
#include "paper/SystemPaper.h"
#include "platform/QtMessageForm.h"
#include "platform/QtPrinterSettings.h"
#include "platform/Translations.h"
#include "queue/CupsQueues.h"
#include "settings/IniStore.h"

namespace {

// A print shows no window: a core application, so no GUI platform is loaded and no display
// is needed, and printer settings without a QPrinter.
int PrintWithoutWindow(ProgramStart& start) {
    const std::jthread fonts = FindFacesInBackground();
    CQtArgv qtArgv(start.program.c_str(), start.split.qt);
    QCoreApplication app(qtArgv.Argc(), qtArgv.Argv());
    QCoreApplication::setApplicationName(QStringLiteral("Quenderly"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1"));
    std::setlocale(LC_ALL, "");
    InstallTranslations(app);
    CPdfPrinterSettings printer(DefaultPaper());
    CIniStore userStore;
    CCupsQueues queues;
    return RunPrintWithoutWindow(start, userStore, printer, &queues);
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
    ProgramStart start;
    ParseCommandLine(argc, argv, start);
    if (const std::optional<int> status = ReportCommandLine(start, ShownCommandLineText))
        return *status;
    CCommandLine& line = start.line;
    if (line.m_action == CCommandLine::Action::PrintAll)
        return PrintWithoutWindow(start);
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
