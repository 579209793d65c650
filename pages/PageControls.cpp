// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PageControls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <limits>
#include <string>

#include "settings/QuenderlyDoc.h"

// Turns control numbers into object names, which can repeat between pages (1050 occurs on two),
// reads integers leniently from box text, and formats margins with the local decimal separator.
QString ControlName(int id) {
    return QString::number(id);
}

int LeadingInt(const QString& text) {
    const std::string s = text.toStdString();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    // A lone sign or "+-3" ends here as 0.
    if (i == s.size() || !std::isdigit(static_cast<unsigned char>(s[i])))
        return 0;
    long long value = 0;
    const char* first = s.data() + i;
    const auto result = std::from_chars(first, s.data() + s.size(), value);
    // from_chars leaves value unchanged on overflow, so the sign alone picks the limit.
    if (result.ec == std::errc::result_out_of_range)
        return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    if (negative)
        value = -value;
    // 3000000000 fits long long and is cut to 2147483647 here.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

QString MarginDisplayText(double mm) {
    QString text = QString::fromStdString(FormatMargin(mm));
    const char* point = std::localeconv()->decimal_point;
    // With a comma locale "12.5mm" becomes "12,5mm".
    if (point != nullptr && point[0] != '\0' && QString::fromLocal8Bit(point) != ".")
        text.replace(QLatin1Char('.'), QString::fromLocal8Bit(point));
    return text;
}
