// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/EngineFixture.h"

namespace {

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + "\n";
    return text;
}

using Pagination = EngineTest;

TEST_F(Pagination, RowNumbersCountAcrossPagesWithTheWidthOfEachPage) {
    EngineSettings s;
    s.lines = 60;
    s.rowNumbers = 1;
    ASSERT_TRUE(Prepare(Write("a.txt", NumberedLines(150)), s));
    ASSERT_EQ(Pages(), 3);

    const auto page1 = Draw(1);
    ASSERT_EQ(page1.size(), 60u);
    EXPECT_EQ(page1.front().text, "01  1");
    EXPECT_EQ(page1.back().text, "60  60");
    const auto page2 = Draw(2);
    ASSERT_EQ(page2.size(), 60u);
    EXPECT_EQ(page2.front().text, "061  61");
    EXPECT_EQ(page2.back().text, "120  120");
    const auto page3 = Draw(3);
    ASSERT_EQ(page3.size(), 30u);
    EXPECT_EQ(page3.front().text, "121  121");
    EXPECT_EQ(page3.back().text, "150  150");
    EXPECT_TRUE(lastDraw);
}

TEST_F(Pagination, ExactlyFullLastPageAddsNoEmptyPage) {
    EngineSettings s;
    s.lines = 60;
    ASSERT_TRUE(Prepare(Write("a.txt", NumberedLines(120)), s));
    EXPECT_EQ(Pages(), 2);
    ASSERT_EQ(file->GetPages().size(), 2u);
    const PageRecord& last = file->GetPages().back();
    EXPECT_EQ(last.firstLine, 61);
    EXPECT_EQ(last.lastLine, 120);
    EXPECT_EQ(last.lastLineEnd, 1);
}

TEST_F(Pagination, WrappedLineSplitAcrossPages) {
    // Three short lines, then one that wraps into five rows of which two fit on page 1.
    EngineSettings s;
    s.chars = 10;
    s.lines = 5;
    const std::string text = "a\nb\nc\n" + std::string(50, 'x') + "\nd\n";
    ASSERT_TRUE(Prepare(Write("a.txt", text), s));
    ASSERT_EQ(Pages(), 2);
    const PageRecord& first = file->GetPages()[0];
    const PageRecord& second = file->GetPages()[1];
    EXPECT_EQ(first.lastLine, 4);
    EXPECT_EQ(first.lastLineEnd, 2);
    EXPECT_EQ(second.firstLine, 4);
    EXPECT_EQ(second.firstLineSkip, 2);
    EXPECT_EQ(second.lastLine, 5);

    const std::string row(10, 'x');
    EXPECT_EQ(Brief(Draw(1)),
              (std::vector<std::string>{"a", "b", "c", row + ">", "<" + row + ">"}));
    EXPECT_EQ(Brief(Draw(2)),
              (std::vector<std::string>{"<" + row + ">", "<" + row + ">", "<" + row, "d"}));
}

TEST_F(Pagination, PageStartingInsideALineContinuesTheNumbers) {
    EngineSettings s;
    s.chars = 10;
    s.lines = 3;
    s.rowNumbers = 1; // one digit on page 1 and on page 2 ("1  " then text)
    ASSERT_TRUE(Prepare(Write("a.txt", "a\nb\n" + std::string(14, 'x') + "\n"), s));
    ASSERT_EQ(Pages(), 2);
    EXPECT_EQ(Brief(Draw(1)), (std::vector<std::string>{"1  a", "2  b", "3  xxxxxxx>"}));
    EXPECT_EQ(Brief(Draw(2)), (std::vector<std::string>{"<4  xxxxxxx"}));
}

TEST_F(Pagination, LineOverPageWhereNumbersWidenIsNeitherRepeatedNorLonger) {
    // Page 1 numbers have one digit, page 2 numbers two: the wrapped line that crosses
    // keeps the width it was paginated with, so its rows on page 2 continue the text.
    EngineSettings s;
    s.chars = 10;
    s.lines = 9;
    s.rowNumbers = 1;
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "l\n";
    std::string longLine;
    for (int i = 0; i < 30; ++i)
        longLine += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(Prepare(Write("a.txt", text + longLine + "\nend\n"), s));
    ASSERT_EQ(Pages(), 2);

    std::string joined;
    const auto page1 = Draw(1);
    ASSERT_EQ(page1.size(), 9u);
    joined += page1.back().text.substr(3);
    const auto page2 = Draw(2);
    EXPECT_LE(page2.size(), 9u);
    ASSERT_GE(page2.size(), 2u);
    for (std::size_t i = 0; i + 1 < page2.size(); ++i)
        joined += page2[i].text.substr(page2[i].text.find("  ") + 2);
    EXPECT_EQ(joined, longLine);
    EXPECT_EQ(page2.front().text.substr(0, 4), "10  ");
    EXPECT_EQ(page2.back().text, std::to_string(9 + page2.size()) + "  end");
}

