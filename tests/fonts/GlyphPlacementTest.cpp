// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fonts/FontRequestFor.h"
#include "fonts/GlyphPlacement.h"

namespace {

constexpr int kCell = 79; // the printer font's column at 133 pixels: 0.6 em, whole units

CScaledFont Printer(bool colourPictures = true) {
    LogFont font; // "Courier New", fixed pitch
    font.height = -133;
    FontRequest request = RequestFor(font, 1200);
    request.colourPictures = colourPictures;
    return CScaledFont::Make(request);
}

// The printer font drawing emoji from outline faces alone.
CScaledFont OutlinePrinter() {
    return Printer(false);
}

// Right edge of a placed glyph's advance, as drawn (narrowing included).
double RightOf(const CScaledFont& font, const PlacedGlyph& g) {
    const double perUnit = font.PixelSize() * font.HorizontalScale() / g.face->UnitsPerEm();
    return g.x + g.face->Advance(g.id) * perUnit * g.squeeze;
}

// Whether the first cluster must be narrowed; a control picture's face is the machine's
// fallback, so its narrowing follows from that face's own width.
enum Narrow { kNo, kYes, kIfWider };

// Each cluster's glyphs stay within the cells from its column to the next cluster's (the
// last one's to the row's end), whatever the face that draws it; what fits is not
// narrowed.
TEST(GlyphPlacementTest, EveryClusterKeepsToItsCells) {
    const CScaledFont font = OutlinePrinter();
    const struct {
        const char* what;
        std::u32string text;
        std::vector<int> columns;
        int end;
        Narrow narrowed; // the first cluster
    } cases[] = {
        {"a ZWJ family the face draws as three faces, and a bar",
         U"\U0001F468\u200D\U0001F469\u200D\U0001F467|",
         {0, 0, 0, 0, 0, 2},
         3,
         kYes},
        {"a flag the face draws as two boxed letters",
         U"\U0001F1E9\U0001F1EA|",
         {0, 0, 2},
         3,
         kYes},
        {"a control picture ending the row", U"\u0001", {0}, 1, kIfWider},
        {"a control picture before text", U"\u0001 mark", {0, 1, 2, 3, 4, 5}, 6, kIfWider},
        {"a wide character ending the row keeps its two cells", U"\u4E2D", {0}, 2, kNo},
        {"an emoji ending the row", U"x\U0001F600", {0, 1}, 3, kNo},
        {"a letter with two marks", U"e\u0301\u0323|", {0, 0, 0, 1}, 2, kNo},
        {"plain letters", U"ab", {0, 1}, 2, kNo},
    };
    const double x = 1000;
    std::vector<PlacedGlyph> placed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double right = PlaceGrid(font, x, c.text, c.columns, c.end, kCell, placed).right;
        ASSERT_FALSE(placed.empty());
        const PlacedGlyph& lead = placed[0];
        const double natural = lead.face->Advance(lead.id) * font.PixelSize() *
                               font.HorizontalScale() / lead.face->UnitsPerEm();
        // Placement lets a glyph over its room by up to 5% stand as it is.
        const bool wider = natural > (c.columns.size() > 1 ? c.columns[1] : c.end) * kCell * 1.05;
        const bool expected = c.narrowed == kIfWider ? wider : c.narrowed == kYes;
        EXPECT_EQ(lead.squeeze < 1, expected) << lead.squeeze << " natural " << natural;
        EXPECT_LE(right, x + c.end * kCell * 1.05);
        std::size_t first = 0; // code point of the glyph's cluster
        for (const PlacedGlyph& g : placed) {
            ASSERT_NE(g.face, nullptr);
            if (g.textLength > 0)
                first = static_cast<std::size_t>(g.text - c.text.data());
            else if (g.codePoint != 0)
                first = c.text.find(g.codePoint == U'\u2401' ? U'\u0001' : g.codePoint, first);
            ASSERT_LT(first, c.text.size()) << std::hex << +g.codePoint;
            std::size_t next = first;
            while (next < c.text.size() && c.columns[next] == c.columns[first])
                ++next;
            const double cellX = x + c.columns[first] * kCell;
            const double limit = x + (next < c.text.size() ? c.columns[next] : c.end) * kCell;
            EXPECT_GE(g.x, cellX - 0.05 * kCell);
            EXPECT_LE(RightOf(font, g), limit + 0.05 * kCell)
                << "glyph " << g.id << " of the cluster at column " << c.columns[first];
        }
    }
}

// The glyph that stands for a whole cluster in the text layer covers its cells; a single
// glyph is the face's own for what it shows.
TEST(GlyphPlacementTest, AClusterIsOneTextOverItsCells) {
    const CScaledFont font = OutlinePrinter();
    const std::u32string text = U"\U0001F468\u200D\U0001F469\u200D\U0001F467|";
    std::vector<PlacedGlyph> placed;
    PlaceGrid(font, 0, text, std::vector<int>{0, 0, 0, 0, 0, 2}, 3, kCell, placed);
    ASSERT_GE(placed.size(), 2u);
    EXPECT_EQ(placed[0].text, text.data());
    EXPECT_EQ(placed[0].textLength, 5u);
    EXPECT_EQ(placed[0].cells, 2);
    const PlacedGlyph& bar = placed.back();
    EXPECT_EQ(static_cast<std::uint32_t>(bar.codePoint), static_cast<std::uint32_t>(U'|'));
    EXPECT_EQ(bar.x, 2.0 * kCell);
    EXPECT_EQ(bar.cells, 1);
    EXPECT_TRUE(bar.mapped);
    EXPECT_EQ(bar.face->GlyphFor(U'|'), bar.id);
    for (std::size_t k = 1; k + 1 < placed.size(); ++k)
        EXPECT_EQ(placed[k].textLength, 0u) << k;
}

