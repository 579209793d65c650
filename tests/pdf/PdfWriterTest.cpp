// SPDX-License-Identifier: GPL-3.0-or-later
// The writer's pieces: number and string tokens, the document frame, subset tags, the
// surface's figures and text placement.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "PdfTestSupport.h"
#include "fonts/BoxedText.h"
#include "fonts/FontResolver.h"
#include "pdf/Deflater.h"
#include "pdf/PdfFonts.h"
#include "pdf/PdfFormat.h"

using namespace pdftest;

namespace {

// Each value is written as text and compared with the exact token, then the token is parsed back
// and compared with RoundFixed. The second check keeps the two functions in step: code that
// computes with RoundFixed works with the same number a reader finds in the file.
TEST(PdfFormatTest, NumbersAreShortAndRoundedToTheirPlaces) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // The rows fix the form of a number: trailing zeros and a bare point are dropped (12 gives
    // "12"), -0.0004 rounds to zero and loses its sign, 0.0005 at three places goes up to 0.001,
    // and 1e9 is spelled out because PDF numbers have no exponent form.
    const Case cases[] = {
        {0, 3, "0"},
        {12, 3, "12"},
        {-0.81, 3, "-0.81"},
        {0.06, 3, "0.06"},
        {12.3456, 3, "12.346"},
        {-0.0004, 3, "0"},
        {0.0005, 3, "0.001"},
        {-0.81349, 5, "-0.81349"},
        {593.98496, 3, "593.985"},
        {1e9, 3, "1000000000"},
        {7.5, 0, "8"},
    };
    for (const Case& c : cases) {
        std::string out;
        pdf::AppendFixed(out, c.value, c.decimals);
        EXPECT_EQ(c.text, out) << c.value;
        EXPECT_DOUBLE_EQ(std::stod(out), pdf::RoundFixed(c.value, c.decimals)) << c.value;
    }
}

// The append functions add to what the string already holds, so it is cleared between cases. Plain
// ASCII stays a literal string in parentheses, with the parentheses and the backslash escaped.
TEST(PdfFormatTest, StringsAndNamesAreEscaped) {
    std::string out;
    pdf::AppendTextString(out, "a (b) \\c");
    EXPECT_EQ("(a \\(b\\) \\\\c)", out);
    out.clear();
    // Text beyond ASCII becomes a hex string of UTF-16BE behind the mark FEFF. U+1F600 lies above
    // U+FFFF and takes a surrogate pair: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits give
    // D83D and lower ten bits DE00.
    pdf::AppendTextString(out, "\xC3\xA9\xF0\x9F\x98\x80"); // U+00E9 U+1F600
    EXPECT_EQ("<FEFF00E9D83DDE00>", out);
    out.clear();
    // A byte that cannot be decoded turns into the replacement character U+FFFD, so bad input
    // still gives a well-formed string.
    pdf::AppendTextString(out, "\xFF"); // not UTF-8
    EXPECT_EQ("<FEFFFFFD>", out);
    out.clear();
    // In a name, the space, the number sign and the parentheses are written as # and two hex
    // digits (20, 23, 28, 29), since they would end the name or be misread there; the plus sign is
    // an ordinary character and stays.
    pdf::AppendName(out, "AB+C D#(x)");
    EXPECT_EQ("/AB+C#20D#23#28x#29", out);
}

class PdfWriterTest : public testing::Test {
protected:
    // Declared first and so destroyed last: the folder is still there while the other members go.
    // The order below matters too, as the font table is built from the device and the surface from
    // both.
    TempDir dir;
    PdfDevice device = PdfDevice::A4(true);
    // Shared ownership lets a test build further surfaces on the same table beside the fixture's
    // own.
    std::shared_ptr<CPdfFontTable> fonts = std::make_shared<CPdfFontTable>(device.dpi);
    CPdfSurface surface{device, fonts};
    CDeflater deflater{6};

