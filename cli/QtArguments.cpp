// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/QtArguments.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Qt's options that take a value, as the next word or after '='.
constexpr std::array<std::string_view, 15> kWithValue = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowicon",
    "qwindowtitle",
    "session",
    "display",
    "name",
    "style",
    "stylesheet",
    "visual",
    "qmljsdebugger",
};
// Qt's options that stand alone.
constexpr std::array<std::string_view, 5> kFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                    "sync"};

// N is deduced, so both tables of different lengths share this search. The match is exact and
// case-sensitive.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// Sorts the words in one pass, keeping their order within each list. The loop runs by index
// because an option can also consume the word after it.
SplitArguments SplitQtArguments(const std::vector<std::string>& args) {
    SplitArguments split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The "--" itself is copied too, so the program's own parser still sees where the switches
        // end.
        if (arg == "--") {
            split.program.insert(split.program.end(), args.begin() + std::ptrdiff_t(i), args.end());
            break;
        }
        // Plain words, a lone "-" and every two-dash option belong to the program.
        if (arg.size() < 2 || arg[0] != '-' || arg[1] == '-') {
            split.program.push_back(arg);
            continue;
        }
        const std::string_view word = std::string_view(arg).substr(1);
        // Without '=' this is npos and substr takes the whole word; "-style=fusion" gives the name
        // "style".
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        if (Contains(kWithValue, name)) {
            split.qt.push_back(arg);
            // The value follows unless given after '='; a missing one is Qt's to report.
            if (equals == std::string_view::npos && i + 1 < args.size())
                split.qt.push_back(args[++i]);
        } else if (equals == std::string_view::npos && Contains(kFlags, name)) {
            split.qt.push_back(arg);
        } else {
            // A flag given a value, such as "-sync=1", also ends here.
            split.program.push_back(arg);
        }
    }
    return split;
}

CQtArgv::CQtArgv(const char* program, const std::vector<std::string>& qt) {
    m_words.push_back(program ? program : "quenderly");
    m_words.insert(m_words.end(), qt.begin(), qt.end());
    // Pointers are taken only once m_words is complete: a later insertion could move the strings
    // and leave them dangling.
    for (std::string& word : m_words)
        m_pointers.push_back(word.data());
    m_argc = static_cast<int>(m_words.size());
    // argv ends in a null pointer that m_argc doesn't count: a program name and two Qt words give
    // 3 and four pointers.
    m_pointers.push_back(nullptr);
}
