// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fonts/FontResolver.h"

namespace {

// Checks the shared font resolver against the fonts of a prepared Linux machine: requests by
// family name, fallback by code point, the family lists, and loading by path and index. Each test
// takes its resolver from Shared(), and comparing two FacePtr values asks whether both calls gave
// the same face object. The expected names and paths belong to installed fonts, so a failure can
// come from the machine's font setup as well as from the resolver.
bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(FontResolverTest, NamesResolveAsFontconfigMapsThem) {
    CFontResolver& fonts = CFontResolver::Shared();
    struct Case {
        const char* asked;
        int weight;
        bool italic;
        const char* family;
        const char* file; // ends the path
    } cases[] = {
        {"Courier New", 400, false, "Liberation Mono", "LiberationMono-Regular.ttf"},
        {"Courier New", 700, false, "Liberation Mono", "LiberationMono-Bold.ttf"},
        {"Courier New", 400, true, "Liberation Mono", "LiberationMono-Italic.ttf"},
        {"Arial", 400, false, "Liberation Sans", "LiberationSans-Regular.ttf"},
        {"Arial", 700, false, "Liberation Sans", "LiberationSans-Bold.ttf"},
        {"Liberation Mono", 400, false, "Liberation Mono", "LiberationMono-Regular.ttf"},
    };
    // The ASSERT inside ends the whole test, so after a null face neither the later rows nor the
    // checks below the loop run.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.asked << " " << c.weight << (c.italic ? " italic" : ""));
        const FacePtr face = fonts.Resolve(c.asked, c.weight, c.italic);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->Family(), c.family);
        const std::string& path = face->FilePath();
        // Only the file name is compared, so the folder may differ between machines. For a path
        // ending in "/LiberationMono-Bold.ttf" the text after the last slash is taken; without a
        // slash, npos + 1 wraps to 0 and the whole path is compared.
        EXPECT_EQ(path.substr(path.rfind('/') + 1), c.file);
        EXPECT_FALSE(face->IsCff());
    }
    // One face object per file: asked again, or by another name that lands on it.
    EXPECT_EQ(fonts.Resolve("Courier New", 400, false),
              fonts.Resolve("Liberation Mono", 400, false));
    EXPECT_TRUE(fonts.Resolve("Courier New", 400, false)->IsFixedPitch());
    EXPECT_FALSE(fonts.Resolve("Arial", 400, false)->IsFixedPitch());
    // An unknown family with the fixed-pitch hint still gives a fixed-pitch face.
    const FacePtr unknown = fonts.Resolve("No Such Family 123", 400, false, true);
    // Must be fatal, because the next check dereferences the face.
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->IsFixedPitch()) << unknown->Family();
}

TEST(FontResolverTest, FallbackFindsAnEmbeddableFaceForTheCodePoint) {
    CFontResolver& fonts = CFontResolver::Shared();
    struct Case {
        char32_t cp;
        std::vector<std::string> families; // any of these, by what setup installs
    } cases[] = {
        {0x4E2D, {"WenQuanYi Micro Hei"}}, // 中, from a collection
        {0x1F600, {"Symbola"}},            // grinning face: monochrome outlines, never colour
        {0x2400, {"Noto Sans Symbols2", "Symbola"}}, // control picture for NUL
    };
    for (const Case& c : cases) {
        // The cast makes the trace a plain number: 0x4E2D shows as 20013.
        SCOPED_TRACE(static_cast<unsigned>(c.cp));
        const FacePtr face = fonts.FallbackFor(c.cp, 400, false);
        ASSERT_NE(face, nullptr);
        // This is gmock's matcher, not the helper at the top: the face's family must equal one of
        // the listed names.
        EXPECT_THAT(c.families, testing::Contains(face->Family()));
        // Glyph 0 is the "missing glyph" box, so a nonzero id shows that the face really has the
        // character.
        EXPECT_NE(face->GlyphFor(c.cp), 0u);
        EXPECT_FALSE(face->IsCff());
        // Cached: the same face again, also for its neighbours in the block.
        EXPECT_EQ(fonts.FallbackFor(c.cp, 400, false), face);
    }
    // Two null results would also be equal, but the loop has already asserted that 0x4E2D has a
    // face.
    EXPECT_EQ(fonts.FallbackFor(0x4E2E, 400, false), fonts.FallbackFor(0x4E2D, 400, false));
    // Private use and unassigned planes: nobody has them.
    EXPECT_EQ(fonts.FallbackFor(0x10FFFD, 400, false), nullptr);
    // Asked twice on purpose: a miss must still be a miss when the resolver has met the code point
    // before.
    EXPECT_EQ(fonts.FallbackFor(0x10FFFD, 400, false), nullptr);
    // One past 0x10FFFF, the last Unicode code point, so it is no valid character at all.
    EXPECT_EQ(fonts.FallbackFor(0x110000, 400, false), nullptr);
}

TEST(FontResolverTest, FamiliesListsEmbeddableFamilies) {
    CFontResolver& fonts = CFontResolver::Shared();
    const std::vector<std::string> all = fonts.Families(false);
    const std::vector<std::string> fixed = fonts.Families(true);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // Relies on the order checked above: adjacent_find sees only equal neighbours, and sorting is
    // what brings duplicates together.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "no duplicates";
    EXPECT_TRUE(Contains(all, "Liberation Sans"));
    EXPECT_TRUE(Contains(all, "Liberation Mono"));
    EXPECT_TRUE(Contains(fixed, "Liberation Mono"));
    EXPECT_FALSE(Contains(fixed, "Liberation Sans"));
    // Together with the loop below, this makes the fixed-pitch list a proper subset of the full
    // one.
    EXPECT_LT(fixed.size(), all.size());
    for (const std::string& family : fixed)
        EXPECT_TRUE(Contains(all, family)) << family;
    // Type 1 and CFF-only families cannot be embedded as TrueType, so they are not offered.
    EXPECT_FALSE(Contains(all, "Nimbus Mono PS"));
}

TEST(FontResolverTest, LoadTakesEachMemberOfACollection) {
    CFontResolver& fonts = CFontResolver::Shared();
    const std::string ttc = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    const FacePtr first = fonts.Load(ttc, 0);
    const FacePtr second = fonts.Load(ttc, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The index is part of a face's identity: one path with two indexes gives two objects, while
    // the same pair gives the same object again.
    EXPECT_NE(first, second);
    EXPECT_EQ(first, fonts.Load(ttc, 0));
    EXPECT_NE(first->PostScriptName(), second->PostScriptName());
    // An index the collection lacks, a path that does not exist and a file that is no font are all
    // reported as null.
    EXPECT_EQ(fonts.Load(ttc, 7), nullptr);
    EXPECT_EQ(fonts.Load("/nonexistent/font.ttf", 0), nullptr);
    EXPECT_EQ(fonts.Load("/etc/passwd", 0), nullptr);
}

} // namespace