    // One page with a grid row in the 8 point printer font, written to name.
    std::string OnePage(const std::string& name, const CPdfDocument::Options& options,
                        std::string_view row = "Hello PDF") {
        // Draws on the fixture's surface and finishes it, so a test may call this several times
        // and get a new one-page file from the same surface and font table each time.
        const std::string path = dir.File(name);
        CPdfDocument doc;
        // EXPECT and not ASSERT: the fatal macros return without a value, which does not compile
        // in a function that returns a string. ErrorText is empty on success, so comparing with ""
        // prints the error when there is one.
        EXPECT_EQ("", ErrorText(doc.Open(path, options)));
        const FontId font = surface.CreateFontIndirect(MonoFont(8));
        surface.SelectFont(font);
        const GridRow grid = Grid(row);
        // The row starts at 158, two cells of 79 device units from the left edge. Tests that check
        // positions count from these two numbers.
        surface.TextOutGrid(158, 300, grid.text, grid.columns, grid.endColumn, 79);
        EXPECT_TRUE(doc.AddPage(surface.Finish(deflater)));
        EXPECT_EQ("", ErrorText(doc.Close()));
        return path;
    }
};

TEST_F(PdfWriterTest, DeviceFiguresMatchThePrinterStandIn) {
    struct Case {
        PdfDevice device;
        int width, height;
    };
    // Width and height are in device units: Letter is 8.5 by 11 inches, so 10200 by 13200 at 1200
    // dpi. The flag true turns the sheet to landscape, which swaps the two A4 figures.
    const Case cases[] = {{PdfDevice::A4(true), 14033, 9917},
                          {PdfDevice::A4(false), 9917, 14033},
                          {PdfDevice::Letter(false), 10200, 13200},
                          {PdfDevice::A4(true, 600), 7017, 4958}};
    for (const Case& c : cases) {
        // The fixture's font table serves even the 600 dpi device, because these surfaces are only
        // asked for their figures and never set text.
        CPdfSurface dc(c.device, fonts);
        EXPECT_EQ(c.width, dc.GetDeviceCaps(DeviceCap::PhysicalWidth));
        EXPECT_EQ(c.height, dc.GetDeviceCaps(DeviceCap::PhysicalHeight));
        // These devices have no margins, so the printable area equals the paper and its offset is
        // 0.
        EXPECT_EQ(c.width, dc.GetDeviceCaps(DeviceCap::HorzRes));
        EXPECT_EQ(c.height, dc.GetDeviceCaps(DeviceCap::VertRes));
        EXPECT_EQ(0, dc.GetDeviceCaps(DeviceCap::PhysicalOffsetY));
    }
}

TEST_F(PdfWriterTest, FontFiguresAreThoseThePrinterSurfaceMeasured) {
    surface.SelectFont(surface.CreateFontIndirect(MonoFont(8)));
    EXPECT_EQ(151, surface.GetTextMetrics().LinePitch());
    // Not the 79 unit cell times 26, which would be 2054: the measured extent of the letters and
    // the grid's cell are different figures, and code must not derive one from the other.
    EXPECT_EQ(2075, surface.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // At 1200 dpi a height of 168 units is about 10 points (168 * 0.06 = 10.08).
    surface.SelectFont(surface.CreateFont(-168, 0, 400, "Arial"));
    EXPECT_EQ(194, surface.GetTextMetrics().LinePitch());
}

TEST_F(PdfWriterTest, OpeningWhereNoFileCanBeMadeGivesTheErrno) {
    CPdfDocument doc;
    // The folder "missing" is never made, so the file cannot be created there and the system's
    // error number must come through unchanged.
    EXPECT_EQ(ENOENT, doc.Open(dir.File("missing/out.pdf"), FixedOptions()).errNo);
    EXPECT_FALSE(doc.IsOpen());
    // Adding a page to a document that did not open is refused with false; the caller needs no
    // check of its own before the call.
    EXPECT_FALSE(doc.AddPage(PdfFinishedPage{}));
}

TEST_F(PdfWriterTest, AnEmptyDocumentIsStillAValidFile) {
    const std::string path = dir.File("empty.pdf");
    CPdfDocument doc;
    // Open and Close with no page between them: the file must still get a structure that qpdf
    // accepts.
    ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions())));
    ASSERT_EQ("", ErrorText(doc.Close()));
    const CommandResult check = Shell("qpdf --check " + Quote(path));
    EXPECT_EQ(0, check.status) << check.output;
}

