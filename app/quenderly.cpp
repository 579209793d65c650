// SPDX-License-Identifier: GPL-3.0-or-later
// The command. It writes PDF files itself (-o) on the core libraries and the font stack
// alone, so a short job waits for no GUI toolkit, no Qt and no CUPS to load. Everything
// else, and a run with words in another language than English, is the whole program's,
// which it becomes with the same arguments.
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "cli/ProgramStart.h"
#include "paper/PdfPrinterSettings.h"
#include "paper/SystemPaper.h"
#include "settings/IniStore.h"
#include "text/MessageLanguage.h"

#ifndef QUENDERLY_FULL_PROGRAM
#define QUENDERLY_FULL_PROGRAM "../libexec/quenderly/quenderly-full"
#endif

namespace {

// The whole program: installed under libexec beside this command's folder, or in the same
// folder in a build tree. Found from this command's own file, never from PATH.
std::string WholeProgram() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    std::string folder(self, static_cast<std::size_t>(length));
    folder.erase(folder.rfind('/') + 1);
    for (const std::string& candidate :
         {folder + QUENDERLY_FULL_PROGRAM, folder + "quenderly-full"}) {
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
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

std::string EnglishText(const CCommandLine& line) {
    return line.m_text;
}

} // namespace

int main(int argc, char** argv) {
    ProgramStart start;
    ParseCommandLine(argc, argv, start);
    const CCommandLine& line = start.line;
    const bool toPdf = line.m_action == CCommandLine::Action::PrintAll && !line.m_outputPdf.empty();
    if (!(toPdf || line.EndsAtOnce()) || !MessagesInEnglish())
        BecomeWholeProgram(argv);
    if (line.EndsAtOnce())
        return *ReportCommandLine(start, EnglishText);

    CIniStore settings;

    ReportCommandLine(start, EnglishText);
    // Dates, collation and the system's messages follow the user's locale, as in the whole
    // program, whose core application sets it.
    std::setlocale(LC_ALL, "");
    const std::jthread fonts = FindFacesInBackground();
    CPdfPrinterSettings printer(DefaultPaper());
    return RunPrintWithoutWindow(start, settings, printer, nullptr);
}
