// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/EngineFixture.h"
#include "tests/support/RecordingSurface.h"

namespace {

using Kind = RecordingSurface::Kind;

struct Placed {
    int x = 0;
    std::string text;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << "{" << p.x << ", \"" << p.text << "\"}";
}

struct GridCase {
    std::u32string text;
    std::vector<int> columns;
    std::vector<Placed> expected;
};

// The interface's own grid drawing, reached past the recording surface's override: one
// TextOut per cluster at x + column * cellWidth.
TEST(SurfaceGrid, DefaultDrawsEachClusterAtItsColumn) {
    const std::vector<GridCase> cases = {
        {U"ab", {0, 1}, {{100, "a"}, {110, "b"}}},
        // A base with its combining mark is one cluster.
        {U"e\u0301x", {0, 0, 1}, {{100, "e\u0301"}, {110, "x"}}},
        // A wide character spans two columns; what follows starts after both.
        {U"\u4E2Da", {0, 2}, {{100, "\u4E2D"}, {120, "a"}}},
        // A joined sequence shares its column.
        {U"\U0001F469\u200D\U0001F4BB.",
         {0, 0, 0, 2},
         {{100, "\U0001F469\u200D\U0001F4BB"}, {120, "."}}},
        {U"", {}, {}},
    };
    for (const GridCase& c : cases) {
        RecordingSurface dc;
        // The default has no use for the row's end.
        dc.ISurface::TextOutGrid(100, 7, c.text, c.columns, 99, 10);
        std::vector<Placed> placed;
        for (const RecordingSurface::Call& call : dc.calls()) {
            EXPECT_EQ(call.kind, Kind::TextOut);
            EXPECT_EQ(call.y, 7);
            placed.push_back(Placed{call.x, call.text});
        }
        EXPECT_EQ(placed, c.expected) << c.text.size() << " code points";
    }
}

TEST(SurfaceGrid, RecordingSurfaceKeepsTheWholeCall) {
    RecordingSurface dc;
    const std::vector<int> columns = {0, 2, 3};
    dc.TextOutGrid(5, 6, U"\u4E2Dab", columns, 4, 9);
    ASSERT_EQ(dc.calls().size(), 1u);
    const RecordingSurface::Call& call = dc.calls()[0];
    EXPECT_EQ(call.kind, Kind::TextOutGrid);
    EXPECT_EQ(call.x, 5);
    EXPECT_EQ(call.y, 6);
    EXPECT_EQ(call.text, "\u4E2Dab");
    EXPECT_EQ(call.columns, columns);
    EXPECT_EQ(call.endColumn, 4);
    EXPECT_EQ(call.cellWidth, 9);
}

class GridRows : public EngineTest {};

// The renderer hands each row to the grid call with the text font's character width as
// the cell and a column for every code point.
TEST_F(GridRows, RowsAreDrawnOnTheCharacterGrid) {
    EngineSettings s;
    s.rowNumbers = 1;
    ASSERT_TRUE(Prepare(Write("g.txt", "a\u4E2Db\n"), s));
    Draw(1, 0, 0);
    const std::vector<RecordingSurface::Call> rows = dc.CallsOf(Kind::TextOutGrid);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "01  a\u4E2Db");
    EXPECT_EQ(rows[0].columns, (std::vector<int>{0, 1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(rows[0].endColumn, 8);
    EXPECT_EQ(rows[0].cellWidth, kCharWidth);
    EXPECT_TRUE(dc.CallsOf(Kind::TextOut).empty());
}

} // namespace
