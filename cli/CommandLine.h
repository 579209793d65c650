// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/OptionValues.h"
#include "cli/SettingNames.h"

// What the command line asks for. Parsing is a pure function of the arguments and the
// working folder: it never touches the file system or ends the process, so it can be fuzzed.
//
// Rules: only '-' starts a switch, so "/p" is a path. Whole switch words are matched,
// case-sensitively: -p, -P, -print and --print print every named file and end; -dde starts
// no window. Options with a value take it as the next word, long ones also as
// "--name=value"; a value is never glued to a short option ("-oFILE" is an unknown switch),
// since reading "-debug" as "-d ebug" would start printing on a switch that means nothing
// here. -o and -d imply printing. Unknown single-dash switches are ignored with a warning; an
// unknown long option ("--...") is a usage error that names the nearest one. "--" ends the
// switches, "-" is standard input, --help (-h) and --version print their text to stdout.
// A missing or invalid value is a usage error naming the option and what it accepts.
struct CCommandLine {
    enum class Action {
        ShowWindow, // the interactive program
        PrintAll,   // print every file, show no window, end
        Dde,        // shell-open start mode: no window, exit 0
        ShowText,   // --help or --version: m_text to stdout, exit 0
        UsageError, // m_text to stderr, exit 2
    };

    // How long a print on a CUPS queue waits for its job.
    enum class Wait {
        Queued,   // until CUPS holds the whole job
        Finished, // until the job ends (--wait)
        Limited,  // until it ends or m_waitSeconds passed (--wait=SECONDS)
    };

    Action m_action = Action::ShowWindow;
    // Every file name in command-line order; relative names made absolute, "-" for
    // standard input.
    std::vector<std::string> m_fileNames;
    std::string m_outputPdf; // absolute, or "-" for standard output; empty unless -o
    std::string m_queue;     // empty unless -d was given
    std::string m_text;      // help, version or usage error text, ending in a newline
    bool m_help = false;     // m_text is the English --help
    // One line each (no prefix, no newline): options that were ignored.
    std::vector<std::string> m_warnings;

    // Settings for this run only, in command-line order (a later value wins).
    std::vector<SettingValue> m_settings;
    int m_tabSpacing = 0;         // --tab: the spacing of every file; 0 leaves the table in charge
    std::string m_title;          // --title: the name standard input and pipes print under
    std::string m_encoding;       // --encoding: the character set of every file; empty to detect
    int m_threads = 0;            // --threads: 0 lets the machine decide
    std::string m_language;       // --language: the language of every file; empty to detect
    bool m_listLanguages = false; // --language=list: name the languages instead of m_text

    // The job. Only what was given is sent to the queue; the rest is the queue's own.
    std::vector<PageRange> m_pages; // --pages: job pages to print; empty for all
    int m_copies = 0;               // -n: 0 when not given
    std::string m_sides;            // --sides, empty when not given
    std::string m_media;            // --media, empty when not given
    std::vector<std::pair<std::string, std::string>> m_cupsOptions; // -O NAME=VALUE
    Wait m_wait = Wait::Queued;
    int m_waitSeconds = 0;

    // args excludes the program name; workingDir is an absolute folder.
    static CCommandLine Parse(std::span<const std::string> args, std::string_view workingDir);

    // The actions that end at once, with no window and no job: help, version, a usage
    // error and a shell-open request. Their text (if any) is shown, then TextExitStatus.
    bool EndsAtOnce() const {
        return m_action == Action::ShowText || m_action == Action::UsageError ||
               m_action == Action::Dde;
    }
    // The exit status for the actions that end at once (0, or 2 for a usage error).
    int TextExitStatus() const { return m_action == Action::UsageError ? 2 : 0; }
    bool ToStandardOutput() const { return m_outputPdf == "-"; }
};

// name made absolute against workingDir without resolving links: "." components and
// repeated slashes of the relative part are dropped, ".." is kept. Absolute names, the
// empty name, and every name when workingDir is empty (unknown) come back unchanged.
std::string MakeAbsolutePath(std::string_view name, std::string_view workingDir);

// The text of --help, laid out from the option table, with every paragraph and description
// in the language translate gives (given the English text, it returns the shown one); English
// without it.
std::string HelpText(const std::function<std::string(const char* english)>& translate = {});

// A usage error's text: the reason, then where to read more.
std::string UsageErrorText(std::string_view reason);

// The text line prints (--help, --version or a usage error) in the language translate gives:
// --help laid out from its translated rows, --version paragraph by paragraph, a usage error
// line by line. A text translate does not know stays as it is.
std::string ShownLineText(const CCommandLine& line,
                          const std::function<std::string(const char* english)>& translate);
