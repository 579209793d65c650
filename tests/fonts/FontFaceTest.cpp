// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <thread>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include <gtest/gtest.h>

#include "fonts/FontResolver.h"
#include "fonts/FreeTypeFace.h"

namespace {

// A font program read back with FreeType, as a PDF renderer would.
class ReadBack {
public:
    // FreeType reads a memory face in place and does not copy it, so m_bytes keeps the data alive
    // as long as the face is open. Bytes that are no font leave m_face null; check Ok() before
    // using the other methods.
    explicit ReadBack(const std::string& bytes) : m_bytes(bytes) {
        FT_Init_FreeType(&m_library);
        m_ok = FT_New_Memory_Face(m_library, reinterpret_cast<const FT_Byte*>(m_bytes.data()),
                                  static_cast<FT_Long>(m_bytes.size()), 0, &m_face) == 0;
    }
    // The face goes before the library, because closing the library frees whatever faces it still
    // holds. The bytes are released last, after this body has run.
    ~ReadBack() {
        if (m_ok)
            FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    bool Ok() const { return m_ok; }
    FT_Face Face() const { return m_face; }
    // Points in the glyph's outline (0 for an empty glyph).
    int Points(std::uint32_t glyph) const {
        // Without scaling no pixel size has to be set first. A failed load gives -1, which stays
        // distinct from the 0 of an empty glyph.
        if (FT_Load_Glyph(m_face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            return -1;
        return m_face->glyph->outline.n_points;
    }
    // The glyph's advance in font units, as the program gives it.
    long Advance(std::uint32_t glyph) const {
        if (FT_Load_Glyph(m_face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            return -1;
        // Unscaled loading leaves this in font units instead of 26.6 pixels, so it compares
        // directly with CFontFace::Advance().
        return m_face->glyph->advance.x;
    }

private:
    std::string m_bytes;
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    bool m_ok = false;
};

// The exact numbers belong to the Liberation Mono design, so another font answering for Courier
// New fails here. Its pitch of 1229 in 2048 units is about 0.6 em.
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
    // Glyph 0 is .notdef, the answer for a character the face does not have.
    EXPECT_EQ(mono->GlyphFor(U'中'), 0u);
    // A glyph id past the end of the face has no advance and must not read beyond the table.
    EXPECT_EQ(mono->Advance(1000000), 0);
    const FacePtr italic = CFontResolver::Shared().Resolve("Courier New", 400, true);
    EXPECT_LT(italic->ItalicAngle(), 0);
    // A character beyond the BMP in a face that has some.
    const FacePtr symbola = CFontResolver::Shared().FallbackFor(0x1F600, 400, false);
    ASSERT_NE(symbola, nullptr);
    EXPECT_NE(symbola->GlyphFor(0x1F600), 0u);
    // This is U+9F600, inside the Unicode range but in a plane with no assigned characters.
    EXPECT_EQ(symbola->GlyphFor(0x1F600 + 0x80000), 0u);
}

// Glyph ids in the subset are those of the full face, so the same id can be looked up in both
// programs and their outlines compared by point count.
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
        // A face need not have all three characters. Glyph 0 is left out, since it would test
        // .notdef instead of a requested glyph.
        for (std::uint32_t g : asked) {
            if (g != 0)
                present.push_back(g);
        }
        ASSERT_FALSE(present.empty());
        const std::string subset = face->Subset(present, {}, 0);
        ASSERT_FALSE(subset.empty());
        const std::string whole = face->StandaloneData();
        EXPECT_LT(subset.size() * 10, whole.size()) << "a few glyphs make a small program";

        ReadBack back(subset);
        ASSERT_TRUE(back.Ok());
        EXPECT_EQ(back.Face()->units_per_EM, face->UnitsPerEm());
        // Keeping ids means the glyph count must exceed the highest one: if that were 74, at least
        // 75 slots would be needed, however few are filled.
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
        // The check makes sense only if the face has a B and its glyph was not requested. The slot
        // must then load as empty; a failed load would give -1 and fail.
        if (dropped != 0 && std::find(present.begin(), present.end(), dropped) == present.end()) {
            EXPECT_EQ(back.Points(dropped), 0);
        }
    }
    EXPECT_TRUE(sans->Subset({}, {}, 0).size() > 0) << ".notdef alone still makes a font";
}

// A program for glyphs the PDF gives one width says that width for each of them, and keeps
// their outlines and side bearings; without one, each glyph keeps its own advance.
TEST(FontFaceTest, SubsetCanGiveEveryGlyphOneAdvance) {
    CFontResolver& fonts = CFontResolver::Shared();
    const FacePtr sans = fonts.Resolve("Arial", 400, false);
    const FacePtr cjk = fonts.FallbackFor(U'中', 400, false);
    ASSERT_NE(sans, nullptr);
    ASSERT_NE(cjk, nullptr);
    for (const FacePtr& face : {sans, cjk}) {
        SCOPED_TRACE(face->Family());
        std::vector<std::uint32_t> glyphs;
        for (const char32_t c : {U'i', U'W', U'中', U'文'}) {
            if (face->GlyphFor(c) != 0)
                glyphs.push_back(face->GlyphFor(c));
        }
        std::sort(glyphs.begin(), glyphs.end());
        // Integer division rounds down: a face of 2048 units gets 2433, one of 1000 units gets
        // 1188.
        const int cells = face->UnitsPerEm() * 1188 / 1000; // two columns of a grid
        // A last argument of 0 leaves the advances alone, and a positive one replaces them. Both
        // programs hold the same glyphs, so the comparison below isolates that one difference.
        ReadBack own(face->Subset(glyphs, {}, 0));
        ReadBack even(face->Subset(glyphs, {}, cells));
        ASSERT_TRUE(own.Ok() && even.Ok());
        for (const std::uint32_t g : glyphs) {
            SCOPED_TRACE(g);
            EXPECT_EQ(own.Advance(g), face->Advance(g));
            EXPECT_EQ(even.Advance(g), cells);
            EXPECT_EQ(even.Points(g), own.Points(g));
            FT_Load_Glyph(own.Face(), g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
            // The value is copied out of the glyph slot, which a later load in the same face
            // overwrites.
            const FT_Pos bearing = own.Face()->glyph->metrics.horiBearingX;
            FT_Load_Glyph(even.Face(), g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
            EXPECT_EQ(even.Face()->glyph->metrics.horiBearingX, bearing);
        }
    }
}

// The character map looked up a block at a time and the advances read from hmtx give what
// FreeType gives for the whole face: every mapped code point, the unmapped ones of the BMP,
// and every glyph's unscaled advance. Faces: the mono and sans text faces, a CJK face with
// tens of thousands of glyphs, and a face with code points beyond the BMP.
TEST(FontFaceTest, CharacterMapAndAdvancesMatchFreeType) {
    CFontResolver& fonts = CFontResolver::Shared();
    // The face with characters beyond the BMP must stay last, because the check on astral code
    // points picks it by shared.back().
    const std::vector<FacePtr> shared = {
        fonts.Resolve("Courier New", 400, false), fonts.Resolve("Arial", 700, true),
        fonts.FallbackFor(U'中', 400, false), fonts.FallbackFor(0x1F600, 400, false)};
    for (const FacePtr& known : shared) {
        ASSERT_NE(known, nullptr);
        SCOPED_TRACE(known->FilePath());
        // A face of its own, so no block was filled before.
        const auto face = CFreeTypeFace::Load(known->FilePath(), known->FaceIndex(), {});
        ASSERT_NE(face, nullptr);
        // A separate library and face serve as the reference, so the expected values do not pass
        // through the class under test.
        FT_Library library = nullptr;
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        FT_Face ft = nullptr;
        ASSERT_EQ(FT_New_Face(library, face->FilePath().c_str(), face->FaceIndex(), &ft), 0);
        ASSERT_EQ(FT_Select_Charmap(ft, FT_ENCODING_UNICODE), 0);

        std::vector<bool> mapped(0x10000, false);
        int astral = 0;
        // Counts over all three comparisons below. The first four mismatches are printed and later
        // ones just counted, so a broken table does not flood the log but still fails the test.
        int mismatches = 0;
        FT_UInt glyph = 0;
        // FreeType walks the mapped code points in rising order and sets glyph to 0 when there are
        // no more.
        for (FT_ULong c = FT_Get_First_Char(ft, &glyph); glyph != 0;
             c = FT_Get_Next_Char(ft, c, &glyph)) {
            if (c < 0x10000)
                mapped[c] = true;
            else
                ++astral;
            if (face->GlyphFor(static_cast<char32_t>(c)) != glyph && ++mismatches < 5)
                ADD_FAILURE() << "U+" << std::hex << c << " maps to " << std::dec
                              << face->GlyphFor(static_cast<char32_t>(c)) << ", not " << glyph;
        }
        EXPECT_EQ(mismatches, 0);
        // The walk above shows what is mapped; this pass catches glyphs invented for the rest of
        // the BMP, such as from a block filled wrongly.
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (!mapped[c] && face->GlyphFor(c) != 0 && ++mismatches < 5)
                ADD_FAILURE() << "unmapped U+" << std::hex << static_cast<unsigned>(c);
        }
        EXPECT_EQ(mismatches, 0);
        if (known == shared.back()) {
            EXPECT_GT(astral, 0) << "the face maps code points beyond the BMP";
        }

        ASSERT_EQ(face->GlyphCount(), ft->num_glyphs);
        std::vector<FT_Fixed> advances(static_cast<std::size_t>(ft->num_glyphs));
        // Unscaled advances come back as plain font units, not 16.16 fixed point, so they can be
        // compared with the int from Advance().
        ASSERT_EQ(FT_Get_Advances(ft, 0, static_cast<FT_UInt>(advances.size()), FT_LOAD_NO_SCALE,
                                  advances.data()),
                  0);
        for (std::size_t g = 0; g < advances.size(); ++g) {
            const int advance = face->Advance(static_cast<std::uint32_t>(g));
            if (advance != advances[g] && ++mismatches < 5)
                ADD_FAILURE() << "glyph " << g << " advances " << advance << ", not "
                              << advances[g];
        }
        EXPECT_EQ(mismatches, 0);
        // The glyph count itself is the first id out of range, where an off-by-one would show.
        EXPECT_EQ(face->Advance(static_cast<std::uint32_t>(advances.size())), 0);
        FT_Done_Face(ft);
        FT_Done_FreeType(library);
    }
}

// Threads asking a fresh face for the same blocks at once all get the same answers (the
// first block published is kept; TSan watches the rest).
TEST(FontFaceTest, BlocksFilledFromManyThreadsAgree) {
    const FacePtr known = CFontResolver::Shared().Resolve("Arial", 400, false);
    ASSERT_NE(known, nullptr);
    // Loaded anew because the shared face may already have been asked for these characters, which
    // would leave the threads nothing to race for.
    const auto face = CFreeTypeFace::Load(known->FilePath(), known->FaceIndex(), {});
    ASSERT_NE(face, nullptr);
    const std::u32string text = U"Grüße, Ελληνικά, кириллица – “quotes” €";
    // Sized before the threads start, so the references they hold stay valid. Each thread appends
    // to its own list and needs no lock.
    std::vector<std::vector<std::uint32_t>> seen(8);
    {
        // The jthreads join when this scope closes, so the lists are complete before they are read
        // below.
        std::vector<std::jthread> threads;
        for (auto& glyphs : seen)
            threads.emplace_back([&face, &text, &glyphs] {
                for (char32_t c : text)
                    glyphs.push_back(face->GlyphFor(c));
            });
    }
    for (const auto& glyphs : seen)
        EXPECT_EQ(glyphs, seen.front());
    // Agreement among the threads is not enough, as they could all be wrong; the shared face gives
    // the glyphs to expect.
    for (std::size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(seen.front()[i], known->GlyphFor(text[i])) << i;
    EXPECT_NE(face->GlyphFor(U'€'), 0u);
    EXPECT_EQ(face->GlyphFor(U'中'), 0u) << "a block the face has nothing of";
}

// Accepts either result of shaping e with a combining acute: two glyphs with the mark placed over
// the base, or one precomposed glyph. In both cases the total advance must be that of a plain e,
// so the accent does not push the following text along.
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
        // The mark reports the cluster of its base, index 0, although its own code point is at
        // index 1.
        EXPECT_EQ(shaped[1].cluster, 0u);
        EXPECT_NE(shaped[1].xOffset, 0) << "the acute is moved over the base";
    } else {
        EXPECT_EQ(shaped[0].glyph, sans->GlyphFor(U'é')) << "composed into the precomposed glyph";
    }
    EXPECT_TRUE(sans->Shape(U"", false).empty());
}

} // namespace
