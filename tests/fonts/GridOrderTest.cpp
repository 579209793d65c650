// SPDX-License-Identifier: GPL-3.0-or-later
// Grid rows in display order and shaped by run: right-to-left text, joined letters,
// conjuncts, marks on their base.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "fonts/FontRequestFor.h"
#include "fonts/GlyphPlacement.h"
#include "fonts/RowOrder.h"

namespace {

constexpr int kCell = 79; // the printer font's column at 133 pixels

CScaledFont Printer(bool colourPictures = true) {
    LogFont font;
    font.height = -133;
    FontRequest request = RequestFor(font, 1200);
    request.colourPictures = colourPictures;
    return CScaledFont::Make(request);
}

// One column per code point: the rows of these tests hold no wide characters.
std::vector<int> Columns(std::size_t n, int from = 0) {
    std::vector<int> columns(n);
    std::iota(columns.begin(), columns.end(), from);
    return columns;
}

// The column a placed glyph stands in.
int ColumnOf(const PlacedGlyph& g) {
    return static_cast<int>(std::lround(g.x / kCell));
}

bool FaceHas(const CScaledFont& font, char32_t c) {
    const CScaledFont::Glyph g = font.GlyphOf(c);
    return g.id != 0 && g.shown == c;
}

TEST(RowOrderTest, ReordersOnlyWhatReadsRightToLeft) {
    RowOrder order;
    EXPECT_FALSE(OrderRow(U"plain text, \u00e9t\u00e9 \u4e2d", false, order));
    ASSERT_TRUE(OrderRow(U"ab \u05d0\u05d1 cd", false, order));
    // The Hebrew word turns; the Latin ones stay where they are.
    EXPECT_EQ(order.visual, (std::vector<int>{0, 1, 2, 4, 3, 5, 6, 7}));
    ASSERT_TRUE(OrderRow(U"\u05d0\u05d1 12 \u05d2", true, order));
    // A right-to-left paragraph: words from the right, the number still left to right.
    EXPECT_EQ(order.visual, (std::vector<int>{6, 5, 3, 4, 2, 1, 0}));
    // Trailing white space keeps the paragraph's level (rule L1).
    ASSERT_TRUE(OrderRow(U"abc  ", true, order));
    EXPECT_EQ(order.levels[3], 1);
    EXPECT_EQ(order.levels[4], 1);
    EXPECT_EQ(order.visual, (std::vector<int>{4, 3, 0, 1, 2}));
}

// Where each logical code point of a row lands, for rows of one code point per column.
struct Landing {
    std::u32string text;
    GridReading reading;
    std::vector<int> shownAt; // the column each code point lands in
};

TEST(GridOrderTest, RowsAreShownInDisplayOrderWithinTheirCells) {
    const CScaledFont font = Printer();
    if (!FaceHas(font, U'\u05d0'))
        GTEST_SKIP() << "no face draws Hebrew";
    const Landing cases[] = {
        // Hebrew in a left-to-right paragraph: the word turns in its own cells.
        {U"ab \u05e9\u05dc\u05d5\u05dd", {}, {0, 1, 2, 6, 5, 4, 3}},
        // A right-to-left paragraph: the first word at the right, the number reading left to
        // right; the row number keeps its place before the text.
        {U"07  \u05d0\u05d1 12 \u05d2", {4, true}, {0, 1, 2, 3, 10, 9, 8, 6, 7, 5, 4}},
        // Latin text inside a right-to-left paragraph keeps its order; the full stop after
        // it goes to its left.
        {U"abc.", {0, true}, {1, 2, 3, 0}},
    };
    std::vector<PlacedGlyph> placed;
    for (const Landing& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.shownAt));
        const std::vector<int> columns = Columns(c.text.size());
        PlaceGrid(font, 0, c.text, columns, static_cast<int>(c.text.size()), kCell, placed,
                  c.reading);
        // Each of these code points occurs once: its glyph is found by what it stands for.
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            if (c.text[i] == U' ')
                continue;
            const auto it = std::find_if(placed.begin(), placed.end(), [&](const PlacedGlyph& g) {
                return (g.textLength == 0 && g.codePoint == c.text[i]) ||
                       g.text == c.text.data() + i;
            });
            ASSERT_NE(it, placed.end()) << "code point " << i;
            EXPECT_EQ(ColumnOf(*it), c.shownAt[i]) << "code point " << i;
        }
    }
}

