// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of plain bytes take a shortcut through reading and counting: the reader finds their
// ends and control bytes by a bit map of the buffer and lists a line's indent of tabs at
// once, and counting steps over that indent. These compare the shortcut with the decoded
// reading and the full layout that every other line takes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/TextReader.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Lines that probe each edge of the shortcut, for rows of 20 or 33 characters.
std::string TrickyText() {
    std::string text;
    const auto add = [&](const std::string& line) { text += line; };
    add("\t\tindented words that run past the end of the row and wrap\n");
    add("\t\t\tthree tabs, then words that wrap around\n");
    add("\t\t\t\tfour\n");
    add("a\tb\tc\td\te\tf\tg\th\n");                            // tabs after text
    add(std::string(17, '\t') + "more tabs than are listed\n"); // a deep indent
    add("\t\t\t\t\tx\n");                                       // an indent past the row
    add(std::string(19, 'a') + "\xC3\xA9" + " at the edge\n");  // UTF-8 in the last column
    add(std::string(32, 'b') + "\xE6\xBC\xA2" + "wide\n");      // a wide character there
    add("windows line\r\n");
    add("a lone\rcarriage return\n");
    add("form\ffeed and\f\fmore\n");
    add("\fa form feed first\n");
    add(std::string("nul\0inside", 10) + "\n");
    add("\x1B[1mescape\x1B[0m\n");
    add(std::string(20, 'c') + "\n"); // exactly a row of 20
    add(std::string(33, 'd') + "\n"); // exactly a row of 33
    add(std::string(21, 'e') + "\n");
    add(std::string(19, 'f') + " g\n");          // a space in the last column
    add("\t" + std::string(11, 'h') + "\tij\n"); // a tab that ends at the row's end
    add("\n");
    add("\t\n");
    std::string words;
    while (words.size() < 2100)
        words += "word ";
    add(words + "\n"); // pieces of 998 characters
    add(std::string(1500, 'k') + "\n");
    add("\t" + std::string(996, 'l') + "\n"); // the line feed after a full piece
    // Indents whose text ends about the row's end, for each tab spacing and row width.
    for (int tabs = 1; tabs <= 3; ++tabs)
        for (const int length : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22})
            add(std::string(static_cast<std::size_t>(tabs), '\t') +
                std::string(static_cast<std::size_t>(length), 'm') + "\n");
    add("last line without a line feed\tend");
    return text;
}

