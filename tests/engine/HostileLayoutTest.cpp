// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace {

// The number a row starts with, or -1 when it has none.
int RowNumber(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end == 0 ? -1 : std::stoi(text.substr(0, end));
}

} // namespace

// Whatever the wrapping, drawing each page must give back exactly the rows pagination
// counted: full pages of `lines` rows, numbered 1, 2, 3... without gaps or repeats. Each
// text here wraps lines across pages while the row numbers grow a digit, which is where
// pagination and drawing can disagree about a prefix's width.
TEST_F(EngineTest, PagesHoldTheRowsTheyWereCountedWithAcrossDigitChanges) {
    struct Case {
        const char* what;
        EngineSettings settings;
        std::string text;
    } cases[] = {
        // 4 rows a page, 5 text characters after "n  ": line A takes rows 1-6, line B rows
        // 7-11, where row 10 has room for one character less.
        {"wrap characters",
         {.chars = 8, .lines = 4, .wrap = WRAP_CHARACTERS, .arrows = 0, .rowNumbers = 1},
         std::string(30, 'a') + "\n" + std::string(20, 'b') + "\nc\nd\ne\n"},
        {"wrap words",
         {.chars = 9, .lines = 4, .wrap = WRAP_WORDS, .arrows = 0, .rowNumbers = 1},
         "aa bb cc dd ee ff gg hh ii jj\nkk ll mm nn oo pp qq rr ss\nx\ny\nz\n"},
        {"across 99 to 100",
         {.chars = 9, .lines = 33, .wrap = WRAP_CHARACTERS, .arrows = 0, .rowNumbers = 1},
         std::string(40 * 6, 'a') + "\n" + std::string(60 * 5, 'b') + "\n" + std::string(40, '\n')},
        {"tabs at the prefix",
         {.chars = 10, .lines = 3, .wrap = WRAP_CHARACTERS, .arrows = 1, .rowNumbers = 1, .tab = 3},
         "\t\t\t\t\t\t\t\t\t\t\t\t\n\t\t\t\t\t\t\t\t\t\t\t\t\n\t\t\t\t\t\t\t\t\t\t\t\t\nend\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Prepare(Write("digits.txt", c.text), c.settings));
        const int pages = Pages();
        ASSERT_GE(pages, 2);
        int expected = 1;
        for (int page = 1; page <= pages; ++page) {
            const std::vector<DrawnRow> rows = Draw(page);
            EXPECT_TRUE(lastDraw) << "page " << page;
            if (page < pages)
                EXPECT_EQ(static_cast<int>(rows.size()), c.settings.lines) << "page " << page;
            else
                EXPECT_LE(static_cast<int>(rows.size()), c.settings.lines);
            for (const DrawnRow& row : rows)
                EXPECT_EQ(RowNumber(row.text), expected++) << "page " << page << ": " << row.text;
        }
    }
}