TEST_F(Pagination, PageBeginningInsideALineNumbersEveryRowWithItsOwnDigits) {
    // Page 9 ends with row 90 (two digits), page 10 reaches 100 (three): the rows the long
    // line carries onto page 10 already take three digits, and its text goes on unbroken.
    EngineSettings s;
    s.chars = 12;
    s.lines = 10;
    s.rowNumbers = 1;
    std::string text;
    for (int i = 0; i < 89; ++i)
        text += "l\n";
    std::string longLine;
    for (int i = 0; i < 20; ++i)
        longLine += static_cast<char>('a' + i);
    ASSERT_TRUE(Prepare(Write("a.txt", text + longLine + "\nend\n"), s));
    ASSERT_EQ(Pages(), 10);
    const auto page9 = Draw(9);
    ASSERT_EQ(page9.size(), 10u);
    std::string joined = page9.back().text.substr(4);
    EXPECT_EQ(page9.back().text.substr(0, 4), "90  ");
    const auto page10 = Draw(10);
    ASSERT_GE(page10.size(), 2u);
    for (std::size_t i = 0; i < page10.size(); ++i) {
        const std::string& row = page10[i].text;
        EXPECT_EQ(row.substr(0, 5), "0" + std::to_string(91 + i) + "  ") << i;
        if (i + 1 < page10.size())
            joined += row.substr(5);
        else
            EXPECT_EQ(row.substr(5), "end");
    }
    EXPECT_EQ(joined, longLine);
}

TEST_F(Pagination, PhysicalLineIsReadInPiecesOf998Characters) {
    EngineSettings s;
    s.chars = 999;
    s.lines = 10;
    s.wrap = WRAP_TRUNCATE;
    s.arrows = 0;
    // 998 characters of two bytes each: one full piece, then the line feed on its own.
    std::string accented;
    for (int i = 0; i < 998; ++i)
        accented += "é";
    const auto rows =
        Layout(accented + "\n" + std::string(997, 'a') + "\n" + std::string(1000, 'b') + "\n", s);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].text, accented);
    EXPECT_EQ(rows[1].text, "");
    EXPECT_EQ(rows[2].text, std::string(997, 'a'));
    EXPECT_EQ(rows[3].text, std::string(998, 'b'));
    EXPECT_EQ(rows[4].text, "bb");
}

TEST_F(Pagination, RowsAreNeverWiderThanTheRowLimit) {
    // A page wider than 999 characters wraps at 999 instead of dropping the row.
    EngineSettings s;
    s.chars = 1500;
    s.lines = 10;
    s.rowNumbers = 1;
    const auto rows = Layout(std::string(997, 'c') + "\n", s);
    EXPECT_EQ(file->GetCharsPerLine(), 999);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "01  " + std::string(995, 'c'));
    EXPECT_EQ(rows[1].text, "02  cc");
}

TEST_F(Pagination, RowsOfBareTabSpacesDoNotShiftTheNumbersOfALaterPage) {
    // A tab wider than the row spills rows of spaces that take no number, so page 2 cannot
    // assume 8 numbers were used on page 1. Line 2 crosses into page 2 with the one-digit
    // width of page 1; its number 10 must fall on the same row as when it was paginated,
    // or the line breaks differently and text repeats or the page overflows.
    EngineSettings s;
    s.chars = 7;
    s.lines = 8;
    s.rowNumbers = 1;
    s.tab = 31;
    std::string line2;
    for (int i = 0; i < 40; ++i)
        line2 += static_cast<char>('A' + i % 26);
    ASSERT_TRUE(Prepare(Write("a.txt", "\tx\n" + line2 + "\nend\n"), s));
    std::string letters;
    for (int page = 1; page <= Pages(); ++page) {
        const auto rows = Draw(page);
        EXPECT_TRUE(lastDraw);
        EXPECT_LE(rows.size(), 8u) << page;
        for (const DrawnRow& row : rows)
            for (char c : row.text)
                if (c >= 'A' && c <= 'Z')
                    letters += c;
    }
    EXPECT_EQ(letters, line2);
}

TEST_F(Pagination, TabSpacingBeyondTheRowLimitActsAsTheLimit) {
    // The tab after "a" reaches column 999: 11 spaces end row 1, 82 rows of 12 spaces
    // follow, and the last 3 spaces lead the "b".
    EngineSettings s;
    s.chars = 12;
    s.lines = 100;
    s.tab = 2000000000;
    const auto rows = Layout("a\tb\n", s);
    ASSERT_EQ(rows.size(), 84u);
    EXPECT_EQ(Brief(rows.front()), "a" + std::string(11, ' ') + ">");
    EXPECT_EQ(Brief(rows[1]), "<" + std::string(12, ' ') + ">");
    EXPECT_EQ(Brief(rows.back()), "<   b");
}

} // namespace
