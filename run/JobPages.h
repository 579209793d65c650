// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "run/PageSpans.h"

// The job pages to print, in order: every page 1..maxPage when spans is empty, otherwise
// each span clipped to 1..maxPage. Which sheet a job page shows (odd, even, reverse) is
// the planner's business, so "pages 2 to 3" of a reversed five-sheet job are sheets 4, 3.
std::vector<int> JobPageSequence(const PageSpans& spans, int maxPage);
