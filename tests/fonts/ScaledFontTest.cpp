// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include <gtest/gtest.h>

#include "fonts/FontRequestFor.h"
#include "fonts/FontResolver.h"
#include "fonts/ScaledFont.h"

namespace {

// Checks the metrics, character widths and glyph choice of CScaledFont at 1200 dpi. Printer()
// builds a font from a LogFont through RequestFor(), Band() builds one from plain numbers through
// BandRequestFor(), and both end in CScaledFont::Make(). The results are compared with fixed
// figures and with each other, so the tests need the Liberation fonts and WenQuanYi Micro Hei to
// be installed.
constexpr int kDpi = 1200;
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz";

// A width of 0 keeps the natural width; any other narrows or widens the characters.
CScaledFont Printer(int height, int weight = 400, int width = 0) {
    LogFont font; // "Courier New", fixed pitch
    font.height = height;
    font.weight = weight;
    font.width = width;
    return CScaledFont::Make(RequestFor(font, kDpi));
}

// Takes the width before the weight, the other way round from Printer(); swapped arguments would
// still compile.
CScaledFont Band(int height, int width, int weight) {
    return CScaledFont::Make(BandRequestFor(height, width, weight, "Arial", kDpi));
}

// The figures the printer surface has always measured at 1200 dpi (Qt on FreeType).
TEST(ScaledFontTest, MetricsMatchThePrinterSurface) {
    struct Case {
        bool mono;
        // At 1200 dpi 133 pixels are about 8 points: 133 * 72 / 1200 = 7.98.
        int pixels;
        int weight;
        // The alphabet column is 0 where it is not checked. It is not 26 times the average: 26 *
        // 79.8125 = 2075.125 gives 2075, while 26 * 80 would be 2080.
        int ascent, descent, leading, average, alphabet;
    } cases[] = {
        {true, 133, 400, 111, 40, 0, 80, 2075},  {true, 133, 700, 111, 40, 0, 80, 2075},
        {true, 100, 400, 83, 30, 0, 60, 1560},   {true, 200, 400, 167, 60, 0, 120, 3120},
        {true, 267, 400, 222, 80, 0, 160, 4166}, {false, 168, 400, 152, 36, 6, 97, 0},
        {false, 168, 700, 152, 36, 6, 102, 0},   {false, 400, 400, 362, 85, 13, 232, 0},
        {false, 400, 700, 362, 85, 13, 244, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.mono ? "mono " : "sans ") << c.pixels << " w" << c.weight);
        const CScaledFont font =
            c.mono ? Printer(-c.pixels, c.weight) : Band(-c.pixels, 0, c.weight);
        EXPECT_EQ(font.Face()->Family(), c.mono ? "Liberation Mono" : "Liberation Sans");
        EXPECT_EQ(font.Ascent(), c.ascent);
        EXPECT_EQ(font.Descent(), c.descent);
        EXPECT_EQ(font.Height(), c.ascent + c.descent);
        EXPECT_EQ(font.ExternalLeading(), c.leading);
        // For 168 pixels this is 152 + 36 + 6 = 194.
        EXPECT_EQ(font.LinePitch(), c.ascent + c.descent + c.leading);
        EXPECT_EQ(font.AveCharWidth(), c.average);
        if (c.alphabet) {
            EXPECT_EQ(font.TextExtent(kAlphabet), c.alphabet);
        }
    }
    const CScaledFont mono = Printer(-133);
    EXPECT_EQ(mono.LinePitch(), 151);
    // Integer division drops the fraction, 2075 / 26 = 79.8, which is why this is 79 while the
    // rounded advance below is 80.
    EXPECT_EQ(mono.TextExtent(kAlphabet) / 26, 79);
    EXPECT_DOUBLE_EQ(mono.AdvanceExact(U'a'), 79.8125);
    EXPECT_EQ(mono.Advance(U'a'), 80);
    EXPECT_EQ(Band(-168, 0, 400).LinePitch(), 194);
}

