// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <gtest/gtest.h>

#include "fonts/FontResolver.h"

namespace {

// A font program read back with FreeType, as a PDF renderer would.
class ReadBack {
public:
    explicit ReadBack(const std::string& bytes) : m_bytes(bytes) {
        FT_Init_FreeType(&m_library);
        m_ok = FT_New_Memory_Face(m_library, reinterpret_cast<const FT_Byte*>(m_bytes.data()),
                                  static_cast<FT_Long>(m_bytes.size()), 0, &m_face) == 0;
    }
    ~ReadBack() {
        if (m_ok)
            FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    bool Ok() const { return m_ok; }
    FT_Face Face() const { return m_face; }
    // Points in the glyph's outline (0 for an empty glyph).
    int Points(std::uint32_t glyph) const {
        if (FT_Load_Glyph(m_face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            return -1;
        return m_face->glyph->outline.n_points;
    }

private:
    std::string m_bytes;
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    bool m_ok = false;
};

TEST(FontFaceTest, DesignMetricsOfLiberationMono) {
    const FacePtr mono = CFontResolver::Shared().Resolve("Courier New", 400, false);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->UnitsPerEm(), 2048);
    EXPECT_EQ(mono->Ascender(), 1705);
    EXPECT_EQ(mono->Descender(), -615);
    EXPECT_EQ(mono->LineGap(), 0);
    EXPECT_EQ(mono->AverageCharWidth(), 1229);
    EXPECT_EQ(mono->Weight(), 400);
    EXPECT_EQ(mono->ItalicAngle(), 0);
    EXPECT_GT(mono->CapHeight(), 0);
    EXPECT_EQ(mono->PostScriptName(), "LiberationMono");
    const CFontFace::Box box = mono->BoundingBox();
    EXPECT_LT(box.yMin, 0);
    EXPECT_GT(box.yMax, mono->CapHeight());
    for (char32_t c : {U'a', U'W', U' ', U'é'})
        EXPECT_EQ(mono->Advance(mono->GlyphFor(c)), 1229) << static_cast<unsigned>(c);
    EXPECT_EQ(mono->GlyphFor(U'中'), 0u);
    EXPECT_EQ(mono->Advance(1000000), 0);
    const FacePtr italic = CFontResolver::Shared().Resolve("Courier New", 400, true);
    EXPECT_LT(italic->ItalicAngle(), 0);
    // A character beyond the BMP in a face that has some.
    const FacePtr symbola = CFontResolver::Shared().FallbackFor(0x1F600, 400, false);
    ASSERT_NE(symbola, nullptr);
    EXPECT_NE(symbola->GlyphFor(0x1F600), 0u);
    EXPECT_EQ(symbola->GlyphFor(0x1F600 + 0x80000), 0u);
}

TEST(FontFaceTest, SubsetKeepsGlyphIdsAndOutlines) {
    CFontResolver& fonts = CFontResolver::Shared();
    const FacePtr sans = fonts.Resolve("Arial", 400, false);
    const FacePtr cjk = fonts.FallbackFor(U'中', 400, false);
    ASSERT_NE(sans, nullptr);
    ASSERT_NE(cjk, nullptr);
    for (const FacePtr& face : {sans, cjk}) {
        SCOPED_TRACE(face->Family());
        const std::vector<std::uint32_t> asked = {face->GlyphFor(U'A'), face->GlyphFor(U'g'),
                                                  face->GlyphFor(U'中')};
        std::vector<std::uint32_t> present;
        for (std::uint32_t g : asked) {
            if (g != 0)
                present.push_back(g);
        }
        ASSERT_FALSE(present.empty());
        const std::string subset = face->Subset(present);
        ASSERT_FALSE(subset.empty());
        const std::string whole = face->StandaloneData();
        EXPECT_LT(subset.size() * 10, whole.size()) << "a few glyphs make a small program";

        ReadBack back(subset);
        ASSERT_TRUE(back.Ok());
        EXPECT_EQ(back.Face()->units_per_EM, face->UnitsPerEm());
        EXPECT_GT(back.Face()->num_glyphs,
                  static_cast<FT_Long>(*std::max_element(present.begin(), present.end())));
        ReadBack original(whole);
        ASSERT_TRUE(original.Ok());
        for (std::uint32_t g : present) {
            EXPECT_GT(back.Points(g), 0) << "glyph " << g;
            EXPECT_EQ(back.Points(g), original.Points(g)) << "glyph " << g;
        }
        // A glyph left out has no outline (the space-like gap between kept ids).
        const std::uint32_t dropped = face->GlyphFor(U'B');
        if (dropped != 0 && std::find(present.begin(), present.end(), dropped) == present.end()) {
            EXPECT_EQ(back.Points(dropped), 0);
        }
    }
    EXPECT_TRUE(sans->Subset({}).size() > 0) << ".notdef alone still makes a font";
}

TEST(FontFaceTest, ShapesACombiningSequence) {
    const FacePtr sans = CFontResolver::Shared().Resolve("Arial", 400, false);
    ASSERT_NE(sans, nullptr);
    const auto shaped = sans->Shape(U"e\u0301", false);
    ASSERT_FALSE(shaped.empty());
    for (const auto& glyph : shaped)
        EXPECT_NE(glyph.glyph, 0u);
    int advance = 0;
    for (const auto& glyph : shaped)
        advance += glyph.xAdvance;
    EXPECT_EQ(advance, sans->Advance(sans->GlyphFor(U'e'))) << "the mark takes no room";
    if (shaped.size() == 2) {
        EXPECT_EQ(shaped[1].cluster, 0u);
        EXPECT_NE(shaped[1].xOffset, 0) << "the acute is moved over the base";
    } else {
        EXPECT_EQ(shaped[0].glyph, sans->GlyphFor(U'é')) << "composed into the precomposed glyph";
    }
    EXPECT_TRUE(sans->Shape(U"", false).empty());
}

} // namespace
