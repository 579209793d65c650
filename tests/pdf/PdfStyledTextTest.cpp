// SPDX-License-Identifier: GPL-3.0-or-later
// Styled stretches of a grid row: the bold, italic and bold italic members of the printer
// face, text colours, and the column pitch they keep, read back by a second PDF reader.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "PdfTestSupport.h"
#include "fonts/FontRequestFor.h"
#include "fonts/ScaledFont.h"
#include "pdf/Deflater.h"

using namespace pdftest;

namespace {

// One character of `mutool draw -F stext`: its font, colour and origin.
struct StextChar {
    std::string font;
    std::string color;
    double x = 0;
    char32_t c = 0;
};

std::vector<StextChar> Stext(const std::string& pdf) {
    const CommandResult run = Shell("mutool draw -q -F stext -o - " + Quote(pdf) + " 2>&1");
    EXPECT_EQ(0, run.status) << run.output;
    std::vector<StextChar> out;
    const std::regex font(R"x(<font name="([^"]*)")x");
    const std::regex ch(R"x(<char [^>]*x="([0-9.]+)"[^>]*color="(#[0-9a-f]+)" c="(.)")x");
    std::string current;
    std::size_t from = 0;
    while (from < run.output.size()) {
        std::size_t end = run.output.find('\n', from);
        if (end == std::string::npos)
            end = run.output.size();
        const std::string line = run.output.substr(from, end - from);
        from = end + 1;
        std::smatch m;
        if (std::regex_search(line, m, font))
            current = m[1];
        else if (std::regex_search(line, m, ch))
            out.push_back(
                StextChar{current, m[2], std::stod(m[1]), static_cast<char32_t>(m[3].str()[0])});
    }
    return out;
}

// Colours go into the file as fractions of three places: each channel within one step.
void ExpectColour(const std::string& hex, std::uint32_t rgb) {
    ASSERT_EQ(hex.size(), 7u) << hex;
    const auto got = static_cast<std::uint32_t>(std::stoul(hex.substr(1), nullptr, 16));
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                    static_cast<int>((rgb >> shift) & 0xFF), 1)
            << hex;
}

class PdfStyledText : public testing::TestWithParam<int> {
protected:
    TempDir dir;
    PdfDevice device = PdfDevice::A4(true);
    std::shared_ptr<CPdfFontTable> fonts = std::make_shared<CPdfFontTable>(device.dpi);
    CPdfSurface surface{device, fonts};
    CDeflater deflater{6};
};

// Row "int x; // c" drawn as five stretches, the way the renderer draws a highlighted row,
// and the same row plain one line below.
TEST_P(PdfStyledText, MembersOfTheFaceAndColoursKeepThePlainPitch) {
    const int points = GetParam();
    const std::string path = dir.File("styled.pdf");
    CPdfDocument doc;
    ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions())));
    const LogFont plainFont = MonoFont(points);
    LogFont bold = plainFont;
    bold.weight = 700;
    LogFont italic = plainFont;
    italic.italic = 1;
    LogFont boldItalic = bold;
    boldItalic.italic = 1;
    const FontId plain = surface.CreateFontIndirect(plainFont);
    const FontId ids[] = {surface.CreateFontIndirect(bold), plain,
                          surface.CreateFontIndirect(italic),
                          surface.CreateFontIndirect(boldItalic)};
    surface.SelectFont(plain);
    const int cell = surface.GetTextMetrics().aveCharWidth;
    const int pitch = surface.GetTextMetrics().LinePitch();
    const GridRow row = Grid("int x; // c AB");
    struct Stretch {
        std::size_t begin, end;
        int font;
        std::uint32_t rgb;
    };
    const Stretch stretches[] = {
        {0, 3, 0, 0}, {3, 7, 1, 0}, {7, 11, 2, 0x555555}, {11, 12, 1, 0}, {12, 14, 3, 0xBF0303}};
    const int x = 200;
    for (const Stretch& s : stretches) {
        surface.SelectFont(ids[s.font]);
        surface.SetTextColor(s.rgb);
        const std::size_t n = s.end - s.begin;
        const int endColumn = s.end < row.columns.size() ? row.columns[s.end] : row.endColumn;
        surface.TextOutGrid(x, 300, std::u32string_view(row.text).substr(s.begin, n),
                            std::span<const int>(row.columns).subspan(s.begin, n), endColumn, cell);
    }
    surface.SetTextColor(0);
    surface.SelectFont(plain);
    surface.TextOutGrid(x, 300 + pitch, row.text, row.columns, row.endColumn, cell);
    ASSERT_TRUE(doc.AddPage(surface.Finish(deflater)));
    ASSERT_EQ("", ErrorText(doc.Close()));
    ASSERT_EQ(0, Shell("qpdf --check " + Quote(path)).status);

    const std::vector<StextChar> chars = Stext(path);
    std::vector<StextChar> styled;
    std::vector<StextChar> plainRow;
    for (const StextChar& c : chars) {
        if (c.c == U' ')
            continue;
        (styled.size() < 10 ? styled : plainRow).push_back(c);
    }
    ASSERT_EQ(styled.size(), 10u);
    ASSERT_EQ(plainRow.size(), 10u);
    const auto expectFont = [](const StextChar& c, const char* want, bool bold, bool italic) {
        EXPECT_NE(c.font.find(want), std::string::npos) << c.font;
        EXPECT_EQ(c.font.find("Bold") != std::string::npos, bold) << c.font;
        // The reader cuts long names short: "...-BoldItali".
        EXPECT_EQ(c.font.find("Ital") != std::string::npos, italic) << c.font;
    };
    for (int i = 0; i < 3; ++i) // int
        expectFont(styled[i], "LiberationMono", true, false);
    expectFont(styled[3], "LiberationMono", false, false); // x
    for (int i = 5; i < 8; ++i) {                          // //c: italic grey
        expectFont(styled[i], "LiberationMono", false, true);
        ExpectColour(styled[i].color, 0x555555);
    }
    for (int i = 8; i < 10; ++i) { // AB: bold italic red
        expectFont(styled[i], "LiberationMono", true, true);
        ExpectColour(styled[i].color, 0xBF0303);
    }
    for (const StextChar& c : plainRow) {
        expectFont(c, "LiberationMono", false, false);
        EXPECT_EQ(c.color, "#000000");
    }
    // Every character of the styled row starts where the plain row's does, within one
    // device unit (a stretch starts exactly on its column; a plain row may gather rounding).
    for (std::size_t i = 0; i < styled.size(); ++i)
        EXPECT_NEAR(styled[i].x, plainRow[i].x, 72.0 / 1200) << i;
}

// A grey map of pdftoppm -gray (binary PGM), one byte a pixel.
struct GreyMap {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height
                   ? pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)]
                   : 255;
    }
};