TEST(ScaledFontTest, ExtentSumsUnroundedAdvancesWithoutKerning) {
    const CScaledFont sans = Band(-168, 0, 400);
    // "AV" kerns in Liberation Sans; the extent is the plain sum.
    const double a = sans.AdvanceExact(U'A');
    const double v = sans.AdvanceExact(U'V');
    // Rounded once at the end. Rounding each advance first could be off by up to half a pixel per
    // character, or 5 pixels over these ten.
    EXPECT_EQ(sans.TextExtent("AVAVAVAVAV"), static_cast<int>(std::lround(5 * (a + v))));
    EXPECT_EQ(sans.TextExtent(U"AVAVAVAVAV"), sans.TextExtent("AVAVAVAVAV"));
    EXPECT_EQ(sans.TextExtent(""), 0);
    // UTF-8 and UTF-32 agree beyond ASCII; a broken byte measures as U+FFFD.
    EXPECT_EQ(sans.TextExtent("caf\xC3\xA9 \xE4\xB8\xAD"), sans.TextExtent(U"café 中"));
    // The literal is split because "\xFFb" would be read as one longer hexadecimal escape.
    EXPECT_EQ(sans.TextExtent("a\xFF"
                              "b"),
              sans.TextExtent(U"a\uFFFDb"));
    // These are the first two bytes of a three-byte character; each counts as a broken byte of its
    // own, hence two U+FFFD.
    EXPECT_EQ(sans.TextExtent("\xE4\xB8"), sans.TextExtent(U"\uFFFD\uFFFD"));
}

TEST(ScaledFontTest, PrinterFontWidthKeepsWholePercentSteps) {
    // 8 pt at width 60: 60 / 80 = 75 %, so each character advances 79.8125 * 0.75.
    const CScaledFont narrow = Printer(-133, 400, 60);
    // The divisor is the rounded average 80; the exact advance 79.8125 would give 0.7518 instead.
    EXPECT_DOUBLE_EQ(narrow.HorizontalScale(), 0.75);
    EXPECT_NEAR(narrow.AdvanceExact(U'a'), 79.8125 * 0.75, 1.0 / 64);
    EXPECT_EQ(narrow.AveCharWidth(), 60);
    EXPECT_EQ(narrow.LinePitch(), 151) << "a width leaves the height alone";
    // The sign of a width is ignored.
    EXPECT_DOUBLE_EQ(Printer(-133, 400, -60).HorizontalScale(), 0.75);
    EXPECT_DOUBLE_EQ(Printer(-133, 400, 0).HorizontalScale(), 1.0);
}

