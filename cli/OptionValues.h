// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "settings/PageMetrics.h"

// Values of command-line options, read strictly: the whole text must be the value.

inline constexpr int kMaxGrid = 999;      // rows or columns of virtual pages per sheet
inline constexpr int kMaxPoints = 999;    // font size
inline constexpr int kMaxMargin = 1000;   // millimetres
inline constexpr int kMaxTab = kRowLimit; // a row never holds more characters
inline constexpr int kMaxCopies = 9999;
inline constexpr int kMaxThreads = 1024;

// A decimal integer with an optional sign, nothing around it.
std::optional<long long> ParseInteger(std::string_view text);
// A decimal number with a '.' decimal point ("12", "12.5", ".5"), nothing around it.
std::optional<double> ParseDecimal(std::string_view text);

// Job pages as the print dialog counts them, from 1: "1-3,5,7-" (an open end runs to the
// last page). Empty on a malformed list, a page below 1 or a span that runs backwards.
struct PageRange {
    int from = 1;
    int to = 1; // kLastPage for an open end
    bool operator==(const PageRange&) const = default;
};
inline constexpr int kLastPage = 0x7FFFFFFF;
std::optional<std::vector<PageRange>> ParsePageList(std::string_view text);

// Header or footer fields: "name,folder,page,pages,modified-date,modified-time,
// printed-date,printed-time,gray" in any order, or "none"; the option bits.
std::optional<int> ParseBandFields(std::string_view text);
inline constexpr const char* kBandFieldNames =
    "none, or a comma-separated list of name, folder, page, pages, modified-date, "
    "modified-time, printed-date, printed-time, gray";