TEST(GridOrderTest, BracketsInARightToLeftRunAreMirrored) {
    const CScaledFont font = Printer();
    if (!FaceHas(font, U'\u05d0'))
        GTEST_SKIP() << "no face draws Hebrew";
    // "alef (bet)" in a right-to-left paragraph: read from the right, each bracket still
    // opens and closes around bet, so each is drawn as its mirror image.
    const std::u32string text = U"\u05d0(\u05d1)";
    std::vector<PlacedGlyph> placed;
    PlaceGrid(font, 0, text, Columns(text.size()), 4, kCell, placed, GridReading{0, true});
    ASSERT_EQ(placed.size(), 4u);
    std::vector<const PlacedGlyph*> byColumn(4, nullptr);
    for (const PlacedGlyph& g : placed)
        if (ColumnOf(g) >= 0 && ColumnOf(g) < 4)
            byColumn[static_cast<std::size_t>(ColumnOf(g))] = &g;
    for (const PlacedGlyph* g : byColumn)
        ASSERT_NE(g, nullptr);
    // Columns from the left: '(' (the logical ')', mirrored), bet, ')' (the logical '(',
    // mirrored), alef.
    EXPECT_EQ(byColumn[0]->id, byColumn[0]->face->GlyphFor(U'('));
    EXPECT_EQ(byColumn[1]->id, byColumn[1]->face->GlyphFor(U'\u05d1'));
    EXPECT_EQ(byColumn[2]->id, byColumn[2]->face->GlyphFor(U')'));
    EXPECT_EQ(byColumn[3]->id, byColumn[3]->face->GlyphFor(U'\u05d0'));
}

TEST(GridOrderTest, ArabicLettersJoinAndKeepTheirWordsCells) {
    const CScaledFont font = Printer();
    if (!FaceHas(font, U'\u0628'))
        GTEST_SKIP() << "no face draws Arabic";
    const std::u32string text = U"\u0628\u0627\u0644\u0639\u0627\u0644\u0645"; // بالعالم
    std::vector<PlacedGlyph> placed;
    PlaceGrid(font, 0, text, Columns(text.size()), 7, kCell, placed, GridReading{0, true});
    ASSERT_EQ(placed.size(), text.size());
    // Joined letters take contextual forms, which the character map does not give: the
    // initial beh and the medial ain at least are other glyphs than the letters' own.
    const CFontFace* face = placed[0].face;
    int contextual = 0;
    for (const PlacedGlyph& g : placed)
        if (g.id != face->GlyphFor(U'\u0628') && g.id != face->GlyphFor(U'\u0627') &&
            g.id != face->GlyphFor(U'\u0644') && g.id != face->GlyphFor(U'\u0639') &&
            g.id != face->GlyphFor(U'\u0645'))
            ++contextual;
    EXPECT_GE(contextual, 3);
    // Right to left: the first letter is the rightmost glyph, the word fills its 7 cells.
    const auto rightmost =
        std::max_element(placed.begin(), placed.end(),
                         [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; });
    EXPECT_EQ(rightmost->text, text.data());
    double left = placed[0].x, right = 0;
    for (const PlacedGlyph& g : placed) {
        left = std::min(left, g.x);
        const double perUnit = font.PixelSize() * font.HorizontalScale() / g.face->UnitsPerEm();
        right = std::max(right, g.x + g.face->Advance(g.id) * perUnit * g.squeeze);
    }
    EXPECT_NEAR(left, 0, 1);
    EXPECT_NEAR(right, 7 * kCell, 2);
}

