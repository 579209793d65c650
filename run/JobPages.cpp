// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/JobPages.h"

#include <algorithm>

// Turns page ranges into the list of pages to print, keeping span order and repeats: 2-3 and 3-9
// with maxPage 4 give 2, 3, 3, 4.
std::vector<int> JobPageSequence(const PageSpans& spans, int maxPage) {
    std::vector<int> pages;
    if (maxPage < 1)
        return pages;
    const PageSpans all{PageSpan{1, maxPage}};
    for (const PageSpan& span : spans.empty() ? all : spans) {
        const int from = std::max(span.from, 1);
        const int to = std::min(span.to, maxPage);
        for (int page = from; page <= to; ++page)
            pages.push_back(page);
    }
    return pages;
}
