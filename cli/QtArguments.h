// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The command line split between Qt and the program: Qt's own options (-style NAME,
// -stylesheet=FILE, -platform NAME, -display NAME, -geometry WxH+X+Y, -reverse, ...) with
// their values, and everything else in its order. Only the one-dash forms are Qt's, since
// the program has --reverse, --title and --font of its own; after "--" nothing is Qt's.
struct SplitArguments {
    std::vector<std::string> qt;
    std::vector<std::string> program;
};
SplitArguments SplitQtArguments(const std::vector<std::string>& args);

// An argc/argv pair for QApplication that lives as long as this object: the program name
// and Qt's options.
class CQtArgv {
public:
    CQtArgv(const char* program, const std::vector<std::string>& qt);
    int& Argc() { return m_argc; }
    char** Argv() { return m_pointers.data(); }

private:
    std::vector<std::string> m_words;
    std::vector<char*> m_pointers;
    int m_argc = 0;
};