// Page dictionaries travel in object streams and the cross-reference is a stream: across
// the streams' boundaries every reader finds each page and its text, compressed or stored.
class PdfObjectStreamsTest : public PdfWriterTest, public ::testing::WithParamInterface<int> {};

// The parameter is the level given to the document's options, while the page contents still go
// through the fixture's deflater at level 6. The generator's names must be unique and
// alphanumeric, hence "level6" and "level0".
INSTANTIATE_TEST_SUITE_P(Levels, PdfObjectStreamsTest, ::testing::Values(6, 0),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST_P(PdfObjectStreamsTest, PagesReadBackEverywhere) {
    const std::string path = dir.File("many.pdf");
    constexpr int kPages = 250;
    {
        CPdfDocument doc;
        ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions(GetParam()))));
        // One font is created for all pages and selected anew for each, so the loop does not
        // depend on a selection surviving Finish.
        const FontId font = surface.CreateFontIndirect(MonoFont(8));
        for (int page = 1; page <= kPages; ++page) {
            surface.SelectFont(font);
            // Every page carries its own number, so a reader that reaches the wrong page object
            // shows it in the text.
            const GridRow grid = Grid("sheet" + std::to_string(page));
            surface.TextOutGrid(158, 300, grid.text, grid.columns, grid.endColumn, 79);
            ASSERT_TRUE(doc.AddPage(surface.Finish(deflater)));
        }
        ASSERT_EQ("", ErrorText(doc.Close()));
    }
    const CommandResult check = Shell("qpdf --check " + Quote(path));
    EXPECT_EQ(0, check.status) << check.output;
    const CommandResult xref = Shell("qpdf --show-xref " + Quote(path));
    // In this listing "compressed" means that an object lives inside an object stream, not that
    // its bytes are deflated. The line is therefore expected at level 0 as well.
    EXPECT_NE(std::string::npos, xref.output.find("compressed; stream =")) << xref.output;
    EXPECT_EQ(std::to_string(kPages), InfoField(Shell("pdfinfo " + Quote(path)).output, "Pages"));
    for (const int page : {1, 100, 101, 250}) {
        const CommandResult text = Shell("pdftotext -f " + std::to_string(page) + " -l " +
                                         std::to_string(page) + " " + Quote(path) + " -");
        // The line end belongs to the search: without it "sheet1" would also be found in "sheet10"
        // or "sheet100".
        EXPECT_NE(std::string::npos, text.output.find("sheet" + std::to_string(page) + "\n"))
            << page << ": " << text.output;
    }
    const CommandResult mupdf = Shell("mutool info " + Quote(path) + " 2>&1");
    EXPECT_EQ(0, mupdf.status) << mupdf.output;
    EXPECT_NE(std::string::npos, mupdf.output.find("Pages: " + std::to_string(kPages)))
        << mupdf.output;
    // MuPDF can repair a damaged cross-reference and still exit with 0, so its messages are
    // searched as well as its status.
    EXPECT_EQ(std::string::npos, mupdf.output.find("error")) << mupdf.output;
    // The nullpage device interprets every page and writes no picture. With -q a good file leaves
    // no output, so anything printed is a complaint.
    const CommandResult gs =
        Shell("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage " + Quote(path) + " 2>&1");
    EXPECT_EQ(0, gs.status) << gs.output;
    EXPECT_EQ("", gs.output);
}

