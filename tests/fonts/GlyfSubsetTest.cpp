// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <map>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <hb.h>

#include "fonts/FontResolver.h"
#include "fonts/FreeTypeFace.h"
#include "fonts/GlyfSubset.h"

namespace {

std::uint32_t Tag(const char* name) {
    return HB_TAG(name[0], name[1], name[2], name[3]);
}

// A face's tables, copied, to be handed to the subsetter as they are or spoiled.
std::map<std::uint32_t, std::string> TablesOf(const CFontFace& face) {
    std::map<std::uint32_t, std::string> tables;
    hb_blob_t* file = hb_blob_create_from_file_or_fail(face.FilePath().c_str());
    hb_face_t* hb = hb_face_create(file, static_cast<unsigned int>(face.FaceIndex()));
    for (const char* name : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "OS/2", "post"}) {
        hb_blob_t* table = hb_face_reference_table(hb, Tag(name));
        unsigned int length = 0;
        const char* data = hb_blob_get_data(table, &length);
        tables[Tag(name)] = std::string(data ? data : "", data ? length : 0);
        hb_blob_destroy(table);
    }
    hb_face_destroy(hb);
    hb_blob_destroy(file);
    return tables;
}

std::string Subset(const std::map<std::uint32_t, std::string>& tables,
                   const std::vector<std::uint32_t>& glyphs,
                   const std::vector<std::pair<char32_t, std::uint32_t>>& characters = {}) {
    return SubsetGlyfFont(
        [&tables](std::uint32_t tag) {
            const auto it = tables.find(tag);
            return it == tables.end() ? std::string_view() : std::string_view(it->second);
        },
        glyphs, characters, 0);
}

std::uint32_t Sum(const std::string& font) {
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at + 4 <= font.size(); at += 4)
        sum += static_cast<std::uint32_t>(static_cast<unsigned char>(font[at])) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(font[at + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(font[at + 2])) << 8 |
               static_cast<unsigned char>(font[at + 3]);
    return sum;
}

