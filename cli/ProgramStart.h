// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <thread>

#include "cli/CommandLine.h"
#include "cli/QtArguments.h"

class IJobPrinter;
class IPrintQueues;
class ISettingsStore;

// The command line of a run, read the same way by the command and by the whole program.
struct ProgramStart {
    std::string program; // argv[0]
    SplitArguments split;
    CCommandLine line;
};

// Reads the command line, printing nothing yet.
void ParseCommandLine(int argc, char** argv, ProgramStart& start);
// Prints the command line's warnings. For --help, --version or a usage error the text
// (shownText of the line, in the user's language) is printed too and the run's exit
// status comes back; otherwise none.
std::optional<int> ReportCommandLine(const ProgramStart& start,
                                     std::string (*shownText)(const CCommandLine& line));

// A print that shows no window (-p, -o, -d) with the user's settings from userStore (the
// command line's on top) on printer. queues may be null where only PDF files are written.
int RunPrintWithoutWindow(ProgramStart& start, ISettingsStore& userStore, IJobPrinter& printer,
                          IPrintQueues* queues);

// Starts finding the faces of a print run while its settings and files are read: from the
// choices an earlier run remembered in quenderly/font-choices ($XDG_CACHE_HOME, else
// ~/.cache), else through fontconfig. The thread is joined when the result goes.
std::jthread FindFacesInBackground();
