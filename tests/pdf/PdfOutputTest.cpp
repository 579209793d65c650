// SPDX-License-Identifier: GPL-3.0-or-later
// Documents written through the surface and read back with qpdf, poppler and Ghostscript.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <set>
#include <sstream>

#include "PdfTestSupport.h"
#include "pdf/Deflater.h"

using namespace pdftest;

namespace {

class PdfOutputTest : public testing::Test {
protected:
    PdfDevice device = PdfDevice::A4(true);
    std::shared_ptr<CPdfFontTable> fonts = std::make_shared<CPdfFontTable>(device.dpi);
    CPdfSurface surface{device, fonts};
    TempDir dir;
    std::string path = dir.File("out.pdf");
    CPdfDocument doc;
    CDeflater deflater{6};

    void SetUp() override { ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions()))); }

    // A grid row at (x, y) in the selected font, one cell per character (two when wide).
    void Row(int x, int y, std::string_view utf8, int cellWidth) {
        const GridRow row = Grid(utf8);
        surface.TextOutGrid(x, y, row.text, row.columns, row.endColumn, cellWidth);
    }
    void EndPage() { ASSERT_TRUE(doc.AddPage(surface.Finish(deflater))); }
    void Close() { ASSERT_EQ("", ErrorText(doc.Close())); }

    int CharWidth() const { return surface.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWZXZ") / 26; }
};

TEST_F(PdfOutputTest, TextComesBackWithItsSpacesAndEveryFaceIsAnEmbeddedTaggedSubset) {
    const FontId text = surface.CreateFontIndirect(MonoFont(8));
    const FontId band = surface.CreateFont(-168, 0, 700, "Arial");
    surface.SelectFont(text);
    const int w = CharWidth();
    const int pitch = surface.GetTextMetrics().LinePitch();
    const char* rows[] = {
        "Hello world  two spaces",
        "na\xC3\xAFve caf\xC3\xA9 \xC3\xBF \xC2\xA7 (paren) back\\slash",
        "\xCE\xA9mega \xC4\x81 \xE2\x82\xAC", // identity-coded
        "smile \xF0\x9F\x98\x80 end",         // U+1F600, a fallback face
        "cjk \xE4\xB8\xAD\xE6\x96\x87 after", // U+4E2D U+6587
        "form\014feed",                       // form feed: its control picture
        "cluster e\xCC\x81 done",             // e + combining acute
    };
    int y = 300;
    for (const char* row : rows) {
        Row(300, y, row, w);
        y += pitch;
    }
    surface.SelectFont(band);
    Rect box{300, y, 8000, y + 400};
    surface.DrawTextEx("Band text in Arial", box, DT_SINGLELINE);
    EndPage();
    Close();
    if (const char* keep = std::getenv("QUENDERLY_KEEP_OUTPUT"))
        Shell("cp " + Quote(path) + " " + Quote(keep));

    const CommandResult check = Shell("qpdf --check " + Quote(path));
    EXPECT_EQ(0, check.status) << check.output;

    const CommandResult listed = Shell("pdffonts " + Quote(path));
    ASSERT_EQ(0, listed.status) << listed.output;
    std::istringstream lines(listed.output);
    std::string line;
    std::getline(lines, line); // heading
    std::getline(lines, line); // rule
    int faces = 0;
    std::set<std::string> names;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> tokens;
        for (std::string token; fields >> token;)
            tokens.push_back(token);
        ASSERT_GE(tokens.size(), 7u) << line;
        ++faces;
        EXPECT_TRUE(tokens[0].size() > 7 && tokens[0][6] == '+' &&
                    IsSubsetTag(std::string_view(tokens[0]).substr(0, 6)))
            << line;
        const std::size_t n = tokens.size();
        EXPECT_EQ("yes", tokens[n - 5]) << "embedded: " << line;
        EXPECT_EQ("yes", tokens[n - 4]) << "subset: " << line;
        EXPECT_EQ("yes", tokens[n - 3]) << "ToUnicode: " << line;
        names.insert(tokens[0].substr(7));
    }
    EXPECT_GE(faces, 5) << listed.output; // mono (both codings), emoji, CJK, band
    for (const char* face : {"LiberationMono", "LiberationSans-Bold", "Symbola"})
        EXPECT_TRUE(names.count(face)) << face << "\n" << listed.output;

    const CommandResult extracted = Shell("pdftotext -enc UTF-8 " + Quote(path) + " -");
    ASSERT_EQ(0, extracted.status);
    for (const char* expected :
         {"Hello world", "na\xC3\xAFve caf\xC3\xA9 \xC3\xBF \xC2\xA7 (paren) back\\slash",
          "\xCE\xA9mega \xC4\x81 \xE2\x82\xAC", "smile \xF0\x9F\x98\x80 end", "after",
          "\xE4\xB8\xAD\xE6\x96\x87", "form\342\220\214feed", "cluster e\xCC\x81 done",
          "Band text in Arial"})
        EXPECT_NE(std::string::npos, extracted.output.find(expected)) << expected << "\n"
                                                                      << extracted.output;
    EXPECT_EQ(std::string::npos, extracted.output.find('\t')) << extracted.output;

    const CommandResult gs =
        Shell("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage " + Quote(path));
    EXPECT_EQ(0, gs.status) << gs.output;
    EXPECT_EQ("", gs.output);
    const CommandResult png =
        Shell("pdftoppm -r 100 -png -singlefile " + Quote(path) + " " + Quote(dir.File("page")));
    EXPECT_EQ(0, png.status) << png.output;
    // For a look at the page: QUENDERLY_KEEP_OUTPUT=folder keeps the PDF and the PNG.
    if (const char* keep = std::getenv("QUENDERLY_KEEP_OUTPUT"))
        Shell("cp " + Quote(dir.File("page.png")) + " " + Quote(keep));
}

