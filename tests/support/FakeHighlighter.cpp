// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FakeHighlighter.h"

#include <array>

// The span views the vector stored in `lines`, so it stays usable only while this object lives and
// that entry is unchanged. A line without an entry, such as one in which `FakeRuns` found nothing,
// gives an empty span.
std::span<const SourceRun> FakeFileHighlight::LineRuns(int line) const {
    const auto it = lines.find(line);
    return it == lines.end() ? std::span<const SourceRun>() : std::span(it->second);
}

// An index past the end of `looks` gives a default look, so a run with an unknown look needs no
// check by the caller.
TextLook FakeFileHighlight::Look(std::uint8_t look) const {
    return look < looks.size() ? looks[look] : TextLook{};
}

namespace {

// UTF-16 units of the UTF-8 sequence led by byte b.
std::uint32_t Units(unsigned char b) {
    // Continuation bytes count 0, so adding this up over the bytes of a string counts each
    // character once. Lead bytes from 0xF0 start four-byte sequences, which need a surrogate pair
    // in UTF-16.
    return b >= 0xF0 ? 2 : (b & 0xC0) == 0x80 ? 0 : 1;
}

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

// Walks the line with two positions in step: `i` in bytes and `unit` in UTF-16 units. In `é "a"`
// the string starts at byte 3 but its run is at unit 2, because é takes two bytes and one unit.
std::vector<SourceRun> FakeRuns(std::string_view utf8) {
    static constexpr std::array<std::string_view, 4> kKeywords = {"if", "int", "while", "return"};
    std::vector<SourceRun> runs;
    std::uint32_t unit = 0;
    const auto unitsOf = [](std::string_view s) {
        std::uint32_t n = 0;
        for (const char c : s)
            n += Units(static_cast<unsigned char>(c));
        return n;
    };
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::string_view rest = utf8.substr(i);
        if (rest.starts_with("//")) {
            // The comment takes the rest of the line, so the scan can stop without advancing. A
            // "//" between quotes doesn't get here, since a string is consumed whole.
            runs.push_back(SourceRun{unit, unitsOf(rest), kFakeComment});
            break;
        }
        if (rest[0] == '"') {
            const std::size_t close = rest.find('"', 1);
            // A string that is not closed runs to the end of the line.
            const std::size_t n = close == std::string_view::npos ? rest.size() : close + 1;
            runs.push_back(SourceRun{unit, unitsOf(rest.substr(0, n)), kFakeString});
            unit += unitsOf(rest.substr(0, n));
            i += n;
            continue;
        }
        if (IsWordByte(rest[0]) && (i == 0 || !IsWordByte(utf8[i - 1]))) {
            std::size_t n = 0;
            while (n < rest.size() && IsWordByte(rest[n]))
                ++n;
            // The whole word is compared, so "integer" gets no keyword run. Word bytes are ASCII,
            // which lets the byte count `n` serve as the length in units.
            for (const std::string_view word : kKeywords)
                if (rest.substr(0, n) == word)
                    runs.push_back(SourceRun{unit, static_cast<std::uint32_t>(n), kFakeKeyword});
            unit += static_cast<std::uint32_t>(n);
            i += n;
            continue;
        }
        unit += Units(static_cast<unsigned char>(rest[0]));
        ++i;
    }
    return runs;
}

std::shared_ptr<const IFileHighlight> FakeHighlighter::Highlight(const HighlightSource& source,
                                                                 HighlightMode mode) {
    // Noted before any early return, so `modes` also lists requests that are off, failing or not
    // highlighted.
    modes.push_back(mode);
    if (mode == HighlightMode::Off)
        return nullptr;
    if (fail) {
        // The first failure's warning is kept; later ones do not replace its path.
        if (m_warning.empty())
            m_warning = "highlighting " + source.path + " failed; it prints plain";
        return nullptr;
    }
    if (source.language.empty() && !source.name.ends_with(".c"))
        return nullptr;
    auto file = std::make_shared<FakeFileHighlight>();
    file->language = source.language.empty() ? "C" : source.language;
    const std::uint32_t grey = mode == HighlightMode::Color ? 0x3F5F3F : 0x555555;
    // The order must match the `kFake` constants, which index this table; entry 0 is plain text.
    // Outside Color mode strings get colour 0 and comments a neutral grey.
    file->looks = {TextLook{}, TextLook{true, false, 0}, TextLook{false, true, grey},
                   TextLook{false, false, mode == HighlightMode::Color ? 0xBF0303U : 0U}};
    int line = 0;
    // Lines are numbered from 1, and the count advances for lines without runs too, so the keys
    // stay true line numbers. A missing or failing reader gives null and leaves `highlighted` as
    // it was.
    if (!source.read || !source.read([&](std::string_view text) {
            ++line;
            std::vector<SourceRun> runs = FakeRuns(text);
            if (!runs.empty())
                file->lines[line] = std::move(runs);
        }))
        return nullptr;
    ++highlighted;
    return file;
}