TEST_F(PdfWriterTest, OnlyTheCreationDateDependsOnTheClock) {
    CPdfDocument::Options options = FixedOptions();
    options.title = "R\xC3\xA9sum\xC3\xA9 (draft)";
    const std::string a = ReadFile(OnePage("a.pdf", options));
    const std::string b = ReadFile(OnePage("b.pdf", options));
    // The two files have different names and come from one surface used twice, so neither the path
    // nor anything left from the first page may reach the bytes. Comparing inside EXPECT_TRUE
    // keeps a failure from printing two binary files.
    EXPECT_TRUE(a == b);
    options.date = 1800000000;
    std::string c = ReadFile(OnePage("c.pdf", options));
    // Both dates are written with the same number of characters, so the offsets in the file do not
    // move and the sizes must agree.
    ASSERT_EQ(a.size(), c.size());
    // The date is searched in the raw bytes, so it has to stand in the file in clear, outside any
    // deflated stream, even at level 6.
    EXPECT_NE(std::string::npos, a.find("(D:20231114221320Z)"));
    const std::size_t at = c.find("(D:20270115080000Z)");
    ASSERT_NE(std::string::npos, at);
    // With the 19 characters of the date put back, the files must be equal. That also rules out
    // any other field derived from the date, such as a file identifier.
    c.replace(at, 19, "(D:20231114221320Z)");
    EXPECT_TRUE(a == c);

    const CommandResult info = Shell("pdfinfo " + Quote(dir.File("a.pdf")));
    EXPECT_NE(std::string::npos, info.output.find("R\xC3\xA9sum\xC3\xA9 (draft)")) << info.output;
    EXPECT_NE(std::string::npos, info.output.find("Creator:         Quenderly")) << info.output;
}

TEST_F(PdfWriterTest, TheSubsetTagFollowsTheGlyphSet) {
    auto face = fonts->Get(0)->Face();
    const std::string tag = CPdfFonts::SubsetTag(*face, {0, 3, 4});
    // A prefix of a subset font is six capitals. That allows 26^6, about 309 million tags, so the
    // last check shows that the tag reacts to a changed glyph, not that tags are unique.
    EXPECT_TRUE(IsSubsetTag(tag)) << tag;
    EXPECT_EQ(tag, CPdfFonts::SubsetTag(*face, {0, 3, 4}));
    EXPECT_NE(tag, CPdfFonts::SubsetTag(*face, {0, 3, 5}));
}

TEST_F(PdfWriterTest, TextAfterWideCharactersStartsAtItsColumn) {
    const std::string path = OnePage("cjk.pdf", FixedOptions(), "\xE4\xB8\xAD\xE6\x96\x87 abc");
    // One device unit in points, 0.06. The word should begin at (158 + 395) * 0.06 = 33.18 and end
    // at 790 * 0.06 = 47.4; the tolerance of 0.01 is a sixth of a unit.
    const double pt = 72.0 / 1200;
    // Without this flag the test would pass unchecked if the reader joined or lost the word, as
    // the loop would then compare nothing.
    bool found = false;
    for (const Word& word : Words(path)) {
        if (word.text == "abc") {
            found = true;
            EXPECT_NEAR((158 + 5 * 79) * pt, word.xMin, 0.01); // 2 + 2 + 1 columns before
            EXPECT_NEAR((158 + 8 * 79) * pt, word.xMax, 0.01);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(PdfWriterTest, EllipsisShortensToTheBox) {
    const FontId band = surface.CreateFont(-168, 0, 400, "Arial");
    surface.SelectFont(band);
    const auto font = surface.SelectedFont();
    const std::u32string text = U"/home/user/projects/quenderly/some/long/folder";
    const int full = font->TextExtent(std::u32string_view(text));
    // The first width is one unit too small for the whole text, the narrowest miss that must
    // already shorten it.
    for (const int width : {full - 1, full / 2, full / 5}) {
        SCOPED_TRACE(width);
        const std::u32string end = ElideText(*font, text, width, false);
        EXPECT_LE(font->TextExtent(std::u32string_view(end)), width);
        EXPECT_EQ(U'\u2026', end.back());
        // rfind with position 0 tests for a prefix: what stands before the mark must be the
        // unchanged start of the text.
        EXPECT_EQ(0u, text.rfind(end.substr(0, end.size() - 1), 0));
        const std::u32string middle = ElideText(*font, text, width, true);
        EXPECT_LE(font->TextExtent(std::u32string_view(middle)), width);
        // Shortened in the middle, the text keeps both ends, so the parts before and after the
        // mark are checked separately.
        const std::size_t mark = middle.find(U'\u2026');
        ASSERT_NE(std::u32string::npos, mark);
        EXPECT_EQ(0u, text.rfind(middle.substr(0, mark), 0));
        EXPECT_TRUE(text.ends_with(middle.substr(mark + 1)));
    }
    // Ten units do not hold even the mark, and the result is empty instead of a mark that sticks
    // out.
    EXPECT_EQ(U"", ElideText(*font, text, 10, false));

    // Measuring gives the shortened text's box; a box that fits keeps the whole text.
    Rect box{0, 0, full / 2, 0};
    surface.DrawTextEx("/home/user/projects/quenderly/some/long/folder", box,
                       DT_CALCRECT | DT_PATH_ELLIPSIS);
    // Shortening works by whole characters, so the measured box may end up narrower than the one
    // given, but not wider.
    EXPECT_LE(box.right, full / 2);
    EXPECT_EQ(font->Height(), box.bottom);
    Rect fits{0, 0, full, 0};
    surface.DrawTextEx("/home/user/projects/quenderly/some/long/folder", fits,
                       DT_CALCRECT | DT_END_ELLIPSIS);
    // The counterpart of full - 1 above: at exactly the full width nothing is cut.
    EXPECT_EQ(full, fits.right);
}

TEST_F(PdfWriterTest, RightAlignedBandTextEndsAtTheBoxEdge) {
    const std::string path = dir.File("band.pdf");
    CPdfDocument doc;
    ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions())));
    surface.SelectFont(surface.CreateFont(-168, 0, 400, "Arial"));
    Rect box{1000, 500, 9000, 700};
    surface.DrawTextEx("Modified: 12/24/26", box, DT_RIGHT | DT_SINGLELINE);
    ASSERT_TRUE(doc.AddPage(surface.Finish(deflater)));
    ASSERT_EQ("", ErrorText(doc.Close()));
    const std::vector<Word> words = Words(path);
    // The space splits the text into two words, so words[1] is the date and its right edge is the
    // end of the line. The box ends at 9000 * 0.06 = 540 points.
    ASSERT_EQ(2u, words.size());
    EXPECT_NEAR(9000 * 0.06, words[1].xMax, 0.06); // within one device unit
}

} // namespace

