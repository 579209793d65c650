// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/ShownText.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "resources/StringTable.h"
#include "text/Text.h"

namespace {

constexpr const char* kContext = "StringTable";

// A template's text between its placeholders %1 to %9, and each placeholder's number.
struct Template {
    std::vector<std::string_view> literals; // one more than numbers
    std::vector<int> numbers;
};

Template Split(std::string_view source) {
    Template t;
    std::size_t from = 0;
    for (std::size_t i = 0; i + 1 < source.size(); ++i) {
        if (source[i] == '%' && source[i + 1] >= '1' && source[i + 1] <= '9') {
            t.literals.push_back(source.substr(from, i - from));
            t.numbers.push_back(source[i + 1] - '0');
            from = i + 2;
            ++i;
        }
    }
    t.literals.push_back(source.substr(from));
    return t;
}

// "Cannot open file %1" comes back as "Cannot open file /x/y: reason", and "highlighting
// %1 failed (...)" with a file name inside: the template's text around its placeholders
// identifies it, what stands in their places is kept as it is. A template must begin with
// text, and two placeholders need text between them.
std::string FromTemplate(std::string_view text) {
    for (const StringEntry& entry : CoreStrings()) {
        const Template t = Split(entry.text);
        if (t.numbers.empty() || t.literals.front().empty() ||
            std::any_of(t.literals.begin() + 1, t.literals.end() - 1,
                        [](std::string_view literal) { return literal.empty(); }) ||
            !text.starts_with(t.literals.front()) || !text.ends_with(t.literals.back()) ||
            text.size() < t.literals.front().size() + t.literals.back().size())
            continue;
        std::string_view rest = text.substr(t.literals.front().size());
        rest.remove_suffix(t.literals.back().size());
        std::vector<std::pair<int, std::string_view>> args;
        bool found = true;
        for (std::size_t k = 0; k < t.numbers.size() && found; ++k) {
            const bool last = k + 1 == t.numbers.size();
            const std::size_t end = last ? rest.size() : rest.find(t.literals[k + 1]);
            found = end != std::string_view::npos;
            if (!found)
                break;
            args.emplace_back(t.numbers[k], rest.substr(0, end));
            if (!last)
                rest.remove_prefix(end + t.literals[k + 1].size());
        }
        if (!found)
            continue;
        // Arg fills the lowest-numbered placeholder first.
        std::sort(args.begin(), args.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string_view> values;
        values.reserve(args.size());
        for (const auto& arg : args)
            values.push_back(arg.second);
        std::string translated = Translate(kContext, entry.text);
        switch (values.size()) {
        case 1:
            return Arg(translated, {values[0]});
        case 2:
            return Arg(translated, {values[0], values[1]});
        default:
            continue;
        }
    }
    return std::string(text);
}

} // namespace

std::string ShownText(std::string_view english) {
    const std::string source(english);
    const std::string translated = Translate(kContext, source.c_str());
    return translated != source ? translated : FromTemplate(english);
}

std::string CoreText(int id) {
    return Translate(kContext, LoadResString(id).c_str());
}

void TranslateEngineWords() {
    for (const int id :
         {IDS_PAGE, IDS_OF, IDS_PRINTED, IDS_MODIFIED, IDS_CONTENTS, IDS_CONTENTS_SHEET,
          IDS_CONTENTS_PAGES, IDS_CONTENTS_MODIFIED, IDS_CONTENTS_FILE, IDS_CONTENTS_NOT_OPENED})
        SetLocalText(id, CoreText(id));
}