// Emoji a colour face has: one picture each, within the cluster's cells and the line,
// over one hidden glyph that spells the cluster out and whose advance is exactly its cells;
// what follows stands at its own column, drawn as before.
TEST(GlyphPlacementTest, ColourEmojiArePicturesInTheirCellsOverTheirText) {
    const CScaledFont font = Printer();
    if (font.ColourFaceOf(U"\U0001F44D") == nullptr)
        GTEST_SKIP() << "no colour emoji face is installed";
    const struct {
        const char* what;
        std::u32string cluster;
        int width;
    } cases[] = {
        {"ZWJ sequence", U"\U0001F469\u200D\U0001F4BB", 2},
        {"skin tone", U"\U0001F44D\U0001F3FD", 2},
        {"flag", U"\U0001F1E9\U0001F1EA", 2},
        {"keycap", U"1\uFE0F\u20E3", 1},
        {"a pictograph alone", U"\U0001F600", 2},
    };
    const double x = 1000;
    std::vector<PlacedGlyph> placed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u32string text = c.cluster + U"|";
        std::vector<int> columns(c.cluster.size(), 0);
        columns.push_back(c.width);
        PlaceGrid(font, x, text, columns, c.width + 1, kCell, placed);
        const double limit = x + c.width * kCell;
        int pictures = 0, hidden = 0;
        const ColourBitmap* image = nullptr;
        for (const PlacedGlyph& g : placed) {
            if (g.image) {
                ++pictures;
                image = g.image;
                EXPECT_FALSE(g.hidden);
                EXPECT_EQ(g.cells, 0);
                EXPECT_GE(g.x, x - 0.01);
                EXPECT_LE(g.x + g.imageWidth, limit + 0.01);
                EXPECT_GT(g.imageWidth, 0.9 * c.width * kCell); // as wide as the cells allow
                EXPECT_LE(g.imageTop, font.Ascent() + 0.01);
                EXPECT_GE(g.imageTop - g.imageHeight, -font.Descent() - 0.01);
            } else if (g.hidden) {
                ++hidden;
                EXPECT_EQ(g.cells, c.width);
                EXPECT_NEAR(RightOf(font, g), limit, 0.05);
                if (c.cluster.size() > 1) {
                    EXPECT_TRUE(g.actualText);
                    EXPECT_EQ(std::u32string(g.text, g.textLength), c.cluster);
                } else {
                    EXPECT_EQ(g.codePoint, c.cluster[0]);
                }
            }
        }
        EXPECT_EQ(pictures, 1);
        EXPECT_EQ(hidden, 1);
        ASSERT_FALSE(placed.empty());
        EXPECT_EQ(static_cast<std::uint32_t>(placed.back().codePoint),
                  static_cast<std::uint32_t>(U'|'));
        EXPECT_EQ(placed.back().x, limit);
        // Drawn again, the same picture: a document holds it once.
        PlaceGrid(font, x, text, columns, c.width + 1, kCell, placed);
        const auto again = std::find_if(placed.begin(), placed.end(),
                                        [](const PlacedGlyph& g) { return g.image != nullptr; });
        ASSERT_NE(again, placed.end());
        EXPECT_EQ(again->image, image);
    }
}

// Text presentation, letters, ideographs and a font asked without pictures keep their
// outline glyphs, none hidden.
TEST(GlyphPlacementTest, TextPresentationAndOutlineFontsDrawNoPictures) {
    const CScaledFont colour = Printer();
    const CScaledFont outline = OutlinePrinter();
    const struct {
        const char* what;
        const CScaledFont& font;
        std::u32string cluster;
        int width;
    } cases[] = {
        {"a heart with the text selector", colour, U"\u2764\uFE0E", 1},
        {"a heart without a selector", colour, U"\u2764", 1},
        {"a digit", colour, U"1", 1},
        {"an ideograph", colour, U"\u4E2D", 2},
        {"a skin tone in an outline font", outline, U"\U0001F44D\U0001F3FD", 2},
        {"a keycap in an outline font", outline, U"1\uFE0F\u20E3", 1},
    };
    std::vector<PlacedGlyph> placed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceGrid(c.font, 0, c.cluster, std::vector<int>(c.cluster.size(), 0), c.width, kCell,
                  placed);
        ASSERT_FALSE(placed.empty());
        for (const PlacedGlyph& g : placed) {
            EXPECT_EQ(g.image, nullptr);
            EXPECT_FALSE(g.hidden);
            EXPECT_FALSE(g.face->ColourOnly());
        }
    }
}

} // namespace