namespace {

// A face with CFF outlines goes in as CIDFontType0C, through Identity-H.
TEST_F(PdfWriterTest, AFaceWithCffOutlinesIsEmbeddedAsCff) {
    // Loaded by path, because the outline format is what matters here and a lookup by family could
    // give another file.
    const FacePtr face = CFontResolver::Shared().Load(
        "/usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Regular.otf", 0);
    if (!face || !face->IsCff())
        GTEST_SKIP() << "no CFF face to load";
    const std::string path = dir.File("cff.pdf");
    CPdfDocument doc;
    ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions())));
    // The page is used directly, without a surface, since this face does not come from the font
    // table.
    CPdfPage page(device.Geometry());
    const std::u32string row = U"Outlines in CFF, caf\u00e9";
    std::vector<CPdfPage::Glyph> glyphs;
    for (std::size_t i = 0; i < row.size(); ++i)
        glyphs.push_back(CPdfPage::Glyph{face.get(), face->GlyphFor(row[i]),
                                         200.0 + 100.0 * static_cast<double>(i), 0, row[i]});
    page.DrawGlyphs(400, 166, 1, 100, glyphs.data(), glyphs.size());
    ASSERT_TRUE(doc.AddPage(page.Finish(deflater)));
    ASSERT_EQ("", ErrorText(doc.Close()));
    // The temporary folder is removed with the test; setting this variable to a path keeps a copy
    // of the file.
    if (const char* keep = std::getenv("QUENDERLY_KEEP_OUTPUT"))
        Shell("cp " + Quote(path) + " " + Quote(keep));

    const CommandResult check = Shell("qpdf --check " + Quote(path));
    EXPECT_EQ(0, check.status) << check.output;
    const CommandResult listed = Shell("pdffonts " + Quote(path));
    EXPECT_NE(std::string::npos, listed.output.find("CID Type 0C")) << listed.output;
    // With Identity-H the codes in the page are glyph numbers, so the reader can only recover
    // these characters, the accented one included, through the font's map back to Unicode.
    const CommandResult text = Shell("pdftotext -enc UTF-8 " + Quote(path) + " -");
    EXPECT_NE(std::string::npos, text.output.find("Outlines in CFF, caf\xC3\xA9")) << text.output;
    const CommandResult gs =
        Shell("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage " + Quote(path));
    EXPECT_EQ(0, gs.status) << gs.output;
    EXPECT_EQ("", gs.output);
}