// The letters of a 200-letter word wrapped into rows of the text area, at several sizes:
// each row's box starts at the text start and spans exactly its columns.
TEST_F(PdfOutputTest, GridRowsKeepTheColumnPitchAtEverySize) {
    doc.Abandon();
    const double pt = 72.0 / device.dpi;
    for (const int points : {5, 8, 12}) {
        SCOPED_TRACE(points);
        const std::string file = dir.File("grid" + std::to_string(points) + ".pdf");
        CPdfDocument sized;
        ASSERT_EQ("", ErrorText(sized.Open(file, FixedOptions())));
        const FontId font = surface.CreateFontIndirect(MonoFont(points));
        surface.SelectFont(font);
        const int w = CharWidth();
        const int pitch = surface.GetTextMetrics().LinePitch();
        const int textX = 2 * w; // gutters for the wrap arrows
        const int columns = (device.printableWidth / 2 - 4 * w) / w;
        const int right = textX + columns * w;
        std::string letters;
        for (int i = 0; i < 200; ++i)
            letters += static_cast<char>('a' + i % 26);
        int y = pitch;
        int rows = 0;
        for (std::size_t at = 0; at < letters.size(); at += static_cast<std::size_t>(columns)) {
            Row(textX, y, std::string_view(letters).substr(at, static_cast<std::size_t>(columns)),
                w);
            y += pitch;
            ++rows;
        }
        // Words on known columns: "ab" at 0, "cde" at 4, "f" at 9.
        Row(textX, y, "ab  cde  f", w);
        ASSERT_TRUE(sized.AddPage(surface.Finish(deflater)));
        ASSERT_EQ("", ErrorText(sized.Close()));

        const std::vector<Word> words = Words(file);
        ASSERT_EQ(static_cast<std::size_t>(rows + 3), words.size());
        for (int r = 0; r < rows; ++r) {
            const Word& word = words[static_cast<std::size_t>(r)];
            // The row hangs from its top: its box lies within its pitch.
            const int top = pitch * (r + 1);
            EXPECT_GE(word.yMin, top * pt - 0.1) << r;
            EXPECT_LE(word.yMax, (top + pitch) * pt + 0.1) << r;
            const int count = static_cast<int>(word.text.size());
            EXPECT_NEAR(textX * pt, word.xMin, 0.01) << r;
            const double measured = (word.xMax - word.xMin) / count;
            EXPECT_NEAR(w * pt, measured, w * pt * 0.001) << r;
            EXPECT_LE(word.xMax, right * pt + 0.01) << r;
        }
        const int expectedColumns[] = {0, 4, 9};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR((textX + expectedColumns[k] * w) * pt,
                        words[static_cast<std::size_t>(rows + k)].xMin, 0.01);
        surface.SelectFont(0);
        surface.DeleteFont(font);
    }
}

// On an opaque background, text over something painted blanks its box, as the printer
// surface does; on a transparent one, and over bare paper, it does not.
TEST_F(PdfOutputTest, OpaqueTextBlanksWhatLiesUnderItOnlyWhenSomethingIsThere) {
    doc.Abandon();
    const auto whiteFills = [&](bool fillFirst, BkMode mode) {
        surface.SetBkMode(mode);
        surface.SelectFont(surface.CreateFontIndirect(MonoFont(8)));
        if (fillFirst)
            surface.FillRect(Rect{0, 0, 4000, 1000}, 230, 230, 230);
        Row(300, 300, "over the band", 79);
        CDeflater store(0);
        const PdfFinishedPage page = surface.Finish(store);
        CPdfDocument one;
        const std::string file = dir.File("opaque.pdf");
        EXPECT_EQ("", ErrorText(one.Open(file, FixedOptions(0))));
        EXPECT_TRUE(one.AddPage(page));
        EXPECT_EQ("", ErrorText(one.Close()));
        const std::string bytes = ReadFile(file);
        std::size_t count = 0;
        for (std::size_t at = 0; (at = bytes.find("\n1 g\n", at)) != std::string::npos; ++at)
            ++count;
        return count;
    };
    EXPECT_EQ(1u, whiteFills(true, BkMode::Opaque));
    EXPECT_EQ(0u, whiteFills(true, BkMode::Transparent));
    EXPECT_EQ(0u, whiteFills(false, BkMode::Opaque));
}

// Underline and strike-out of the font record are drawn as bars under and through the
// text, as wide as the text.
TEST_F(PdfOutputTest, UnderlineAndStrikeOutFollowTheFontRecord) {
    doc.Abandon();
    const auto bars = [&](bool underline, bool strikeOut) {
        LogFont font = MonoFont(8);
        font.underline = underline;
        font.strikeOut = strikeOut;
        surface.SelectFont(surface.CreateFontIndirect(font));
        Row(300, 300, "struck", 79);
        CDeflater store(0);
        const PdfFinishedPage page = surface.Finish(store);
        std::vector<std::string> found;
        std::istringstream lines(page.content);
        for (std::string line; std::getline(lines, line);)
            if (line.ends_with(" re f"))
                found.push_back(line);
        return found;
    };
    EXPECT_TRUE(bars(false, false).empty());
    // 6 cells of 79 from x 300; 8 point text has its baseline 111 below the top.
    const std::vector<std::string> under = bars(true, false);
    ASSERT_EQ(1u, under.size());
    EXPECT_EQ("300 424 474 7 re f", under[0]);
    const std::vector<std::string> both = bars(true, true);
    ASSERT_EQ(2u, both.size());
    EXPECT_EQ("300 374 474 7 re f", both[1]);
}

} // namespace
