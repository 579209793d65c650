// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Clusters.h"

#include <algorithm>
#include <utf8proc.h>

namespace {

// Splits a line into grapheme clusters and gives each a width of 1 or 2 columns. MapClusters lets
// utf8proc find the breaks and measures each finished cluster with ClusterWidth, which CharColumns
// also uses for a lone code point, so the two agree on widths. IsSimpleText lets a caller skip the
// map.
bool IsRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

bool IsPictographic(char32_t c) {
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->boundclass ==
           UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
}

int ClusterWidth(std::u32string_view cluster) {
    const char32_t base = cluster.front();
    // Every spacing character of the cluster takes its columns, not only the base: Thai and
    // Lao SARA AM follow their consonant in a cluster but stand in a cell of their own.
    int width = 0;
    for (const char32_t c : cluster)
        width += std::max(utf8proc_charwidth(static_cast<utf8proc_int32_t>(c)), 0);
    width = std::min(width, 2);
    // A flag (two regional indicators) and a pictograph asking for emoji presentation
    // show as one wide glyph.
    const bool flag =
        cluster.size() >= 2 && IsRegionalIndicator(base) && IsRegionalIndicator(cluster[1]);
    const bool emoji = cluster.find(U'\uFE0F') != std::u32string_view::npos && IsPictographic(base);
    if (flag || emoji)
        width = 2;
    // A lone mark, joiner or control is printed as a character of its own.
    return std::max(width, 1);
}

} // namespace

bool IsSimpleText(std::u32string_view line) {
    for (const char32_t c : line)
        if (c >= 0x300)
            return false;
    return true;
}

void MapClusters(std::u32string_view line, ClusterMap& map) {
    const std::size_t n = line.size();
    map.length.assign(n, 0);
    map.width.assign(n, 0);
    std::size_t start = 0;
    utf8proc_int32_t state = 0;
    // Running i up to n closes the last cluster. The i == n test comes first and keeps line[i] in
    // range; an empty line never enters the loop.
    for (std::size_t i = 1; i <= n; ++i) {
        const bool end =
            i == n || i - start >= kMaxClusterLength ||
            utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(line[i - 1]),
                                             static_cast<utf8proc_int32_t>(line[i]), &state);
        if (!end)
            continue;
        map.length[start] = static_cast<std::uint8_t>(i - start);
        map.width[start] = static_cast<std::uint8_t>(ClusterWidth(line.substr(start, i - start)));
        start = i;
        // The break state belongs to one cluster, so it starts afresh even after a cut made by the
        // length limit.
        state = 0;
    }
}

int CharColumns(char32_t c) {
    const char32_t one[] = {c};
    return ClusterWidth(std::u32string_view(one, 1));
}
