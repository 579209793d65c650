// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Text.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "interfaces/Escaped.h"

namespace {

// Keeps one translator for the whole process and fills numbered placeholders. Translate reads the
// pointer on each call, so installing a translator affects later calls only. Arg first collects
// the placeholder numbers, then copies the text and substitutes by rank.
std::atomic<TextTranslator> g_translator{nullptr};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The placeholder at text[at] ('%' and one or two digits, not %0): its number and length.
int PlaceholderAt(std::string_view text, std::size_t at, std::size_t& length) {
    if (text[at] != '%' || at + 1 >= text.size() || !IsDigit(text[at + 1]))
        return 0;
    int number = text[at + 1] - '0';
    length = 2;
    // A second digit is always taken: "%12" is placeholder 12, not %1 followed by "2".
    if (at + 2 < text.size() && IsDigit(text[at + 2])) {
        number = number * 10 + (text[at + 2] - '0');
        length = 3;
    }
    return number;
}

} // namespace

void SetTextTranslator(TextTranslator translator) {
    g_translator = translator;
}

std::string Translate(const char* context, const char* source) {
    // Loaded once, so the null test and the call use the same pointer.
    const TextTranslator translator = g_translator.load();
    return translator ? translator(context, source) : std::string(source);
}

std::string Arg(std::string_view text, std::initializer_list<std::string_view> args) {
    std::vector<int> numbers;
    for (std::size_t i = 0, length = 0; i < text.size(); ++i) {
        if (const int number = PlaceholderAt(text, i, length); number > 0)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    // Without duplicates, a repeated placeholder gets the same argument each time and uses up only
    // one.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        const int number = PlaceholderAt(text, i, length);
        // For "%2 of %5" the ranks are 0 and 1, so %2 takes the first argument and %5 the second.
        const auto rank = std::find(numbers.begin(), numbers.end(), number) - numbers.begin();
        if (number > 0 && static_cast<std::size_t>(rank) < args.size()) {
            // Inserted text goes straight to out and is not scanned again, so a "%1" inside a file
            // name stays literal.
            out += Escaped(*(args.begin() + rank));
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}