TEST(ScaledFontTest, BandWidthResolvesAgainstLetterFrequency) {
    const CScaledFont natural = Band(-168, 0, 400);
    const double frequency = CScaledFont::LetterFrequencyWidth(*natural.Face());
    // Liberation Sans holds Arial's metrics: a-z and space by frequency give Arial's 904,
    // against its all-glyph OS/2 average 1187.
    EXPECT_NEAR(frequency, 904, 1);
    const FacePtr narrow = CFontResolver::Shared().Condensed(*natural.Face(), 400, false);
    ASSERT_NE(narrow, nullptr) << "fonts-liberation has Liberation Sans Narrow";
    const double narrowFrequency = CScaledFont::LetterFrequencyWidth(*narrow);
    const CScaledFont narrowNatural = CScaledFont::Make(
        {narrow->Family(), 168, 400, false, false, 0, FontRequest::WidthRule::LetterFrequency});
    ASSERT_EQ(narrowNatural.Face(), narrow);
    // 74 device units is Liberation Sans's own width, Liberation Sans Narrow's 61; their
    // geometric mean 67 parts the widths the condensed member takes from the squeezed ones.
    struct Case {
        int width;
        bool condensed;
    } cases[] = {{42, true},  {50, true},  {61, true},  {67, true},
                 {68, false}, {73, false}, {74, false}, {120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const CScaledFont band = Band(-168, c.width, 400);
        const CScaledFont& own = c.condensed ? narrowNatural : natural;
        EXPECT_EQ(band.Face(), own.Face());
        const double average = c.condensed ? narrowFrequency : frequency;
        EXPECT_NEAR(band.HorizontalScale(), c.width / (average * 168 / 2048), 1e-9);
        EXPECT_NEAR(band.AveCharWidth(), c.width, 1);
        EXPECT_NEAR(band.AdvanceExact(U'e'), own.AdvanceExact(U'e') * band.HorizontalScale(),
                    1.0 / 32);
        EXPECT_EQ(band.LinePitch(), own.LinePitch()) << "a width leaves the height alone";
    }
    // The A4 landscape bands (a virtual page 6308 wide): height 168, widths w / 125, w / 150
    // and w / 100 bold. Liberation Sans was squeezed to 0.67, 0.57 and 0.78 for them; its
    // Narrow member takes 0.82, 0.69 and 0.96, bold for the bold band.
    struct Figures {
        int width, weight;
        const char* file;
        double scale;
    } bands[] = {{50, 400, "LiberationSansNarrow-Regular.ttf", 0.8217},
                 {42, 400, "LiberationSansNarrow-Regular.ttf", 0.6902},
                 {63, 700, "LiberationSansNarrow-Bold.ttf", 0.9554}};
    for (const Figures& f : bands) {
        SCOPED_TRACE(f.width);
        const CScaledFont band = Band(168, f.width, f.weight);
        EXPECT_NEAR(band.HorizontalScale(), f.scale, 1e-4);
        const std::string& path = band.Face()->FilePath();
        EXPECT_EQ(path.substr(path.rfind('/') + 1), f.file);
    }
    EXPECT_EQ(CFontResolver::Shared().Condensed(*natural.Face(), 400, true)->Family(),
              "Liberation Sans Narrow");
}

// What the condensed member lacks comes from the face it stands in for, at the band's
// scale, before any other fallback: Liberation Sans has Hebrew, its Narrow member not.
TEST(ScaledFontTest, CondensedBandDrawsWhatItLacksFromItsFamily) {
    const CScaledFont band = Band(-168, 50, 400);
    ASSERT_EQ(band.Face()->Family(), "Liberation Sans Narrow");
    ASSERT_EQ(band.Face()->GlyphFor(U'\u05D0'), 0u);
    const CScaledFont regular = Band(-168, 0, 400);
    for (const char32_t c : {U'\u05D0', U'\u20AA'}) {
        SCOPED_TRACE(static_cast<int>(c));
        const CScaledFont::Glyph glyph = band.GlyphOf(c);
        ASSERT_NE(glyph.face, nullptr);
        EXPECT_EQ(glyph.face, regular.Face().get());
        EXPECT_NEAR(glyph.advance, regular.AdvanceExact(c) * band.HorizontalScale(), 1.0 / 32);
    }
    // A letter with its mark is drawn from the first face that has both.
    EXPECT_EQ(band.FaceOf(U"\u05E9\u05B8"), regular.Face().get());
    const CFontFace* accented = band.FaceOf(U"e\u0301");
    EXPECT_EQ(accented,
              band.Face()->GlyphFor(0x301) != 0 ? band.Face().get() : regular.Face().get());
}

TEST(ScaledFontTest, ControlCharactersShowTheirPictures) {
    const CScaledFont mono = Printer(-133);
    struct Case {
        // Below 0x20 the picture is the code plus 0x2400, so 0x1B gives 0x241B; 0x7F does not
        // follow that sum and has 0x2421.
        char32_t control, picture;
    } cases[] = {{0x00, 0x2400}, {0x09, 0x2409}, {0x0C, 0x240C},
                 {0x1B, 0x241B}, {0x1F, 0x241F}, {0x7F, 0x2421}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.control));
        const CScaledFont::Glyph glyph = mono.GlyphOf(c.control);
        EXPECT_EQ(glyph.shown, c.picture);
        ASSERT_NE(glyph.face, nullptr);
        EXPECT_NE(glyph.id, 0u);
        // A glyph number means something only in the face it came with, which need not be the
        // primary one.
        EXPECT_EQ(glyph.face->GlyphFor(c.picture), glyph.id);
        EXPECT_GT(glyph.advance, 0);
        EXPECT_EQ(mono.TextExtent(std::u32string(1, c.control)),
                  mono.TextExtent(std::u32string(1, c.picture)));
    }
    // A NUL inside UTF-8 text is a character, not its end.
    EXPECT_EQ(mono.TextExtent(std::string_view("a\0b", 3)), mono.TextExtent(U"a\u2400b"));
}

