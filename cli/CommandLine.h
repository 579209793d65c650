#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks for. Parsing is a pure function of the arguments and the
// working folder: it never touches the file system or ends the process, so it can be fuzzed.
//
// Rules: only '-' starts a switch, so "/p" is a path. Whole switch words are matched first,
// case-sensitively: -p, -P, -print and --print print every named file and end; -dde starts
// no window. Then the value options: -o FILE, --output=FILE, --output FILE write a PDF and
// -d NAME, --printer=NAME, --printer NAME print on a CUPS queue; both imply printing. A value
// must be a separate word ("-oFILE" is an unknown switch), since reading "-debug" as
// "-d ebug" would start printing on a switch that means nothing here. Unknown switches are
// ignored, "--" ends the switches, --help and --version print their text to stdout.
struct CCommandLine {
    enum class Action {
        ShowWindow, // the interactive program
        PrintAll,   // print every file, show no window, end
        Dde,        // shell-open start mode: no window, exit 0
        ShowText,   // --help or --version: m_text to stdout, exit 0
        UsageError, // m_text to stderr, exit 2
    };

    Action m_action = Action::ShowWindow;
    // Every file name in command-line order; relative names made absolute.
    std::vector<std::string> m_fileNames;
    std::string m_outputPdf; // absolute; empty unless -o was given
    std::string m_queue;     // empty unless -d was given
    std::string m_text;      // help, version or usage error text, ending in a newline

    // args excludes the program name; workingDir is an absolute folder.
    static CCommandLine Parse(std::span<const std::string> args, std::string_view workingDir);

    // The exit status for the text-only actions (0, or 2 for a usage error).
    int TextExitStatus() const { return m_action == Action::UsageError ? 2 : 0; }
};

// name made absolute against workingDir without resolving links: "." components and
// repeated slashes of the relative part are dropped, ".." is kept. Absolute names, the
// empty name, and every name when workingDir is empty (unknown) come back unchanged.
std::string MakeAbsolutePath(std::string_view name, std::string_view workingDir);
