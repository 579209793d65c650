// SPDX-License-Identifier: GPL-3.0-or-later
#include "paper/SystemPaper.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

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

JobPaper DefaultPaper(const JobPaper& localePaper) {
    if (std::optional<JobPaper> paper = SystemPaper())
        return *paper;
    return localePaper;
}
