// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A paper as a job is laid out on it: portrait, in whole points, as Qt rounds the standard
// sizes, with the name it goes by ("A4", "Letter", or the system's own name for it).
struct JobPaper {
    std::string key;
    int widthPt = 0;
    int heightPt = 0;

    bool Valid() const { return widthPt > 0 && heightPt > 0; }
    bool operator==(const JobPaper&) const = default;

    static JobPaper A4() { return {"A4", 595, 842}; }
    static JobPaper Letter() { return {"Letter", 612, 792}; }
};
