// SPDX-License-Identifier: GPL-3.0-or-later
#include "paper/SystemPaper.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <langinfo.h>
#include <locale.h>
#include <paper.h>

namespace {

// The paper name the user or the system chose: $PAPERSIZE, else the first word of the file
// $PAPERCONF or /etc/papersize names (lines starting with '#' are comments). Empty when
// neither says anything; libpaper would then answer with a built-in default that knows
// nothing of the user's locale.
std::string ChosenName() {
    if (const char* size = std::getenv("PAPERSIZE"); size && *size)
        return size;
    const char* conf = std::getenv("PAPERCONF");
    std::ifstream file(conf && *conf ? conf : "/etc/papersize");
    std::string word;
    while (file >> word) {
        if (word.front() != '#')
            return word;
        std::getline(file, word);
    }
    return {};
}

} // namespace

std::optional<JobPaper> SystemPaper() {
    const std::string name = ChosenName();
    if (name.empty())
        return std::nullopt;
    return NamedPaper(name);
}

std::optional<JobPaper> NamedPaper(const std::string& name) {
    if (name.empty())
        return std::nullopt;
    paperinit();
    std::optional<JobPaper> result;
    if (const struct paper* info = paperinfo(name.c_str())) {
        // Whole points, as Qt rounds its standard sizes (A4 595 x 842).
        result = JobPaper{name, static_cast<int>(std::lround(paperpswidth(info))),
                          static_cast<int>(std::lround(paperpsheight(info)))};
    }
    paperdone();
    return result;
}

JobPaper LocalePaper(const char* locale) {
    // A locale of its own, so the program's global locale plays no part.
    const locale_t paper = newlocale(LC_PAPER_MASK, locale, static_cast<locale_t>(nullptr));
    if (paper == static_cast<locale_t>(nullptr))
        return JobPaper::A4();
    // glibc answers these two with a 32-bit number in place of a string; the rest of the
    // pointer's bytes are not part of it.
    auto number = [paper](nl_item item) {
        return static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(nl_langinfo_l(item, paper)));
    };
    const std::uint32_t widthMm = number(_NL_PAPER_WIDTH);
    const std::uint32_t heightMm = number(_NL_PAPER_HEIGHT);
    freelocale(paper);
    return widthMm == 216 && heightMm == 279 ? JobPaper::Letter() : JobPaper::A4();
}

JobPaper DefaultPaper() {
    if (std::optional<JobPaper> paper = SystemPaper())
        return *paper;
    return LocalePaper();
}
