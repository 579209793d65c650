// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/EngineFixture.h"

#include <clocale>

#include "engine/Charset.h"
#include "engine/Clusters.h"
#include "engine/TextReader.h"

namespace {

TEST(Utf8Validator, AcceptsWellFormedTextSplitAnywhere) {
    const struct {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"plain ascii text, long enough for the fast path", true},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE6\xBC\xA2", true},
        {"\xC3", false},             // cut off at the end
        {"\xC0\x80", false},         // overlong NUL
        {"\xE0\x80\xAF", false},     // overlong slash
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"abc\xE9 caf\xE9", false},  // Windows-1252
        {"\x80", false},             // lone continuation byte
        {"\xF0\x9F\x98", false},     // four-byte form missing its end
    };
    for (const auto& c : cases) {
        for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
            Utf8Validator v;
            v.Feed(std::string_view(c.bytes).substr(0, split));
            v.Feed(std::string_view(c.bytes).substr(split));
            EXPECT_EQ(v.Finish(), c.valid) << c.bytes << " split at " << split;
        }
    }
}

TEST(CharColumns, WideEastAsianCharactersTakeTwo) {
    EXPECT_EQ(CharColumns(U'a'), 1);
    EXPECT_EQ(CharColumns(U'é'), 1);
    EXPECT_EQ(CharColumns(U'\f'), 1);
    EXPECT_EQ(CharColumns(U'漢'), 2);
    EXPECT_EQ(CharColumns(U'한'), 2);
    EXPECT_EQ(CharColumns(U'Ａ'), 2); // fullwidth A
    EXPECT_EQ(CharColumns(U'ｱ'), 1);  // halfwidth katakana
}

class Reader : public EngineTest {
protected:
    std::vector<std::u32string> ReadAll(const std::string& bytes) {
        CTextReader reader;
        EXPECT_TRUE(reader.Open(Write("r.txt", bytes)));
        std::vector<std::u32string> lines;
        std::u32string line;
        while (reader.ReadLine(line, 998))
            lines.push_back(line);
        return lines;
    }
};

TEST_F(Reader, CarriageReturnAndCharacterAcrossTheBufferEdge) {
    // 256 KiB of 100-byte lines and then a line whose CR LF and whose "é" straddle
    // the edges of the first and the second buffer.
    std::string bytes;
    while (bytes.size() + 100 <= (1u << 18))
        bytes += std::string(99, 'a') + "\n";
    bytes += std::string((1u << 18) - bytes.size() - 1, 'b') + "\r\n";
    while (bytes.size() + 100 <= (2u << 18))
        bytes += std::string(99, 'c') + "\n";
    // The first refill starts at the CR, so that buffer ends one byte before 512 KiB.
    bytes += std::string((2u << 18) - bytes.size() - 2, 'd') + "\xC3\xA9\n";
    const auto lines = ReadAll(bytes);
    ASSERT_GE(lines.size(), 4u);
    const std::u32string bLine = lines[(1u << 18) / 100];
    EXPECT_EQ(bLine.back(), U'\n');
    EXPECT_EQ(bLine[bLine.size() - 2], U'b');
    EXPECT_EQ(lines.back().substr(lines.back().size() - 3), U"dé\n");
}

TEST_F(Reader, OffsetsLetReadingResumeAtAnyLine) {
    CTextReader reader;
    ASSERT_TRUE(reader.Open(Write("r.txt", "one\r\nzwei \xC3\xA9\ndrei")));
    std::u32string line;
    ASSERT_TRUE(reader.ReadLine(line, 998));
    const std::uint64_t second = reader.Tell();
    EXPECT_EQ(second, 5u);
    ASSERT_TRUE(reader.ReadLine(line, 998));
    EXPECT_EQ(line, U"zwei é\n");
    ASSERT_TRUE(reader.ReadLine(line, 998));
    EXPECT_EQ(line, U"drei");
    EXPECT_FALSE(reader.ReadLine(line, 998));
    reader.Seek(second);
    ASSERT_TRUE(reader.ReadLine(line, 2));
    EXPECT_EQ(line, U"zw");
}

