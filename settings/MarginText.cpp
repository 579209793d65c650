// SPDX-License-Identifier: GPL-3.0-or-later
#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string_view>

#include "settings/QuenderlyDoc.h"

// The settings file must read the same in every locale, so the text is always written with
// '.', independent of LC_NUMERIC (to_chars formats as printf does in the "C" locale).
std::string FormatMargin(double mm) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, mm, std::chars_format::general, 6);
    std::string text(buffer, result.ptr);
    text += "mm";
    return text;
}

namespace {

std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// Length of a decimal separator at position i: '.' always, or the locale's own.
std::size_t SeparatorAt(std::string_view s, std::size_t i, std::string_view localeSep) {
    if (i < s.size() && s[i] == '.')
        return 1;
    if (!localeSep.empty() && s.substr(i, localeSep.size()) == localeSep)
        return localeSep.size();
    return 0;
}

double ParseCDouble(const std::string& number) {
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    return strtod_l(number.c_str(), nullptr, cLocale);
}

std::string_view LocaleSeparator() {
    const char* dp = std::localeconv()->decimal_point;
    return dp != nullptr ? std::string_view(dp) : std::string_view();
}

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// Optional sign, digits and fraction from i, copied into number in C notation; i moves past
// them. False when there is no digit at all.
bool ScanMantissa(std::string_view s, std::size_t& i, std::string& number) {
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    std::size_t end = SkipDigits(s, i);
    bool haveDigits = end > i;
    number.append(s.substr(i, end - i));
    i = end;
    if (const std::size_t sep = SeparatorAt(s, i, LocaleSeparator()); sep > 0) {
        end = SkipDigits(s, i + sep);
        haveDigits = haveDigits || end > i + sep;
        number += '.';
        number.append(s.substr(i + sep, end - i - sep));
        i = end;
    }
    return haveDigits;
}

} // namespace

// The longest leading decimal number: white space, optional sign, digits, optional
// fraction, optional exponent. Hand-written files and files from other locales may use
// the locale's separator, so it is accepted beside '.'.
double ParseMargin(const std::string& text) {
    const std::string_view s(text);
    std::size_t i = SkipBlanks(s, 0);
    std::string number;
    if (!ScanMantissa(s, i, number))
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const std::size_t end = SkipDigits(s, j);
        if (end > j)
            number.append(s.substr(i, end - i));
    }
    return ParseCDouble(number);
}

std::optional<double> ParseTypedLength(const std::string& text) {
    const std::string_view s(text);
    std::size_t i = SkipBlanks(s, 0);
    std::string number;
    if (!ScanMantissa(s, i, number))
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const std::size_t end = SkipDigits(s, j);
        if (end == j)
            return std::nullopt;
        number.append(s.substr(i, end - i));
        i = end;
    }
    i = SkipBlanks(s, i);
    std::string unit;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])))
        unit += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++])));
    i = SkipBlanks(s, i);
    if (i != s.size())
        return std::nullopt;
    double factor = 0;
    if (unit.empty() || unit == "mm")
        factor = 1;
    else if (unit == "cm")
        factor = 10;
    else if (unit == "in")
        factor = 25.4;
    else
        return std::nullopt;
    return ParseCDouble(number) * factor;
}