TEST(GridOrderTest, ConjunctsFormAndEachClusterCarriesItsText) {
    const CScaledFont font = Printer();
    if (!FaceHas(font, U'\u0928'))
        GTEST_SKIP() << "no face draws Devanagari";
    // नमस्ते: utf8proc makes न म स् ते four columns; the half form of sa is no glyph of the
    // character map, so it must be shaped as a run.
    const std::u32string text = U"\u0928\u092e\u0938\u094d\u0924\u0947";
    const std::vector<int> columns{0, 1, 2, 2, 3, 3};
    std::vector<PlacedGlyph> placed;
    PlaceGrid(font, 0, text, columns, 4, kCell, placed);
    const CFontFace* face = font.FaceOf(U"\u0938\u094d");
    ASSERT_NE(face, nullptr);
    bool halfForm = false;
    std::u32string spelled;
    for (const PlacedGlyph& g : placed) {
        EXPECT_NE(g.id, 0u);
        halfForm =
            halfForm || (g.face == face && g.id != face->GlyphFor(U'\u0938') &&
                         g.id != face->GlyphFor(U'\u094d') && g.id != face->GlyphFor(U'\u0924') &&
                         g.id != face->GlyphFor(U'\u0947') && g.id != face->GlyphFor(U'\u0928') &&
                         g.id != face->GlyphFor(U'\u092e'));
        // Text goes with a cluster's first glyph, spelled out where its glyphs do not tell it.
        if (g.textLength > 0) {
            EXPECT_TRUE(g.actualText);
            spelled.append(g.text, g.textLength);
        } else if (g.codePoint != 0) {
            spelled += g.codePoint;
        }
    }
    EXPECT_TRUE(halfForm);
    EXPECT_EQ(spelled, text);
    // A mark's pen may sit at its base's right edge; none goes past the row's cells.
    for (const PlacedGlyph& g : placed)
        EXPECT_LE(g.x, 4 * kCell * 1.05);
}

TEST(GridOrderTest, MarksAreDrawnOnTheirBaseFromAFaceThatHasThemAll) {
    const CScaledFont font = Printer(false); // the keycap from outlines, not a picture
    const std::u32string cases[] = {
        U"1\ufe0f\u20e3", // keycap
        U"e\u0301\u0301", // two acute accents
        U"c\u0327",       // cedilla
        U"\u05d1\u05bc",  // bet with dagesh
    };
    std::vector<PlacedGlyph> placed;
    for (const std::u32string& cluster : cases) {
        SCOPED_TRACE(testing::PrintToString(static_cast<unsigned>(cluster.back())));
        const std::vector<int> columns(cluster.size(), 0);
        PlaceGrid(font, 0, cluster, columns, 1, kCell, placed);
        ASSERT_FALSE(placed.empty());
        const CFontFace* face = font.FaceOf(cluster);
        ASSERT_NE(face, nullptr);
        // Every mark has its glyph in the face the cluster is drawn from.
        for (const char32_t c : cluster) {
            if (c != 0xFE0F) {
                EXPECT_NE(face->GlyphFor(c), 0u) << static_cast<unsigned>(c);
            }
        }
        for (const PlacedGlyph& g : placed) {
            EXPECT_NE(g.id, 0u);
            EXPECT_EQ(g.face, face);
            EXPECT_LE(g.x, kCell * 1.05);
        }
        EXPECT_EQ(placed[0].text, cluster.data());
        EXPECT_EQ(placed[0].textLength, cluster.size());
    }
}

TEST(GridOrderTest, ThaiClustersKeepTheirCellsWhenShapingMergesThem) {
    const CScaledFont font = Printer();
    if (!FaceHas(font, U'\u0e01'))
        GTEST_SKIP() << "no face draws Thai";
    // ก + SARA AM takes two cells, as its characters do; shaping splits SARA AM into
    // NIKHAHIT and SARA AA, moved onto the consonant, in one cluster. ลั shares a cell.
    const std::u32string text = U"\u0e01\u0e33\u0e25\u0e31\u0e07|";
    const std::vector<int> columns{0, 0, 2, 2, 3, 4};
    std::vector<PlacedGlyph> placed;
    PlaceGrid(font, 0, text, columns, 5, kCell, placed);
    // Each cluster's glyphs, from its first one on, lie within its cells.
    const struct {
        std::size_t start;
        int left, right;
    } clusters[] = {{0, 0, 2}, {2, 2, 3}, {4, 3, 4}, {5, 4, 5}};
    std::size_t g = 0;
    for (const auto& c : clusters) {
        SCOPED_TRACE(c.start);
        ASSERT_LT(g, placed.size());
        const PlacedGlyph& head = placed[g];
        EXPECT_TRUE(head.text == text.data() + c.start ||
                    (head.textLength == 0 && head.codePoint == text[c.start]));
        EXPECT_EQ(head.cells, c.right - c.left);
        for (std::size_t k = g; k < g + head.glyphCount; ++k) {
            const PlacedGlyph& p = placed[k];
            const double perUnit = font.PixelSize() * font.HorizontalScale() / p.face->UnitsPerEm();
            EXPECT_GE(p.x, c.left * kCell - 1);
            EXPECT_LE(p.x + p.face->Advance(p.id) * perUnit * p.squeeze, c.right * kCell + 1);
        }
        g += head.glyphCount;
    }
    EXPECT_EQ(g, placed.size());
    // SARA AA is drawn at its own width, past the consonant's cell, not narrowed into one.
    EXPECT_EQ(placed[0].glyphCount, 3u);
    EXPECT_DOUBLE_EQ(placed[0].squeeze, 1.0);
    EXPECT_GT(placed[2].x, kCell * 0.9);
}

