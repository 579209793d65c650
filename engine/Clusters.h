// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Grapheme clusters of a line and the columns each takes, from the Unicode tables
// (utf8proc): a cluster is never split across rows.
struct ClusterMap {
    // At the first code point of each cluster: its length in code points and its width in
    // columns (1 or 2); 0 at the code points inside a cluster.
    std::vector<std::uint8_t> length;
    std::vector<std::uint8_t> width;
};

// A cluster holds at most this many code points; longer runs of marks go on in clusters
// of their own, so a hostile line cannot make one cluster overflow a row.
constexpr int kMaxClusterLength = 32;

// True when every code point of the line is its own cluster one column wide (nothing
// below U+0300 combines or is wide), so no map is needed.
bool IsSimpleText(std::u32string_view line);

void MapClusters(std::u32string_view line, ClusterMap& map);

// Columns of one code point standing alone: 2 for East Asian wide, fullwidth and emoji
// presentation characters, else 1 (marks, joiners and controls stand alone as 1).
int CharColumns(char32_t c);