TEST(ScaledFontTest, MissingCharactersComeFromFallbackFaces) {
    const CScaledFont mono = Printer(-133);
    const CScaledFont::Glyph cjk = mono.GlyphOf(U'中');
    ASSERT_NE(cjk.face, nullptr);
    EXPECT_EQ(cjk.face->Family(), "WenQuanYi Micro Hei");
    EXPECT_EQ(cjk.face->GlyphFor(U'中'), cjk.id);
    // Glyph 0 is .notdef, the sign that a face lacks the character.
    EXPECT_NE(cjk.id, 0u);
    // Scaled by the fallback face's own em: a CJK ideograph is about one em wide.
    EXPECT_NEAR(cjk.advance, 133, 14);
    const CScaledFont::Glyph own = mono.GlyphOf(U'a');
    // A character the primary face has must not be taken from a fallback.
    EXPECT_EQ(own.face, mono.Face().get());
    // A code point no face has draws a visible U+FFFD (the primary's .notdef is blank).
    for (const char32_t none : {char32_t{0x10FFFD}, char32_t{0xF0000}}) {
        const CScaledFont::Glyph stand = mono.GlyphOf(none);
        ASSERT_NE(stand.face, nullptr);
        // Converted to integers because a char32_t cannot be written to a narrow stream in C++20.
        EXPECT_EQ(static_cast<std::uint32_t>(stand.shown), 0xFFFDu) << std::hex << +none;
        EXPECT_EQ(stand.face->GlyphFor(0xFFFD), stand.id);
        EXPECT_NE(stand.id, 0u);
        EXPECT_GT(stand.advance, 0);
    }
}

TEST(ScaledFontTest, RequestsFromRecordsAreClamped) {
    struct Case {
        // 64 bits wide, so that the magnitude of INT32_MIN can be formed without overflow.
        std::int64_t height;
        int dpi, pixels;
    } cases[] = {{-133, 1200, 133},
                 {133, 1200, 133},
                 {0, 1200, 200},
                 {0, 300, 50},
                 {0, 0, 1},
                 {-2000000000, 1200, kMaxFontPixelSize},
                 {INT32_MIN, 1200, kMaxFontPixelSize}};
    // Height 0 stands for 12 points, 1200 * 12 / 72 = 200 and 300 * 12 / 72 = 50, and the result
    // is at least 1 even at 0 dpi.
    for (const Case& c : cases)
        EXPECT_EQ(FontPixelSize(c.height, c.dpi), c.pixels) << c.height << " at " << c.dpi;
    // Weight 0 means the normal 400; other values are clamped to 1 through 1000.
    EXPECT_EQ(FontWeight(0), 400);
    EXPECT_EQ(FontWeight(-5), 1);
    EXPECT_EQ(FontWeight(5000), 1000);

    LogFont record;
    // The sign of a width is ignored, and INT32_MIN has no positive counterpart in 32 bits, so
    // this is the hardest value to take.
    record.width = INT32_MIN;
    record.height = INT32_MIN;
    const CScaledFont huge = CScaledFont::Make(RequestFor(record, kDpi));
    EXPECT_GT(huge.LinePitch(), 0);
    EXPECT_GT(huge.TextExtent("x"), 0);
    EXPECT_LE(huge.HorizontalScale(), 40.0);
}

} // namespace