// A row drawn in stretches of several looks: every glyph of every stretch stands where the
// whole row puts it, and ShowGrid tells the columns the row is shown in.
TEST(GridOrderTest, StretchesOfARowStandWhereTheWholeRowShowsThem) {
    const CScaledFont font = Printer();
    if (!FaceHas(font, U'\u05d0'))
        GTEST_SKIP() << "no face draws Hebrew";
    struct Case {
        std::u32string text;
        GridReading reading;
        std::vector<std::size_t> cuts; // where stretches begin, past 0
    };
    // 03 <shem> = "<olam> (1)" + 42, and a left-to-right row with Hebrew and a number in it.
    const Case cases[] = {
        {U"03 \u05e9\u05dd = \"\u05e2\u05d5\u05dc\u05dd (1)\" + 42", {3, true}, {3, 6, 8, 19, 21}},
        {U"03 \u05e9\u05dd = \"\u05e2\u05d5\u05dc\u05dd (1)\" + 42", {3, true}, {4, 13, 14}},
        {U"x = \"\u05e9\u05dc\u05d5\u05dd\" + 12 # (3)", {}, {4, 10, 13, 15}},
    };
    const auto key = [](const PlacedGlyph& g) {
        return std::make_pair(static_cast<long>(std::lround(g.x * 8)), g.id);
    };
    std::vector<PlacedGlyph> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.cuts));
        const std::vector<int> columns = Columns(c.text.size());
        const int end = static_cast<int>(c.text.size());
        PlaceGrid(font, 0, c.text, columns, end, kCell, placed, c.reading);
        std::vector<std::pair<long, std::uint32_t>> whole;
        for (const PlacedGlyph& g : placed)
            whole.push_back(key(g));
        std::vector<int> shown;
        ShowGrid(c.text, columns, end, c.reading, shown);
        std::vector<std::pair<long, std::uint32_t>> pieces;
        std::vector<std::size_t> bounds{0};
        bounds.insert(bounds.end(), c.cuts.begin(), c.cuts.end());
        bounds.push_back(c.text.size());
        for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
            const GridExtent extent = PlaceGrid(font, 0, c.text, columns, end, kCell, placed,
                                                c.reading, GridPart{bounds[k], bounds[k + 1]});
            const auto [low, high] =
                std::minmax_element(shown.begin() + static_cast<std::ptrdiff_t>(bounds[k]),
                                    shown.begin() + static_cast<std::ptrdiff_t>(bounds[k + 1]));
            EXPECT_EQ(extent.leftColumn, *low) << "stretch " << k;
            EXPECT_EQ(extent.rightColumn, *high + 1) << "stretch " << k;
            for (const PlacedGlyph& g : placed) {
                pieces.push_back(key(g));
                // Within the stretch's own cells.
                EXPECT_GE(ColumnOf(g), *low) << "stretch " << k;
                EXPECT_LE(ColumnOf(g), *high) << "stretch " << k;
            }
        }
        std::sort(whole.begin(), whole.end());
        std::sort(pieces.begin(), pieces.end());
        EXPECT_EQ(pieces, whole);
    }
    // The first row read from the right: 42 at the left of its text, the row number first.
    std::vector<int> shown;
    const Case& first = cases[0];
    ShowGrid(first.text, Columns(first.text.size()), static_cast<int>(first.text.size()),
             first.reading, shown);
    EXPECT_EQ((std::vector<int>(shown.begin(), shown.begin() + 3)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shown[first.text.size() - 2], 3);                   // '4'
    EXPECT_EQ(shown[3], static_cast<int>(first.text.size()) - 1); // shin, at the right
}

} // namespace