// The reader lists an ASCII line's control bytes while it looks for the line's end, many
// bytes at a time: a control, a byte above ASCII or a carriage return at every place of a
// line around those steps' edges is found, and a line longer than the list says so.
TEST_F(Reader, ListsTheControlBytesOfAnAsciiLineWhereverTheyLie) {
    const struct {
        char byte;
        bool ascii; // the line stays a line of plain bytes
    } marks[] = {{'\t', true}, {'\0', true}, {'\x1B', true}, {'\r', false}, {'\xC3', false}};
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const auto& mark : marks) {
                std::string bytes(length, 'x');
                bytes[at] = mark.byte;
                if (mark.byte == '\xC3')
                    bytes.insert(at + 1, "\xA9");
                bytes += "\nnext\n";
                CTextReader reader;
                ASSERT_TRUE(reader.Open(Write("c.txt", bytes)));
                SourceLine line;
                ASSERT_TRUE(reader.ReadLine(line, 998));
                ASSERT_EQ(line.ascii, mark.ascii) << length << " " << at;
                if (!mark.ascii)
                    continue;
                EXPECT_EQ(line.bytes, bytes.substr(0, length + 1)) << length << " " << at;
                ASSERT_EQ(line.controls.count, 1) << length << " " << at;
                EXPECT_EQ(line.controls.at[0], at);
                EXPECT_EQ(line.controls.end, at + 1);
            }
        }
    }
    std::string many;
    for (std::size_t i = 0; i <= LineControls::kListed; ++i)
        many += "a\t";
    CTextReader reader;
    ASSERT_TRUE(reader.Open(Write("m.txt", many + "\n")));
    SourceLine line;
    ASSERT_TRUE(reader.ReadLine(line, 998));
    EXPECT_FALSE(line.controls.Listed());
    EXPECT_EQ(line.controls.end, many.size());
}

using Encoding = EngineTest;

TEST_F(Encoding, FileThatIsNotUtf8IsReadAsWindows1252InTheCLocale) {
    EngineSettings s;
    s.chars = 12;
    // The UTF-8 "é" pair in a file that also holds a lone 0xE9 is two 1252 characters.
    const auto rows = Layout(std::string(14, '\xE9') + "\n\x80 \xC3\xA9\n", s);
    EXPECT_EQ(Brief(rows), (std::vector<std::string>{"éééééééééééé>", "<éé", "€ Ã©"}));
}

// The content is taken as UTF-8 while it is paginated and checked on the way; a byte that
// says otherwise far into the file, or a sequence cut off at its end, has the whole file
// laid out again in the byte table, with the pages that table gives.
TEST_F(Encoding, LateEvidenceAgainstUtf8LaysTheWholeFileOutAgain) {
    EngineSettings s;
    s.chars = 12;
    s.lines = 50;
    std::string ascii;
    while (ascii.size() < (std::size_t{1} << 19)) // past the reader's buffer
        ascii += "line of text\n";
    const struct {
        std::string tail;
        std::string lastRow;
    } cases[] = {
        {"caf\xE9\n", "café"},
        {"caf\xC3\xA9 \xC3", "cafÃ© Ã"},        // a lone lead byte at the very end
        {"caf\xC3\xA9 \xE2\x82\xAC", "café €"}, // UTF-8 throughout, across the buffer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastRow);
        ASSERT_TRUE(Prepare(Write("late.txt", ascii + c.tail), s));
        const int pages = Pages();
        ASSERT_GT(pages, 1);
        const std::vector<DrawnRow> last = Draw(pages);
        ASSERT_FALSE(last.empty());
        EXPECT_EQ(Brief(last.back()), c.lastRow);
        // The first page is the same text in either decoding.
        EXPECT_EQ(Brief(Draw(1).front()), "line of text");
    }
}

TEST_F(Encoding, FileThatIsNotUtf8IsReadInTheLocalesOwnCharacterSet) {
    if (std::setlocale(LC_ALL, "ru_RU.KOI8-R") == nullptr)
        GTEST_SKIP() << "ru_RU.KOI8-R is not installed";
    EngineSettings s;
    const auto rows = Layout("\xC1\xC2\xD7\n", s); // KOI8-R "абв"
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(Brief(rows), (std::vector<std::string>{"абв"}));
}

TEST_F(Encoding, Utf8FileIsUtf8InEveryLocale) {
    if (std::setlocale(LC_ALL, "ru_RU.KOI8-R") == nullptr)
        GTEST_SKIP() << "ru_RU.KOI8-R is not installed";
    EngineSettings s;
    const auto rows = Layout("\xC3\xA9t\xC3\xA9\n", s);
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(Brief(rows), (std::vector<std::string>{"été"}));
}

} // namespace