// A font program loaded by FreeType from memory, as poppler and mupdf load it.
struct Loaded {
    explicit Loaded(const std::string& bytes) {
        FT_Init_FreeType(&library);
        ok = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                static_cast<FT_Long>(bytes.size()), 0, &face) == 0;
    }
    ~Loaded() {
        if (ok)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    // The glyph's outline points and instruction bytes; -1 when it does not load.
    std::pair<int, int> Glyph(std::uint32_t glyph) const {
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            return {-1, -1};
        return {face->glyph->outline.n_points, static_cast<int>(face->glyph->control_len)};
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool ok = false;
};

// Accented letters are composites in Liberation Sans: their parts come along, every
// outline is the face's own, no instructions are left, the character map holds what it was
// given, and the whole font sums to the magic number its head records.
TEST(GlyfSubsetTest, KeepsCompositePartsDropsHintingAndMapsTheCharactersGiven) {
    const FacePtr sans = CFontResolver::Shared().Resolve("Arial", 400, false);
    ASSERT_NE(sans, nullptr);
    ASSERT_FALSE(sans->IsCff());
    const auto tables = TablesOf(*sans);
    const std::uint32_t e = sans->GlyphFor(U'é');
    const std::uint32_t a = sans->GlyphFor(U'A');
    const std::string font = Subset(tables, {a, e}, {{U'A', a}, {U'é', e}, {U'B', 9999}});
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(Sum(font), 0xB1B0AFBAu);

    Loaded subset(font);
    ASSERT_TRUE(subset.ok);
    FT_Face original = nullptr;
    ASSERT_EQ(FT_New_Face(subset.library, sans->FilePath().c_str(), sans->FaceIndex(), &original),
              0);
    ASSERT_EQ(FT_Load_Glyph(original, e, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE), 0);
    ASSERT_EQ(original->glyph->format, FT_GLYPH_FORMAT_COMPOSITE) << "é is made of parts";
    EXPECT_EQ(subset.face->num_glyphs, static_cast<FT_Long>(std::max(a, e) + 1));
    for (const std::uint32_t glyph : {a, e}) {
        ASSERT_EQ(FT_Load_Glyph(original, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
        const int points = original->glyph->outline.n_points;
        EXPECT_GT(points, 0);
        EXPECT_EQ(subset.Glyph(glyph), std::make_pair(points, 0)) << "glyph " << glyph;
        EXPECT_EQ(subset.face->glyph->advance.x, original->glyph->advance.x);
    }
    FT_Done_Face(original);
    EXPECT_EQ(subset.Glyph(sans->GlyphFor(U'B')).first, 0) << "a glyph not asked for is empty";
    EXPECT_EQ(FT_Get_Char_Index(subset.face, U'A'), a);
    EXPECT_EQ(FT_Get_Char_Index(subset.face, U'é'), e);
    EXPECT_EQ(FT_Get_Char_Index(subset.face, U'B'), 0u) << "a glyph not kept is not mapped";
    EXPECT_EQ(FT_Get_Char_Index(subset.face, U'C'), 0u);
}

// A glyph no character given maps, as a mark placed by shaping, is still found in the
// program's character map under the code points the face maps to it.
TEST(GlyfSubsetTest, ShapedGlyphsAreMappedFromTheFace) {
    const FacePtr sans = CFontResolver::Shared().Resolve("Arial", 400, false);
    ASSERT_NE(sans, nullptr);
    const std::uint32_t mark = sans->GlyphFor(0x301);
    const std::uint32_t e = sans->GlyphFor(U'e');
    ASSERT_NE(mark, 0u);
    const std::string font = sans->Subset({e, mark}, {{U'e', e}}, 0);
    Loaded subset(font);
    ASSERT_TRUE(subset.ok);
    EXPECT_EQ(FT_Get_Char_Index(subset.face, U'e'), e);
    EXPECT_EQ(FT_Get_Char_Index(subset.face, 0x301), mark);
    EXPECT_GT(subset.Glyph(mark).first, 0);
}

// A CFF face (ghostscript's URW fonts, which setup installs) goes through HarfBuzz's
// subsetter, loaded for it: a bare CFF table holding the glyph's outline.
TEST(GlyfSubsetTest, CffFacesAreSubsetByHarfBuzz) {
    const auto face =
        CFreeTypeFace::Load("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", 0, {});
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->IsCff());
    const std::uint32_t a = face->GlyphFor(U'A');
    ASSERT_NE(a, 0u);
    const std::string small = face->Subset({a}, {{U'A', a}}, 0);
    const std::string more = face->Subset({a, face->GlyphFor(U'B'), face->GlyphFor(U'C')}, {}, 0);
    ASSERT_GE(small.size(), 4u);
    EXPECT_EQ(small[0], 1) << "CFF major version 1";
    EXPECT_LT(small.size(), more.size()) << "the outlines asked for, no more";
}

// Tables that are missing, cut short or point outside the face give no program, so the
// caller subsets another way instead of embedding a broken one.
TEST(GlyfSubsetTest, RefusesTablesItCannotTrust) {
    const FacePtr sans = CFontResolver::Shared().Resolve("Arial", 400, false);
    ASSERT_NE(sans, nullptr);
    const auto good = TablesOf(*sans);
    const std::uint32_t a = sans->GlyphFor(U'A');
    ASSERT_FALSE(Subset(good, {a}).empty());
    const auto spoiled = [&good](const char* name, std::size_t size) {
        auto tables = good;
        tables[Tag(name)].resize(size);
        return tables;
    };
    auto farLoca = good;
    // Every offset beyond the end of glyf (short offsets count in words).
    for (std::size_t at = 0; at + 2 <= farLoca[Tag("loca")].size(); at += 2)
        farLoca[Tag("loca")].replace(at, 2, "\xFF\xFF");
    const struct {
        const char* what;
        std::map<std::uint32_t, std::string> tables;
    } cases[] = {
        {"no glyf", spoiled("glyf", 0)},          {"head cut short", spoiled("head", 40)},
        {"loca cut short", spoiled("loca", 8)},   {"hmtx cut short", spoiled("hmtx", 8)},
        {"glyf cut short", spoiled("glyf", 100)}, {"offsets past glyf", farLoca},
    };
    for (const auto& spoilt : cases)
        EXPECT_TRUE(Subset(spoilt.tables, {a}).empty()) << spoilt.what;
}

} // namespace