// A band's text (a run by its advances) reads as a row does: right-to-left words shown
// from the right, letters joined and conjuncts formed, within the width it was measured
// with, and each character spelled once for the text layer. Plain text keeps its pens.
TEST(RunOrderTest, ARunIsShownInDisplayOrderAndShapedWithinItsWidth) {
    const CScaledFont band = CScaledFont::Make(BandRequestFor(-168, 50, 400, "Arial", 1200));
    std::vector<PlacedGlyph> placed;
    const double x = 500;
    const double end = PlaceRun(band, x, U"Tab", placed);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_DOUBLE_EQ(placed[1].x, x + band.AdvanceExact(U'T'));
    EXPECT_DOUBLE_EQ(end, x + band.AdvanceExact(U'T') + band.AdvanceExact(U'a') +
                              band.AdvanceExact(U'b'));

    const struct {
        const char* what;
        std::u32string text;
        char32_t rightmost; // of the letters: the word's first
        bool joins;
    } cases[] = {
        {"a Hebrew name, with a Latin extension left of it",
         U"\u05D3\u05D5\u05D7-\u05E9\u05E0\u05EA\u05D9.txt", U'\u05D3', false},
        {"Arabic", U"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645", U'\u0633', true},
        {"Hebrew inside a Latin line", U"report \u05E9\u05DC\u05D5\u05DD 2", U'\u05E9', false},
        {"Devanagari conjuncts", U"\u0928\u092E\u0938\u094D\u0924\u0947", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!FaceHas(band, c.text[0]) && !FaceHas(band, c.text.back()))
            continue;
        double measured = 0;
        for (const char32_t cp : c.text)
            measured += band.AdvanceExact(cp);
        EXPECT_DOUBLE_EQ(PlaceRun(band, x, c.text, placed), x + measured);
        std::u32string spelled;
        double left = placed.front().x, right = left;
        double firstX = -1;
        std::size_t contextual = 0;
        for (const PlacedGlyph& g : placed) {
            ASSERT_NE(g.face, nullptr);
            EXPECT_NE(g.id, 0u);
            const char32_t first = g.textLength > 0 ? *g.text : g.codePoint;
            if (g.textLength > 0)
                spelled.append(g.text, g.textLength);
            else if (g.codePoint != 0)
                spelled += g.codePoint;
            if (c.rightmost != 0 && first == c.rightmost && firstX < 0)
                firstX = g.x;
            const double perUnit = band.PixelSize() * band.HorizontalScale() / g.face->UnitsPerEm();
            left = std::min(left, g.x);
            right = std::max(right, g.x + g.face->Advance(g.id) * perUnit * g.squeeze);
            if (g.codePoint == 0 || g.face->GlyphFor(g.codePoint) != g.id)
                ++contextual;
        }
        std::u32string sortedSpelled = spelled, sortedText = c.text;
        std::sort(sortedSpelled.begin(), sortedSpelled.end());
        std::sort(sortedText.begin(), sortedText.end());
        EXPECT_EQ(sortedSpelled, sortedText) << "every character once";
        EXPECT_GE(left, x - 1);
        EXPECT_LE(right, x + measured + 2);
        if (c.rightmost != 0) {
            // The word's first letter stands right of all the other letters of its script.
            for (const PlacedGlyph& g : placed) {
                const char32_t cp = g.textLength > 0 ? *g.text : g.codePoint;
                if (cp >= 0x0590 && cp < 0x0700 && cp != c.rightmost) {
                    EXPECT_LT(g.x, firstX) << static_cast<int>(cp);
                }
            }
        }
        if (c.joins) {
            EXPECT_GE(contextual, 3u) << "joined letters take contextual forms";
        }
        if (c.rightmost == 0) {
            EXPECT_GT(contextual, 0u) << "the half form of sa is no glyph of the character map";
        }
    }
}
