// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/Contents.h"

#include <algorithm>
#include <cstddef>

#include "resources/StringTable.h"

namespace {

constexpr int kGap = 2;
// Below this many characters left for names, they begin on a row of their own.
constexpr int kLeastNameWidth = 12;

// Code points of UTF-8 text: the columns it takes in a monospaced row, but for wide ones.
int Length(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The byte offset after `count` code points of text (its size when it holds fewer).
std::size_t Advance(const std::string& text, std::size_t from, int count) {
    std::size_t at = from;
    while (at < text.size() && count > 0) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
        --count;
    }
    return at;
}

std::string Spaces(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

std::string Right(const std::string& text, int width) {
    return Spaces(width - Length(text)) + text;
}

std::string Left(const std::string& text, int width) {
    return text + Spaces(width - Length(text));
}

// Appends text after `lead` (the first row's columns) and, where it does not fit in
// `width` characters after `indent`, on further rows at the same indent.
void AddWrapped(std::string& out, const std::string& lead, int indent, const std::string& text,
                int width) {
    const int room = std::max(width - indent, 1);
    std::size_t at = 0;
    bool first = true;
    do {
        const std::size_t end = Advance(text, at, room);
        out += first ? lead : Spaces(indent);
        out += text.substr(at, end - at);
        out += '\n';
        at = end;
        first = false;
    } while (at < text.size());
}

int Digits(int value) {
    return static_cast<int>(std::to_string(value).size());
}

} // namespace

std::string ContentsDate(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    char text[128];
    const std::size_t n = std::strftime(text, sizeof text, "%x", &tm);
    return std::string(text, n);
}

std::string ContentsText(const std::vector<ContentsEntry>& entries, int width, bool title) {
    const std::string none = "-";
    const std::string sheetWord = LoadResString(IDS_CONTENTS_SHEET);
    const std::string pagesWord = LoadResString(IDS_CONTENTS_PAGES);
    const std::string dateWord = LoadResString(IDS_CONTENTS_MODIFIED);
    int sheetWidth = Length(sheetWord);
    int pagesWidth = Length(pagesWord);
    int dateWidth = Length(dateWord);
    std::vector<std::string> dates;
    dates.reserve(entries.size());
    for (const ContentsEntry& e : entries) {
        sheetWidth = std::max(sheetWidth, Digits(e.firstSheet));
        pagesWidth = std::max(pagesWidth, Digits(e.pages));
        dates.push_back(e.modified ? ContentsDate(*e.modified) : none);
        dateWidth = std::max(dateWidth, Length(dates.back()));
    }
    int indent = sheetWidth + pagesWidth + dateWidth + 3 * kGap;
    // On a narrow page the names begin on a row of their own, a little indented.
    const bool ownRow = width - indent < kLeastNameWidth;
    if (ownRow)
        indent = kGap;

    std::string out = title ? LoadResString(IDS_CONTENTS) + "\n\n" : std::string();
    const std::string gap = Spaces(kGap);
    const auto figures = [&](const std::string& sheet, const std::string& pages,
                             const std::string& date, bool headings) {
        return (headings ? Left(sheet, sheetWidth) : Right(sheet, sheetWidth)) + gap +
               (headings ? Left(pages, pagesWidth) : Right(pages, pagesWidth)) + gap +
               Left(date, dateWidth) + gap;
    };
    const std::string fileWord = LoadResString(IDS_CONTENTS_FILE);
    const std::string headings = figures(sheetWord, pagesWord, dateWord, true);
    if (ownRow) {
        out += headings + "\n";
        AddWrapped(out, Spaces(indent), indent, fileWord, width);
    } else {
        AddWrapped(out, headings, indent, fileWord, width);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ContentsEntry& e = entries[i];
        const std::string sheet = e.firstSheet > 0 ? std::to_string(e.firstSheet) : none;
        const std::string pages = e.opened ? std::to_string(e.pages) : none;
        std::string lead = figures(sheet, pages, dates[i], false);
        if (ownRow) {
            out += lead + "\n";
            lead = Spaces(indent);
        }
        AddWrapped(out, lead, indent, e.name, width);
        if (!e.folder.empty())
            AddWrapped(out, Spaces(indent), indent, e.folder, width);
        if (!e.opened)
            AddWrapped(out, Spaces(indent), indent, LoadResString(IDS_CONTENTS_NOT_OPENED), width);
    }
    return out;
}
