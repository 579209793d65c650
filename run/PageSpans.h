// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// Job pages chosen in the print dialog or with --pages, from 1; empty means every page.
struct PageSpan {
    int from = 1;
    int to = 1;
    bool operator==(const PageSpan&) const = default;
};
using PageSpans = std::vector<PageSpan>;
