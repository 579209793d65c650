// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemPaper.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <paper.h>

#include <QSizeF>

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

std::optional<QPageSize> SystemPaper() {
    const std::string name = ChosenName();
    if (name.empty())
        return std::nullopt;
    paperinit();
    std::optional<QPageSize> result;
    if (const struct paper* info = paperinfo(name.c_str())) {
        const QSizeF points(paperpswidth(info), paperpsheight(info));
        // A known size keeps its name ("A4", "Letter"); others stay custom.
        result = QPageSize(points, QPageSize::Point, QString::fromLocal8Bit(name.c_str()),
                           QPageSize::FuzzyMatch);
    }
    paperdone();
    return result;
}

QPageSize DefaultPaper(QPageSize::PageSizeId localePaper) {
    if (std::optional<QPageSize> paper = SystemPaper())
        return *paper;
    return QPageSize(localePaper);
}
