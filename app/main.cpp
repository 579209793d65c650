#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>

#include "app/AppIcons.h"
#include "app/MainFrame.h"
#include "app/QuenderlyApp.h"
#include "cli/CommandLine.h"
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
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CCommandLine line = CCommandLine::Parse(args, WorkingFolder());
    switch (line.m_action) {
    case CCommandLine::Action::ShowText:
    case CCommandLine::Action::UsageError:
        std::fputs(line.m_text.c_str(),
                   line.m_action == CCommandLine::Action::ShowText ? stdout : stderr);
        return line.TextExitStatus();
    case CCommandLine::Action::Dde:
        return 0; // nothing registers for shell-open requests: no window, nothing to do
    default:
        break;
    }

    const bool printing = line.m_action == CCommandLine::Action::PrintAll;
    if (!std::getenv("QT_QPA_PLATFORM")) {
        if (!HasDisplay()) {
            if (!printing) {
                std::fputs("quenderly: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                           "use -p to print without a window\n",
                           stderr);
                return 1;
            }
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        } else if (printing) {
            // Printing shows no window, so a display that cannot be reached (a closed X
            // forwarding, a DISPLAY left in a job's environment) must not abort it: Qt
            // falls back to the next platform of the list.
            setenv("QT_QPA_PLATFORM", IsSet("DISPLAY") ? "xcb;offscreen" : "wayland;offscreen", 1);
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenderly"));
    QApplication::setApplicationVersion(QStringLiteral("1.1"));
    QApplication::setDesktopFileName(QStringLiteral("quenderly"));
    QApplication::setWindowIcon(AppIcon());
    // Collation of the file list and the decimal point of numbers follow the user's locale.
    std::setlocale(LC_ALL, "");

    CQtPrinterSettings printer;
    CQtSettingsStore store;
    CQuenderlyApp quenderly(store, printer);
    if (const std::optional<int> status = quenderly.InitInstance(line))
        return *status;
    QObject::connect(&app, &QGuiApplication::commitDataRequest, quenderly.MainFrame(),
                     [&quenderly] { quenderly.MainFrame()->SaveWindowPlacement(); });
    return app.exec();
}
