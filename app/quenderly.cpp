// SPDX-License-Identifier: GPL-3.0-or-later
// The command. It writes PDF files itself (-o) with Qt Core and the font stack only, so a
// short job does not wait for a GUI toolkit or CUPS to load; everything else (the window,
// CUPS queues) is the whole program's, which it becomes with the same arguments.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include <QString>
#include <QtGlobal>

#include "print/ProgramStart.h"
#include "print/QtMessageForm.h"
#include "print/Translations.h"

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

} // namespace

int main(int argc, char** argv) {
    UseProgramMessageForm();
    ProgramStart start;
    ParseCommandLine(argc, argv, start);
    const CCommandLine& line = start.line;
    const bool toPdf = line.m_action == CCommandLine::Action::PrintAll && !line.m_outputPdf.empty();
    if (toPdf || line.EndsAtOnce()) {
        if (const std::optional<int> status = ReportCommandLine(start))
            return *status;
        return RunPrintWithoutWindow(start, nullptr);
    }

    // The whole program reads the same arguments again and reports on them itself.
    const std::string whole = WholeProgram();
    if (!whole.empty())
        execv(whole.c_str(), argv);
    const int error = whole.empty() ? ENOENT : errno;
    const QString text =
        QString::fromStdString(
            ShownEarlyText(QT_TRANSLATE_NOOP("main", "quenderly: cannot start %1: %2\n")))
            .arg(QString::fromLocal8Bit(whole.empty() ? "quenderly-full" : whole.c_str()),
                 QString::fromLocal8Bit(std::strerror(error)));
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return 127;
}