// The text as UTF-16LE with a byte-order mark: the reader decodes every line of it.
std::string Utf16(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    const auto unit = [&](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

using Record = std::tuple<int, int, int, int, int, int, int, bool>;

Record Fields(const PageRecord& r) {
    return {r.firstLine,        r.lastLine,        r.firstLineSkip, r.lastLineEnd,
            r.firstLineCounter, r.firstLineDigits, r.digits,        r.firstLineContinues};
}

// Reads both readers to their ends and compares each line.
void ExpectSameLines(CTextReader& plain, CTextReader& decoded, std::size_t buffer) {
    SourceLine line;
    std::u32string expected;
    int asciiLines = 0;
    int listedIndents = 0;
    for (int n = 0;; ++n) {
        const bool more = plain.ReadLine(line, 998);
        ASSERT_EQ(more, decoded.ReadLine(expected, 998)) << buffer << " line " << n;
        if (!more)
            break;
        ASSERT_EQ(plain.Tell(), decoded.Tell()) << buffer << " line " << n;
        if (!line.ascii) {
            EXPECT_EQ(line.text, expected) << buffer << " line " << n;
            continue;
        }
        ++asciiLines;
        ASSERT_EQ(std::u32string(line.bytes.begin(), line.bytes.end()), expected)
            << buffer << " line " << n;
        std::vector<std::uint16_t> controls;
        std::size_t end = 0;
        for (std::size_t i = 0; i < line.bytes.size(); ++i) {
            if (static_cast<unsigned char>(line.bytes[i]) < 0x20 &&
                !(line.bytes[i] == '\n' && i + 1 == line.bytes.size())) {
                controls.push_back(static_cast<std::uint16_t>(i));
                end = i + 1;
            }
        }
        EXPECT_EQ(line.controls.end, end) << buffer << " line " << n;
        if (controls.size() > LineControls::kListed) {
            EXPECT_EQ(line.controls.count, LineControls::kUnlisted) << buffer << " line " << n;
            continue;
        }
        ASSERT_EQ(line.controls.count, controls.size()) << buffer << " line " << n;
        EXPECT_EQ(std::vector<std::uint16_t>(line.controls.at, line.controls.at + controls.size()),
                  controls)
            << buffer << " line " << n;
        std::size_t indent = 0;
        while (indent < controls.size() && line.bytes[indent] == '\t')
            ++indent;
        EXPECT_EQ(line.controls.leadingTabs, indent) << buffer << " line " << n;
        listedIndents += indent > 0;
    }
    EXPECT_GT(asciiLines, 1000);
    EXPECT_GT(listedIndents, 100);
}

class PlainLines : public EngineTest {
protected:
    // Every page's record (but its byte offset) and drawn rows.
    struct Paginated {
        std::vector<Record> records;
        std::vector<std::vector<DrawnRow>> pages;
    };
    Paginated Paginate(const std::string& name, const std::string& bytes, const EngineSettings& s) {
        Paginated result;
        EXPECT_TRUE(Prepare(Write(name, bytes), s));
        for (const PageRecord& record : file->GetPages())
            result.records.push_back(Fields(record));
        for (int page = 1; page <= Pages(); ++page) {
            result.pages.push_back(Draw(page));
            EXPECT_TRUE(lastDraw) << name << " page " << page;
        }
        return result;
    }
};

TEST_F(PlainLines, PaginateAsTheirDecodedText) {
    const std::string text = TrickyText();
    const std::string decoded = Utf16(text);
    int combinations = 0;
    for (const int chars : {20, 33})
        for (const int wrap : {WRAP_TRUNCATE, WRAP_CHARACTERS, WRAP_WORDS})
            for (const int rowNumbers : {0, 1})
                for (const int numbers : {NUMBERS_ROWS, NUMBERS_LINES})
                    for (const int formFeed : {FORMFEED_SHOW, FORMFEED_BREAK})
                        for (const int tab : {8, 3}) {
                            EngineSettings s;
                            s.chars = chars;
                            s.lines = 7;
                            s.wrap = wrap;
                            s.rowNumbers = rowNumbers;
                            s.numbers = numbers;
                            s.formFeed = formFeed;
                            s.tab = tab;
                            const Paginated plain = Paginate("plain.txt", text, s);
                            const Paginated wide = Paginate("decoded.txt", decoded, s);
                            const std::string where =
                                "chars " + std::to_string(chars) + " wrap " + std::to_string(wrap) +
                                " numbers " + std::to_string(rowNumbers) + "/" +
                                std::to_string(numbers) + " form feed " + std::to_string(formFeed) +
                                " tab " + std::to_string(tab);
                            ASSERT_GE(plain.records.size(), 4u) << where;
                            EXPECT_EQ(plain.records, wide.records) << where;
                            EXPECT_EQ(plain.pages, wide.pages) << where;
                            ++combinations;
                        }
    EXPECT_EQ(combinations, 96);
}

// The reader's lines, read through a buffer small enough to be refilled at many places
// inside lines and through one that holds most of the file (its bit map made a stretch at a
// time), against reading the same file always decoded, and their listed control bytes
// against a plain look at each byte.
TEST_F(PlainLines, ReaderFindsWhatAByteByByteReadingFinds) {
    std::string text;
    for (int i = 0; text.size() < (std::size_t{1} << 18); ++i)
        text += TrickyText().substr(static_cast<std::size_t>(i % 7)) + "\n";
    const std::string path = Write("reader.txt", text);
    for (const std::size_t buffer : {std::size_t{1} << 14, std::size_t{1} << 18}) {
        CTextReader plain(buffer);
        CTextReader decoded(std::size_t{1} << 14);
        ASSERT_TRUE(plain.OpenForOnePass(path));
        ASSERT_TRUE(decoded.Open(path, plain.GetDecoding()));
        ASSERT_TRUE(plain.IsUtf8());
        ExpectSameLines(plain, decoded, buffer);
    }
}

} // namespace
