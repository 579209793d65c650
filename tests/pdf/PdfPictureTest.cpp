// SPDX-License-Identifier: GPL-3.0-or-later
// Colour pictures on a page: one image object per distinct picture in a document, with a
// soft mask only where some pixel is not opaque, drawn in the box placement gave it; a page
// without pictures has no image resources at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "PdfTestSupport.h"
#include "fonts/FontRequestFor.h"
#include "fonts/FontResolver.h"
#include "fonts/GlyphPlacement.h"
#include "pdf/Deflater.h"

using namespace pdftest;

namespace {

ColourBitmap Picture(int size, std::uint8_t red, bool opaque) {
    ColourBitmap bitmap;
    bitmap.width = bitmap.height = size;
    bitmap.opaque = opaque;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool edge = !opaque && (x == 0 || y == 0);
            bitmap.rgba.insert(bitmap.rgba.end(),
                               {red, 40, 200, edge ? std::uint8_t{0} : std::uint8_t{255}});
        }
    }
    return bitmap;
}

// A picture drawn with its box: left at x, top 100 units above the baseline, 160 wide.
CPdfPage::Glyph Placed(const CFontFace* face, const ColourBitmap& bitmap, double x) {
    CPdfPage::Glyph g{face, 1, x, 0, 0, nullptr, 0, 0};
    g.image = &bitmap;
    g.imageTop = 100;
    g.imageWidth = 160;
    g.imageHeight = 150;
    return g;
}

TEST(PdfPictureTest, EachDistinctPictureIsOneImageOfTheDocument) {
    TempDir dir;
    const PdfDevice device = PdfDevice::A4(true);
    const FacePtr face = CFontResolver::Shared().Resolve("Liberation Mono", 400, false);
    ASSERT_NE(face, nullptr);
    const ColourBitmap masked = Picture(16, 230, false);
    const ColourBitmap opaque = Picture(8, 20, true);
    const std::string path = dir.File("pictures.pdf");
    CDeflater deflater(6);
    CPdfDocument doc;
    ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions())));
    // Two pages that use the masked picture, one of them twice and with text around it
    // (the hidden glyph under a picture is set invisibly), and a page with none.
    std::string firstContent;
    for (int p = 0; p < 3; ++p) {
        CPdfPage page(device.Geometry());
        std::vector<CPdfPage::Glyph> row;
        row.push_back(CPdfPage::Glyph{face.get(), face->GlyphFor(U'a'), 1000, 0, U'a'});
        if (p < 2) {
            CPdfPage::Glyph hidden{face.get(), face->GlyphFor(U'b'), 1079, 0, U'b'};
            hidden.hidden = true;
            row.push_back(hidden);
            row.push_back(Placed(face.get(), masked, 1079));
        }
        if (p == 0) {
            row.push_back(Placed(face.get(), masked, 1400));
            row.push_back(Placed(face.get(), opaque, 1700));
        }
        page.DrawGlyphs(2000, 133, 1, 79, row.data(), row.size());
        CDeflater store(0);
        PdfFinishedPage finished = page.Finish(store);
        if (p == 0)
            firstContent = finished.content;
        EXPECT_EQ(finished.images.size(), p == 0 ? 2u : p == 1 ? 1u : 0u);
        ASSERT_TRUE(doc.AddPage(finished));
    }
    ASSERT_EQ("", ErrorText(doc.Close()));
    if (const char* keep = std::getenv("QUENDERLY_KEEP_OUTPUT"))
        Shell("cp " + Quote(path) + " " + Quote(keep));

    // Pictures go outside the text object, each upright in its box: the masked one with its
    // top at 2000 - 100 and its bottom 150 below that.
    EXPECT_NE(firstContent.find("ET\nq 160 0 0 -150 1079 2050 cm /I0 Do Q\n"), std::string::npos)
        << firstContent;
    EXPECT_NE(firstContent.find("q 160 0 0 -150 1400 2050 cm /I0 Do Q\n"), std::string::npos);
    EXPECT_NE(firstContent.find("/I1 Do"), std::string::npos);
    EXPECT_NE(firstContent.find("3 Tr"), std::string::npos) << firstContent;

    const CommandResult check = Shell("qpdf --check " + Quote(path));
    EXPECT_EQ(0, check.status) << check.output;
    EXPECT_EQ(std::string::npos, check.output.find("WARNING")) << check.output;
    // Four uses of two images (three on page 1, one on page 2); one soft mask.
    const CommandResult list =
        Shell("pdfimages -list " + Quote(path) + " | awk 'NR > 2 { print $1, $3, $4, $5 }'");
    EXPECT_EQ(list.output, "1 image 16 16\n1 smask 16 16\n1 image 16 16\n1 smask 16 16\n"
                           "1 image 8 8\n2 image 16 16\n2 smask 16 16\n");
    const CommandResult ids = Shell("pdfimages -list " + Quote(path) +
                                    " | awk 'NR > 2 { print $3, $11 }' | sort -u | cut -d' ' -f1");
    EXPECT_EQ(ids.output, "image\nimage\nsmask\n");
    // The page without pictures names no XObject.
    const auto pageNames = [&](int page) {
        return Shell("qpdf --qdf --object-streams=disable " + Quote(path) +
                     " - 2>/dev/null | awk '/^%% Page " + std::to_string(page) +
                     "$/ { p = 1; next } /^%% (Page|Contents)/ { p = 0 } p' | grep -a -c XObject")
            .output;
    };
    EXPECT_EQ(pageNames(1), "1\n");
    EXPECT_EQ(pageNames(3), "0\n");
    // The text stays: the visible letter and the hidden one under the picture.
    const CommandResult text = Shell("pdftotext -raw " + Quote(path) + " -");
    EXPECT_EQ(text.output.substr(0, 2), "ab") << text.output;
}

// Sheets are drawn on several threads at once: pictures first met on all of them at the
// same time are decoded once, and every thread places the same one.
TEST(PdfPictureTest, ThreadsMeetingAPictureAtOnceShareIt) {
    LogFont logFont;
    logFont.height = -133;
    const CScaledFont font = CScaledFont::Make(RequestFor(logFont, 1200));
    // Pictographs no other test draws, so that their images are made here.
    const std::u32string row = U"\U0001F98A\U0001F419\U0001F335\U0001F3BB";
    if (font.ColourFaceOf(row.substr(0, 1)) == nullptr)
        GTEST_SKIP() << "no colour emoji face is installed";
    const std::vector<int> columns{0, 2, 4, 6};
    constexpr int kThreads = 4;
    std::vector<std::vector<const ColourBitmap*>> seen(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                std::vector<PlacedGlyph> placed;
                PlaceGrid(font, 0, row, columns, 8, 79, placed);
                for (const PlacedGlyph& g : placed)
                    if (g.image)
                        seen[static_cast<std::size_t>(t)].push_back(g.image);
            });
        }
    }
    ASSERT_EQ(seen[0].size(), 4u);
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(seen[static_cast<std::size_t>(t)], seen[0]);
}

} // namespace
