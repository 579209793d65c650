// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>

#include <gtest/gtest.h>

#include "fonts/FontRequestFor.h"
#include "fonts/FontResolver.h"
#include "fonts/ScaledFont.h"
#include "tests/fonts/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Checks which font file answers when a condensed face is wanted, and what is drawn with when
// there is none. One test asks the machine's own fonts through a table of families and styles. The
// fixture instead builds a private fontconfig setup in a temporary folder, and its test runs four
// resolvers in turn over one choice file. What an earlier run learned reaches the next through
// that file, and FontconfigLoaded() tells whether the answer came from there or from a new search.
constexpr char kLiberation[] = "/usr/share/fonts/truetype/liberation/";

// A path without a slash comes back whole, because rfind then gives npos and npos + 1 wraps to 0.
// A null face gets a printable name, so that a missing member can be compared like any other.
std::string FileName(const FacePtr& face) {
    if (!face)
        return "(none)";
    const std::string& path = face->FilePath();
    return path.substr(path.rfind('/') + 1);
}

TEST(CondensedFaceTest, EachStyleTakesTheMatchingCondensedMember) {
    CFontResolver fonts;
    struct Case {
        const char* family;
        int weight;
        bool italic;
        const char* file; // nullptr: the family has no condensed member
    } cases[] = {
        {"Arial", 400, false, "LiberationSansNarrow-Regular.ttf"},
        {"Arial", 700, false, "LiberationSansNarrow-Bold.ttf"},
        {"Arial", 400, true, "LiberationSansNarrow-Italic.ttf"},
        {"Arial", 700, true, "LiberationSansNarrow-BoldItalic.ttf"},
        {"DejaVu Sans", 400, false, "DejaVuSansCondensed.ttf"},
        {"DejaVu Sans", 700, true, "DejaVuSansCondensed-BoldOblique.ttf"},
        {"Liberation Serif", 400, false, nullptr},
        {"Liberation Mono", 700, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " " << c.weight << " " << c.italic);
        // Condensed() starts from the face that was resolved, not from the family asked for, which
        // is why Arial leads to Liberation Sans Narrow files.
        const FacePtr face = fonts.Resolve(c.family, c.weight, c.italic);
        ASSERT_NE(face, nullptr);
        const FacePtr condensed = fonts.Condensed(*face, c.weight, c.italic);
        EXPECT_EQ(FileName(condensed), c.file ? c.file : "(none)");
        // A second request must give the same face object, or null again, not merely an equal
        // file.
        EXPECT_EQ(fonts.Condensed(*face, c.weight, c.italic), condensed) << "asked once";
    }
}

// A private fontconfig that knows only Liberation Sans (no Narrow), with the per-user
// places and the choice file inside the temporary folder.
class CondensedChoiceTest : public testing::Test {
protected:
    // The skip ends SetUp and keeps the test body from running. Narrow is looked for here although
    // it is copied much later, so the test does not stop halfway for want of it.
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                 "LiberationSansNarrow-Regular.ttf"}) {
            if (!fs::exists(std::string(kLiberation) + file))
                GTEST_SKIP() << "fonts-liberation is not installed";
        }
        fs::create_directories(m_folder / "fonts");
        fs::create_directories(m_folder / "etc"); // the configuration's folder is stamped
        for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"})
            fs::copy_file(std::string(kLiberation) + file,
                          m_folder / ("fonts/" + std::string(file)));
        WriteConfig(false);
        // These must be set before a resolver is made, since fontconfig reads its environment when
        // it loads.
        m_folder.SetEnv("FONTCONFIG_FILE", (m_folder / "etc/fonts.conf").c_str());
        m_folder.SetEnv("XDG_CONFIG_HOME", (m_folder / "config").c_str());
        m_folder.SetEnv("XDG_DATA_HOME", (m_folder / "data").c_str());
        m_folder.SetEnv("XDG_CACHE_HOME", (m_folder / "cache").c_str());
        m_folder.SetEnv("FC_LANG", nullptr);
    }

    // Fontconfig scans just the folders listed here, so installed system fonts cannot slip into
    // the answers.
    void WriteConfig(bool withNarrow) {
        std::string dirs = "<dir>" + (m_folder / "fonts") + "</dir>";
        if (withNarrow)
            dirs += "<dir>" + (m_folder / "narrow") + "</dir>";
        CTemporaryFolder::Write(m_folder / "etc/fonts.conf",
                                "<?xml version=\"1.0\"?>\n<fontconfig>" + dirs + "<cachedir>" +
                                    (m_folder / "fccache") + "</cachedir></fontconfig>\n");
    }

    CTemporaryFolder m_folder;
    // Must stay below m_folder: members are initialized in declaration order, and this path is
    // built from it.
    const std::string m_choices = m_folder / "cache/quenderly/font-choices";
};

