// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "job/PageMapping.h"

// Checks the arithmetic that turns a number of sheets and the odd, even and reverse choices into a
// number of job pages, and a job page into the sheet it prints. Of seven sheets four are odd (1,
// 3, 5, 7) and three even (2, 4, 6). The second test takes its page range from JobPageCount, so
// the two functions have to agree on where a job ends.
TEST(JobPageCount, FollowsTheOddEvenChoice) {
    EXPECT_EQ(JobPageCount(7, true, true), 7);
    EXPECT_EQ(JobPageCount(7, true, false), 4);
    EXPECT_EQ(JobPageCount(7, false, true), 3);
    EXPECT_EQ(JobPageCount(7, false, false), 0);
    EXPECT_EQ(JobPageCount(1, false, true), 0); // even pages of a one-sheet job: nothing
    EXPECT_EQ(JobPageCount(1, true, false), 1);
    EXPECT_EQ(JobPageCount(0, true, true), 0);
}

TEST(SheetForJobPage, MapsFiveSheetsThroughOddEvenAndReverse) {
    struct Case {
        bool odd, even, reverse;
        std::vector<int> sheets; // printed for job pages 1..N
    } cases[] = {
        {true, true, false, {1, 2, 3, 4, 5}}, {true, true, true, {5, 4, 3, 2, 1}},
        {true, false, false, {1, 3, 5}},      {true, false, true, {5, 3, 1}},
        {false, true, false, {2, 4}},         {false, true, true, {4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.odd << c.even << c.reverse);
        const int n = JobPageCount(5, c.odd, c.even);
        ASSERT_EQ(n, static_cast<int>(c.sheets.size()));
        std::vector<int> got;
        for (int page = 1; page <= n; ++page)
            got.push_back(SheetForJobPage(page, 5, c.odd, c.even, c.reverse));
        EXPECT_EQ(got, c.sheets);
        // Job pages count from 1, and 0 stands for "no sheet" on both sides of the range 1 to n.
        EXPECT_EQ(SheetForJobPage(0, 5, c.odd, c.even, c.reverse), 0);
        EXPECT_EQ(SheetForJobPage(n + 1, 5, c.odd, c.even, c.reverse), 0);
    }
}
