// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/NearestOption.h"

#include <algorithm>
#include <vector>

#include "cli/OptionTable.h"

namespace {

// Edits from a to b: insertions, deletions, substitutions and swaps of neighbours.
std::size_t Distance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

} // namespace

std::string_view NearestLongOption(std::string_view word) {
    // "--" and a letter or two say too little to point at one option.
    constexpr std::size_t kShortestPrefix = 5;
    std::string_view begun;
    int begins = 0;
    std::string_view nearest;
    std::size_t best = std::string_view::npos;
    bool tied = false;
    for (const OptionRow& row : OptionTable()) {
        const std::string_view name = row.longName;
        if (name.empty() || row.group == OptionGroup::Hidden)
            continue;
        if (word.size() >= kShortestPrefix && name.starts_with(word)) {
            begun = name;
            ++begins;
        }
        const std::size_t distance = Distance(word, name);
        if (distance < best) {
            best = distance;
            nearest = name;
            tied = false;
        } else if (distance == best) {
            tied = true;
        }
    }
    if (begins == 1)
        return begun;
    // A slip is about one edit in three letters of the name, at least one and at most three.
    const std::size_t letters = word.size() > 2 ? word.size() - 2 : 0;
    const std::size_t allowed = std::clamp<std::size_t>(letters / 3, 1, 3);
    return !tied && best <= allowed ? nearest : std::string_view();
}
