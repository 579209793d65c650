// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "engine/LineLayout.h"
#include "settings/Options.h"

namespace {

// Pagination only counts rows, through shortcuts that skip runs of plain bytes and whole
// tabs; drawing lays the same lines out in full. Both must give the same rows and issue
// the same numbers for any line, or pages would break differently from their records.
// Counting lines and breaking at form feeds, the pages a line's form feeds end must agree
// as well.
TEST(CountMatchesLayout, RandomLinesInEveryMode) {
    std::mt19937 random(7);
    const char* pieces[] = {"a", "word ", "  ",       "\t",           "x", "\x1B", "longerword",
                            " ", "\0",    "\xC3\xA9", "\xE6\xBC\xA2", "\f"};
    int checked = 0;
    for (int round = 0; round < 6000; ++round) {
        const LayoutParams params{static_cast<int>(random() % 12) + 1,
                                  static_cast<int>(random() % 40) + 2,
                                  static_cast<int>(random() % 3),
                                  random() % 2 == 0,
                                  random() % 2 == 0 ? 0 : static_cast<int>(random() % 12) + 1,
                                  random() % 2 == 0,
                                  random() % 3 == 0,
                                  random() % 3 == 0};
        std::string bytes;
        // Mostly short lines, some long enough for many rows and more controls than the
        // reader lists.
        const int count = static_cast<int>(random() % (round % 5 == 0 ? 120 : 30));
        bool ascii = true;
        for (int i = 0; i < count; ++i) {
            const std::string piece = i % 7 == 6 && random() % 3 == 0
                                          ? std::string(1, '\0')
                                          : std::string(pieces[random() % std::size(pieces)]);
            ascii = ascii && static_cast<unsigned char>(piece[0]) < 0x80;
            bytes += piece;
        }
        if (random() % 4 != 0)
            bytes += '\n';
        std::u32string text;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b < 0x80) {
                text.push_back(b);
            } else if (b == 0xC3) {
                text.push_back(0xE9);
                i += 1;
            } else {
                text.push_back(0x6F22);
                i += 2;
            }
        }
        const RowNumbering start{static_cast<int>(random() % 120),
                                 static_cast<int>(random() % 3) + 1, random() % 4 == 0};
        CLineLayout layout(params);
        RowNumbering laidNumbers = start;
        RowList rows;
        const CLineLayout::Result laid = layout.Layout(text, laidNumbers, rows);
        ASSERT_EQ(laid.rows, static_cast<int>(rows.size()));
        const std::vector<int> breaks = layout.PageBreaks();

        RowNumbering counted = start;
        const CLineLayout::Result wide = layout.Count(text, counted);
        EXPECT_EQ(wide.rows, laid.rows) << round;
        EXPECT_EQ(wide.tooNarrow, laid.tooNarrow) << round;
        EXPECT_EQ(counted.counter, laidNumbers.counter) << round;
        EXPECT_EQ(layout.PageBreaks(), breaks) << round;
        if (!ascii)
            continue;
        // The bytes of an ASCII line: with its controls listed as the reader lists them,
        // with only their bound, and with nothing known.
        LineControls listed;
        listed.count = 0;
        listed.end = 0;
        for (std::size_t i = 0; i + 1 < bytes.size() || (i < bytes.size() && bytes[i] != '\n');
             ++i) {
            if (static_cast<unsigned char>(bytes[i]) >= 0x20)
                continue;
            if (listed.count < LineControls::kListed)
                listed.at[listed.count++] = static_cast<std::uint16_t>(i);
            else
                listed.count = LineControls::kUnlisted;
            listed.end = i + 1;
        }
        // The reader also says how many of them are the tabs the line begins with.
        while (listed.leadingTabs < std::min<std::size_t>(listed.count, bytes.size()) &&
               bytes[listed.leadingTabs] == '\t')
            ++listed.leadingTabs;
        LineControls bound;
        bound.end = listed.end;
        for (const LineControls& controls : {listed, bound, LineControls{}}) {
            RowNumbering fast = start;
            const CLineLayout::Result narrow = layout.Count(bytes, fast, controls);
            EXPECT_EQ(narrow.rows, laid.rows) << round;
            EXPECT_EQ(narrow.tooNarrow, laid.tooNarrow) << round;
            EXPECT_EQ(fast.counter, laidNumbers.counter) << round;
            EXPECT_EQ(layout.PageBreaks(), breaks) << round;
            RowNumbering again = start;
            RowList byteRows;
            layout.Layout(bytes, again, byteRows);
            ASSERT_EQ(byteRows.size(), rows.size()) << round;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                EXPECT_EQ(byteRows[r].text, rows[r].text) << round;
                EXPECT_EQ(byteRows[r].columns, rows[r].columns) << round;
                EXPECT_EQ(byteRows[r].continued, rows[r].continued) << round;
                EXPECT_EQ(byteRows[r].endColumn, rows[r].endColumn) << round;
                // Every character of these lines is one column wide.
                EXPECT_EQ(rows[r].endColumn,
                          rows[r].columns.empty() ? 0 : rows[r].columns.back() + 1)
                    << round;
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 500);
}

} // namespace