TEST_F(CondensedChoiceTest, WithoutACondensedMemberTheBandSqueezesTheRegularFace) {
    double squeezed = 0;
    {
        CFontResolver fonts(m_choices);
        const CScaledFont band =
            CScaledFont::Make(BandRequestFor(-168, 50, 400, "Arial", 1200), &fonts);
        ASSERT_NE(band.Face(), nullptr);
        EXPECT_EQ(FileName(band.Face()), "LiberationSans-Regular.ttf");
        squeezed = band.HorizontalScale();
        // The scale is the wanted width over the face's natural one, taken from font units to a
        // height of 168 with 2048 units per em. A mean of 1024 units would be 84 wide and give 50
        // / 84, about 0.595.
        EXPECT_NEAR(squeezed, 50 / (CScaledFont::LetterFrequencyWidth(*band.Face()) * 168 / 2048),
                    1e-9);
        EXPECT_LT(squeezed, 0.7);
        EXPECT_EQ(fonts.Condensed(*band.Face(), 400, false), nullptr);
        EXPECT_TRUE(fonts.FontconfigLoaded());
    }
    // That there is none is remembered as the face is, so the next run need not ask again.
    {
        CFontResolver fonts(m_choices);
        const CScaledFont band =
            CScaledFont::Make(BandRequestFor(-168, 50, 400, "Arial", 1200), &fonts);
        EXPECT_EQ(FileName(band.Face()), "LiberationSans-Regular.ttf");
        EXPECT_DOUBLE_EQ(band.HorizontalScale(), squeezed);
        EXPECT_FALSE(fonts.FontconfigLoaded());
    }
    // Once a condensed member is installed (a folder fontconfig scans changed), the
    // remembered "none" is not trusted and the member is found.
    fs::create_directories(m_folder / "narrow");
    // The font is in place before the configuration names its folder, so the next resolver finds
    // both.
    fs::copy_file(std::string(kLiberation) + "LiberationSansNarrow-Regular.ttf",
                  m_folder / "narrow/LiberationSansNarrow-Regular.ttf");
    WriteConfig(true);
    {
        CFontResolver fonts(m_choices);
        const CScaledFont band =
            CScaledFont::Make(BandRequestFor(-168, 50, 400, "Arial", 1200), &fonts);
        EXPECT_EQ(FileName(band.Face()), "LiberationSansNarrow-Regular.ttf");
        // Above 0.8 means a natural width below 50 / 0.8 = 62.5, so Narrow needs far less
        // squeezing than the regular face did.
        EXPECT_GT(band.HorizontalScale(), 0.8);
        EXPECT_TRUE(fonts.FontconfigLoaded());
        // Bold has no Narrow member here: the real bold is squeezed rather than the
        // Narrow regular emboldened.
        const CScaledFont bold =
            CScaledFont::Make(BandRequestFor(-168, 63, 700, "Arial", 1200), &fonts);
        EXPECT_EQ(FileName(bold.Face()), "LiberationSans-Bold.ttf");
        EXPECT_FALSE(bold.Synthetic(*bold.Face()).Any());
    }
    // And the condensed answer itself is remembered.
    {
        CFontResolver fonts(m_choices);
        const CScaledFont band =
            CScaledFont::Make(BandRequestFor(-168, 50, 400, "Arial", 1200), &fonts);
        EXPECT_EQ(FileName(band.Face()), "LiberationSansNarrow-Regular.ttf");
        EXPECT_FALSE(fonts.FontconfigLoaded());
    }
}

} // namespace
