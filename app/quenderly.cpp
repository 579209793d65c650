// SPDX-License-Identifier: GPL-3.0-or-later
// The command. It prints without a window itself, into PDF files (-o) on the core
// libraries and the font stack alone, so a short job waits for no GUI toolkit and no Qt,
// and on CUPS queues (-p, -d) through the CUPS module it loads for those runs only. The
// window is the whole program's, which it becomes with the same arguments. Its words come
// from the same catalogue as the whole program's, compiled for gettext.
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "cli/ProgramStart.h"
#include "cli/QueueModule.h"
#include "paper/PdfPrinterSettings.h"
#include "paper/SystemPaper.h"
#include "settings/IniStore.h"
#include "text/Catalogue.h"
#include "text/Text.h"

#ifndef QUENDERLY_FULL_PROGRAM
#define QUENDERLY_FULL_PROGRAM "../libexec/quenderly/quenderly-full"
#endif
#ifndef QUENDERLY_LOCALE_DIR
#define QUENDERLY_LOCALE_DIR "../share/locale"
#endif

namespace {

// This command's folder, ending in '/'; empty when it cannot be found.
std::string OwnFolder() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    std::string folder(self, static_cast<std::size_t>(length));
    folder.erase(folder.rfind('/') + 1);
    return folder;
}

// The whole program: installed under libexec beside this command's folder, or in the same
// folder in a build tree. Found from this command's own file, never from PATH.
std::string WholeProgram() {
    const std::string folder = OwnFolder();
    if (folder.empty())
        return {};
    for (const std::string& candidate :
         {folder + QUENDERLY_FULL_PROGRAM, folder + "quenderly-full"}) {
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// The translations: installed in the system's locale folder, or beside the command in a
// build tree, found the same way as the whole program.
std::string CatalogueFolder() {
    const std::string folder = OwnFolder();
    const std::string installed = folder + QUENDERLY_LOCALE_DIR;
    return access(installed.c_str(), F_OK) == 0 ? installed : folder + "locale";
}

[[noreturn]] void BecomeWholeProgram(char** argv) {
    const std::string whole = WholeProgram();
    if (!whole.empty())
        execv(whole.c_str(), argv);
    const int error = whole.empty() ? ENOENT : errno;
    std::fprintf(stderr, "quenderly: cannot start %s: %s\n",
                 whole.empty() ? "quenderly-full" : whole.c_str(), std::strerror(error));
    std::exit(127);
}

std::string ShownText(const CCommandLine& line) {
    return ShownLineText(line,
                         [](const char* english) { return Translate("CommandLine", english); });
}

} // namespace

int main(int argc, char** argv) {
    ProgramStart start;
    ParseCommandLine(argc, argv, start);
    const CCommandLine& line = start.line;
    const bool print = line.m_action == CCommandLine::Action::PrintAll;
    if (!(print || line.EndsAtOnce()))
        BecomeWholeProgram(argv);
    // The words follow LC_MESSAGES from here on; the rest of the locale is set below.
    std::setlocale(LC_MESSAGES, "");
    UseMessageCatalogue(CatalogueFolder());
    if (line.EndsAtOnce())
        return *ReportCommandLine(start, ShownText);

    ReportCommandLine(start, ShownText);
    // Dates, collation and the system's messages follow the user's locale, as in the whole
    // program, whose core application sets it.
    std::setlocale(LC_ALL, "");
    const std::jthread fonts = FindFacesInBackground();
    CIniStore settings;
    CPdfPrinterSettings printer(DefaultPaper());
    std::unique_ptr<IPrintQueues> queues;
    if (line.m_outputPdf.empty()) {
        if (const Error error = LoadQueueModule(OwnFolder(), queues); error.Failed()) {
            std::fprintf(stderr, "quenderly: %s\n", ErrorText(error).c_str());
            return 1;
        }
    }
    return RunPrintWithoutWindow(start, settings, printer, queues.get());
}