GreyMap ReadPgm(const std::string& path) {
    GreyMap map;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> map.width >> map.height >> maxValue;
    in.get();
    if (magic != "P5" || maxValue != 255 || map.width <= 0 || map.height <= 0)
        return {};
    map.pixels.resize(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height));
    in.read(reinterpret_cast<char*>(map.pixels.data()),
            static_cast<std::streamsize>(map.pixels.size()));
    return map;
}

// The ink of a box of pixels, and how far right the ink of its upper half sits from that of
// its lower half (the lean of slanted letters), in pixels.
struct Ink {
    double amount = 0;
    double lean = 0;
};

Ink InkIn(const GreyMap& map, int left, int top, int right, int bottom) {
    double sums[2] = {0, 0}, moments[2] = {0, 0};
    const int middle = (top + bottom) / 2;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const double ink = 255 - map.At(x, y);
            sums[y >= middle] += ink;
            moments[y >= middle] += ink * x;
        }
    }
    Ink out;
    out.amount = sums[0] + sums[1];
    if (sums[0] > 0 && sums[1] > 0)
        out.lean = moments[0] / sums[0] - moments[1] / sums[1];
    return out;
}

// Noto Mono has a Regular member only: its bold, italic and bold italic rows are that one
// face, emboldened by a thin stroke and slanted by the text matrix, on the plain row's grid.
// A rule drawn after the bold text keeps its hairline.
TEST(PdfMadeUpStyles, AFamilyOfOneMemberIsEmboldenedAndSlantedOnItsGrid) {
    LogFont plainFont = MonoFont(12);
    plainFont.SetFaceName("Noto Mono");
    if (CScaledFont::Make(RequestFor(plainFont, 1200)).Face()->Family() != "Noto Mono")
        FAIL() << "fonts-noto-mono is not installed (scripts/setup installs it)";
    TempDir dir;
    const PdfDevice device = PdfDevice::A4(true);
    CPdfSurface surface{device, std::make_shared<CPdfFontTable>(device.dpi)};
    CDeflater deflater{6};
    const std::string path = dir.File("made-up.pdf");
    CPdfDocument doc;
    ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions())));

    // Plain, bold, italic, bold italic, one row each.
    std::vector<FontId> fonts;
    for (int style = 0; style < 4; ++style) {
        LogFont font = plainFont;
        font.weight = style & 1 ? 700 : 400;
        font.italic = style & 2 ? 1 : 0;
        fonts.push_back(surface.CreateFontIndirect(font));
    }
    surface.SelectFont(fonts[0]);
    const int cell = surface.GetTextMetrics().aveCharWidth;
    const int pitch = surface.GetTextMetrics().LinePitch();
    const int height = surface.GetTextMetrics().height;
    const GridRow row = Grid("HHHHHHHHHH");
    const int x = 400, top = 400;
    for (int style = 0; style < 4; ++style) {
        surface.SelectFont(fonts[static_cast<std::size_t>(style)]);
        surface.TextOutGrid(x, top + style * 2 * pitch, row.text, row.columns, row.endColumn, cell);
    }
    surface.MoveTo(x, top + 8 * pitch);
    surface.LineTo(x + 2000, top + 8 * pitch);
    ASSERT_TRUE(doc.AddPage(surface.Finish(deflater)));
    ASSERT_EQ("", ErrorText(doc.Close()));
    ASSERT_EQ(0, Shell("qpdf --check " + Quote(path)).status);

    // One face embedded, no other member asked for.
    const CommandResult faces = Shell("pdffonts " + Quote(path));
    ASSERT_EQ(0, faces.status) << faces.output;
    std::size_t listed = 0;
    for (std::size_t at = faces.output.find("+NotoMono "); at != std::string::npos;
         at = faces.output.find("+NotoMono ", at + 1))
        ++listed;
    EXPECT_EQ(listed, 1u) << faces.output;
    EXPECT_EQ(faces.output.find("Bold"), std::string::npos) << faces.output;
    EXPECT_EQ(faces.output.find("Italic"), std::string::npos) << faces.output;

    // Bold fills and strokes with a thirtieth of the em (200 units), italic leans by the
    // text matrix, and the rule after them is back on the hairline in black.
    // The content stream as it was written, uncompressed.
    const std::string plain = dir.File("plain.pdf");
    ASSERT_EQ(0, Shell("qpdf --qdf --normalize-content=n --object-streams=disable " + Quote(path) +
                       " " + Quote(plain))
                     .status);
    const std::string pdf = ReadFile(plain);
    EXPECT_NE(pdf.find("6.667 w\n2 Tr\n"), std::string::npos);
    EXPECT_NE(pdf.find("0 Tr\n"), std::string::npos);
    EXPECT_NE(pdf.find(" 0 0.213 -1 "), std::string::npos);
    const std::size_t rule = pdf.rfind(" m ");
    ASSERT_NE(rule, std::string::npos);
    const std::size_t width = pdf.rfind(" w\n", rule);
    ASSERT_NE(width, std::string::npos);
    const std::size_t value = pdf.find_last_of(" \n", width - 1) + 1;
    EXPECT_EQ(pdf.substr(value, width - value), "4.667");

    // Every row's letters start on the plain row's columns.
    std::vector<StextChar> chars = Stext(path);
    ASSERT_EQ(chars.size(), 4 * row.text.size());
    for (std::size_t i = row.text.size(); i < chars.size(); ++i)
        EXPECT_NEAR(chars[i].x, chars[i % row.text.size()].x, 72.0 / 1200) << i;

    // Seen at 300 dpi: bold has clearly more ink, italic about as much, and both slanted
    // rows lean right where the upright ones stand straight.
    ASSERT_EQ(
        0, Shell("pdftoppm -r 300 -gray -singlefile " + Quote(path) + " " + Quote(dir.File("page")))
               .status);
    const GreyMap page = ReadPgm(dir.File("page.pgm"));
    ASSERT_GT(page.width, 0);
    Ink ink[4];
    for (int style = 0; style < 4; ++style) {
        const int rowTop = top + style * 2 * pitch;
        // A cell more on the right, for the lean.
        ink[style] = InkIn(page, x / 4, rowTop / 4, (x + (row.endColumn + 1) * cell) / 4,
                           (rowTop + height) / 4);
    }
    ASSERT_GT(ink[0].amount, 0);
    EXPECT_GT(ink[1].amount, 1.25 * ink[0].amount);
    EXPECT_NEAR(ink[2].amount, ink[0].amount, 0.15 * ink[0].amount);
    EXPECT_GT(ink[3].amount, 1.25 * ink[0].amount);
    for (int style : {0, 1})
        EXPECT_NEAR(ink[style].lean, 0, 0.5) << style;
    for (int style : {2, 3})
        EXPECT_GT(ink[style].lean, 2) << style;
}

INSTANTIATE_TEST_SUITE_P(Points, PdfStyledText, testing::Values(5, 8, 12),
                         [](const auto& info) { return std::to_string(info.param) + "pt"; });

} // namespace