// A printer's hardware margins: device units count from the printable area, the page is
// the whole paper.
TEST_F(PdfWriterTest, ThePrintableAreaIsPlacedByItsOffsetOnThePaper) {
    // The margins are alike on opposite sides: 100 units left and right and 200 above and below
    // take 200 and 400 off the paper.
    PdfDevice margins = PdfDevice::A4(false);
    margins.offsetX = 100;
    margins.offsetY = 200;
    margins.printableWidth = margins.paperWidth - 200;
    margins.printableHeight = margins.paperHeight - 400;
    CPdfSurface dc(margins, fonts);
    EXPECT_EQ(margins.paperWidth - 200, dc.GetDeviceCaps(DeviceCap::HorzRes));
    EXPECT_EQ(200, dc.GetDeviceCaps(DeviceCap::PhysicalOffsetY));
    dc.SelectFont(dc.CreateFontIndirect(MonoFont(8)));
    const GridRow row = Grid("corner");
    dc.TextOutGrid(0, 0, row.text, row.columns, row.endColumn, 79);
    const std::string path = dir.File("margins.pdf");
    CPdfDocument doc;
    ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions())));
    ASSERT_TRUE(doc.AddPage(dc.Finish(deflater)));
    ASSERT_EQ("", ErrorText(doc.Close()));
    const CommandResult info = Shell("pdfinfo " + Quote(path));
    // The page keeps the whole paper in spite of the margins: 9917 * 0.06 = 595.02 and 14033 *
    // 0.06 = 841.98.
    EXPECT_EQ("595.02 x 841.98 pts (A4)", InfoField(info.output, "Page size"));
    const std::vector<Word> words = Words(path);
    ASSERT_EQ(1u, words.size());
    // The row was drawn at 0, 0, so its place on the paper is the offset alone: 6 points from the
    // left and 12 from the top.
    EXPECT_NEAR(100 * 0.06, words[0].xMin, 0.01);
    EXPECT_NEAR(200 * 0.06, words[0].yMin, 0.2); // the top of the glyph box
}

// A face like another in every way but that it cannot be subset, as a damaged font file.
class UnsubsettableFace : public CFontFace {
public:
    // Keeps a reference and owns nothing: the real face must outlive this one. Everything but
    // Subset is passed on to it.
    explicit UnsubsettableFace(const CFontFace& real) : m_real(real) {}
    const std::string& FilePath() const override { return m_real.FilePath(); }
    int FaceIndex() const override { return m_real.FaceIndex(); }
    const std::string& Family() const override { return m_real.Family(); }
    const std::string& PostScriptName() const override { return m_real.PostScriptName(); }
    bool IsCff() const override { return m_real.IsCff(); }
    bool IsFixedPitch() const override { return m_real.IsFixedPitch(); }
    int UnitsPerEm() const override { return m_real.UnitsPerEm(); }
    int Ascender() const override { return m_real.Ascender(); }
    int Descender() const override { return m_real.Descender(); }
    int LineGap() const override { return m_real.LineGap(); }
    int CapHeight() const override { return m_real.CapHeight(); }
    int ItalicAngle() const override { return m_real.ItalicAngle(); }
    int Weight() const override { return m_real.Weight(); }
    Box BoundingBox() const override { return m_real.BoundingBox(); }
    std::uint32_t GlyphFor(char32_t codePoint) const override { return m_real.GlyphFor(codePoint); }
    int Advance(std::uint32_t glyph) const override { return m_real.Advance(glyph); }
    std::vector<ShapedGlyph> Shape(std::u32string_view text, bool rightToLeft) const override {
        return m_real.Shape(text, rightToLeft);
    }
    // An empty result is how a face reports that it could not be subset.
    std::string Subset(const std::vector<std::uint32_t>&, const std::vector<CodePointGlyph>&,
                       int) const override {
        return {};
    }

private:
    const CFontFace& m_real;
};

