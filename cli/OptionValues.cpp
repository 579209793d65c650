// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OptionValues.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "settings/Options.h"

namespace {

// Splits at commas; an empty part makes the whole list malformed.
std::optional<std::vector<std::string_view>> SplitList(std::string_view text) {
    // An empty text, a leading or trailing comma and two commas in a row all give an empty part,
    // so each of them fails here and callers never see an empty element.
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t comma = text.find(',', pos);
        // After the last comma, comma is npos and the length is a huge number, which substr cuts
        // to what is left. pos is at most text.size(), so substr cannot throw; in "1," the second
        // round starts at the end and finds an empty part.
        const std::string_view part = text.substr(pos, comma - pos);
        if (part.empty())
            return std::nullopt;
        parts.push_back(part);
        if (comma == std::string_view::npos)
            return parts;
        pos = comma + 1;
    }
}

// A single page without a sign. kLastPage itself is refused because it marks an open end in
// PageRange. text.front() is reached only after ParseInteger succeeded, so text is not empty
// there.
std::optional<int> ParsePage(std::string_view text) {
    const std::optional<long long> page = ParseInteger(text);
    if (!page || *page < 1 || *page >= kLastPage || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    return int(*page);
}

} // namespace

// from_chars takes a minus but no plus, so one plus is removed first; "+-5" must then be refused
// here, since the rest would read as -5. A lone "+", trailing characters as in "12x" and numbers
// too large for long long all end as nullopt.
std::optional<long long> ParseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
    // from_chars would take exponents, "inf" and "nan"; only digits and one point count.
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // A lone "." passes the character loop but holds no number. As signs are refused there too, a
    // returned value is never negative.
    if (!digits)
        return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Ranges keep the order they were given in and are neither sorted nor merged. "1-3,5,7-" becomes
// {1,3}, {5,5} and {7,kLastPage}. One bad part discards the whole list.
std::optional<std::vector<PageRange>> ParsePageList(std::string_view text) {
    const auto parts = SplitList(text);
    if (!parts)
        return std::nullopt;
    std::vector<PageRange> ranges;
    for (const std::string_view part : *parts) {
        const std::size_t dash = part.find('-');
        // Without a dash, substr takes the whole part. "-5" leaves nothing before the dash and
        // fails; "1-2-3" fails below, because "2-3" is not a page.
        const std::optional<int> from = ParsePage(part.substr(0, dash));
        if (!from)
            return std::nullopt;
        PageRange range{*from, *from};
        if (dash != std::string_view::npos) {
            const std::string_view last = part.substr(dash + 1);
            if (last.empty()) {
                range.to = kLastPage;
            } else {
                const std::optional<int> to = ParsePage(last);
                if (!to || *to < *from)
                    return std::nullopt;
                range.to = *to;
            }
        }
        ranges.push_back(range);
    }
    return ranges;
}

// "none" counts only as the whole text: in a list, as in "none,page", it is an unknown field.
// Names are matched case-sensitively, and naming a field twice sets the same bit again without
// harm.
std::optional<int> ParseBandFields(std::string_view text) {
    if (text == "none")
        return 0;
    static constexpr std::pair<std::string_view, int> kFields[] = {
        {"name", HF_FILENAME},
        {"folder", HF_FULL_PATH},
        {"page", HF_PAGE_NUMBER},
        {"pages", HF_PAGES_TOTAL},
        {"modified-date", HF_DATE_MODIFIED},
        {"modified-time", HF_TIME_MODIFIED},
        {"printed-date", HF_DATE_PRINTED},
        {"printed-time", HF_TIME_PRINTED},
        {"gray", HF_GRAY_BACKGROUND},
    };
    const auto parts = SplitList(text);
    if (!parts)
        return std::nullopt;
    int bits = 0;
    for (const std::string_view part : *parts) {
        bool known = false;
        for (const auto& [name, bit] : kFields) {
            if (part == name) {
                bits |= bit;
                known = true;
            }
        }
        if (!known)
            return std::nullopt;
    }
    return bits;
}