// A document whose font cannot be embedded is a failure, not a file that only looks
// finished: the text would show in whatever font the reader substitutes.
TEST_F(PdfWriterTest, AFaceThatCannotBeSubsetFailsTheDocument) {
    surface.SelectFont(surface.CreateFontIndirect(MonoFont(8)));
    const GridRow row = Grid("Hello PDF");
    surface.TextOutGrid(158, 300, row.text, row.columns, row.endColumn, 79);
    // The page is drawn with the real face and only the finished page is altered, so measuring and
    // glyph lookup run as usual and the failure is left to embedding.
    PdfFinishedPage page = surface.Finish(deflater);
    ASSERT_FALSE(page.fonts.empty());
    ASSERT_FALSE(page.usage.empty());
    // Made before the document and so destroyed after it, which keeps the face pointers in the
    // page valid for as long as the document may use them.
    const UnsubsettableFace broken(*page.fonts[0].face);
    for (PdfFontKey& key : page.fonts)
        key.face = &broken;
    // The page names its faces in two lists, and both have to point to the broken one or the real
    // face would still be reached.
    for (PdfFaceUsage& usage : page.usage)
        usage.face = &broken;

    CPdfDocument doc;
    ASSERT_EQ("", ErrorText(doc.Open(dir.File("unembedded.pdf"), FixedOptions())));
    ASSERT_TRUE(doc.AddPage(page));
    // Adding the page succeeds and the error comes at Close, so a caller must check Close before
    // it calls the file done. Failure still gives the same error afterwards.
    EXPECT_EQ(EIO, doc.Close().errNo);
    EXPECT_EQ(EIO, doc.Failure().errNo);
}

} // namespace

namespace {

// Rules and wrap arrows are stroked with a hairline of 0.28 pt at any resolution, never
// with width 0 (one device pixel, which all but vanishes on a 1200 dpi printer).
TEST(PdfPageTest, LinesAreHairlinesOfAFixedWidthInPoints) {
    for (const int dpi : {300, 1200}) {
        SCOPED_TRACE(dpi);
        PdfPageGeometry geometry{9921, 14031, 0, 0, dpi};
        CPdfPage page(geometry);
        page.Line(0, 0, 100, 0);
        page.DrawArrow(0, 0, 40, 20);
        // Level 0 leaves the content readable, so that operators can be searched in it.
        CDeflater none{0};
        const PdfFinishedPage finished = page.Finish(none);
        const std::size_t at = finished.content.find(" w\n");
        ASSERT_NE(at, std::string::npos) << finished.content.substr(0, 200);
        // The operand is the text between the last space before the operator and the operator
        // itself.
        const std::size_t from = finished.content.rfind(' ', at - 1) + 1;
        const double width = std::stod(finished.content.substr(from, at - from));
        // The width in the content is in device units and grows with the resolution: about 4.667
        // at 1200 dpi and 1.167 at 300, both 0.28 points.
        EXPECT_NEAR(width * 72.0 / dpi, 0.28, 0.005);
        EXPECT_EQ(finished.content.find(" 0 w"), std::string::npos);
    }
}

} // namespace

namespace {

// Proportional text in a narrowed face, placed a few hundredths of a device unit off the
// font's widths (as a band's layout places it), goes out as one Tj: a nudge is for a glyph
// a micrometre or more off its place, measured on the page, after the horizontal scale.
// Further off, the glyphs get their nudges in a TJ.
TEST(PdfPageTest, GlyphsOffTheirWidthsByLessThanTheThresholdGetNoNudge) {
    const FacePtr face = CFontResolver::Shared().Load(
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", 0);
    if (!face)
        GTEST_SKIP() << "no Liberation Sans";
    const std::u32string text = U"Printed: 11/14/23 22:13:20";
    const double size = 168, hscale = 0.822;
    // At 1200 dpi a unit is 25400 / 1200 = 21.2 micrometres, so 0.03 is about 0.6 and 0.3 about
    // 6.4 micrometres, one on each side of the threshold.
    for (const auto& [off, nudged] : {std::pair{0.03, false}, std::pair{0.3, true}}) {
        SCOPED_TRACE(off);
        std::vector<CPdfPage::Glyph> glyphs;
        double x = 1000;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::uint32_t id = face->GlyphFor(text[i]);
            // Every other glyph after the first two (which set the run's spacing) off its
            // place, by off device units on the page.
            const double wobble = i >= 2 && i % 2 == 0 ? off : 0;
            // The wobble goes into this glyph's place only and not into x, so the errors do not
            // add up along the line.
            glyphs.push_back(CPdfPage::Glyph{face.get(), id, x + wobble, 0, text[i]});
            // Widths are in thousandths of the size: a width of 500 moves on by 500 * 168 / 1000 *
            // 0.822 = 69.05 units.
            x += CPdfPage::PdfWidth(*face, id) * size / 1000 * hscale;
        }
        CPdfPage page(PdfPageGeometry{9921, 14031, 0, 0, 1200});
        page.DrawGlyphs(400, size, hscale, 0, glyphs.data(), glyphs.size());
        CDeflater none{0};
        const std::string content = page.Finish(none).content;
        // Both operators are checked in both cases, so a line split into a mixture of the two
        // forms fails as well.
        EXPECT_EQ(content.find("] TJ") != std::string::npos, nudged) << content;
        EXPECT_EQ(content.find(") Tj") != std::string::npos, !nudged) << content;
    }
}

} // namespace

// The glyph numbers are made up and no face is needed: only equal or different numbers matter, as
// the two rows with the same accented text show.
TEST(PdfPageTest, ClusterTextIsDealtOutOverItsGlyphsInOrder) {
    // glyph ids of the cluster, its text, and each glyph's share as "offset+length".
    struct Case {
        std::vector<std::uint32_t> ids;
        std::u32string text;
        std::vector<std::string> shares;
    };
    // In each row the shares follow one another without gap or overlap and add up to the cluster's
    // length, so no character is lost or read twice; a glyph left without text gets length 0 at
    // the end.
    const std::vector<Case> cases = {
        // Conjunct sa-ta-e (4 characters, 2 glyphs): the first glyph takes the rest.
        {{7, 9}, U"\u0938\u094d\u0924\u0947", {"0+3", "3+1"}},
        // Thai KO KAI and SARA AM, shaped as three glyphs: the last stands for nothing.
        {{3, 4, 5}, U"\u0e01\u0e33", {"0+1", "1+1", "2+0"}},
        // e with two acutes on two glyphs: the first glyph ending in an acute would meet the
        // second's acute, so the rest goes with the last.
        {{11, 12}, U"e\u0301\u0301", {"0+1", "1+2"}},
        // e and the same acute glyph twice: the first acute stands for both.
        {{11, 12, 12}, U"e\u0301\u0301", {"0+1", "1+2", "3+0"}},
        // One picture's glyph for a whole ZWJ sequence.
        {{2}, U"\U0001F469\u200D\U0001F4BB", {"0+3"}},
    };
    for (const Case& c : cases) {
        std::vector<CPdfPage::Glyph> glyphs(c.ids.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            glyphs[i].id = c.ids[i];
        // Only the first glyph carries the cluster's text, as a pointer into the case's own
        // string, which outlives the call.
        glyphs[0].text = c.text.data();
        glyphs[0].textLength = static_cast<std::uint32_t>(c.text.size());
        std::vector<std::pair<std::uint32_t, std::uint32_t>> shares;
        CPdfPage::DealClusterText(glyphs.data(), glyphs.size(), shares);
        std::vector<std::string> got;
        for (const auto& [at, length] : shares)
            got.push_back(std::to_string(at) + "+" + std::to_string(length));
        EXPECT_EQ(c.shares, got) << c.text.size() << " characters on " << c.ids.size();
    }
}
