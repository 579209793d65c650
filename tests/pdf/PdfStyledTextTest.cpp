// SPDX-License-Identifier: GPL-3.0-or-later
// Styled stretches of a grid row: the bold, italic and bold italic members of the printer
// face, text colours, and the column pitch they keep, read back by a second PDF reader.
#include <gtest/gtest.h>

#include <regex>

#include "PdfTestSupport.h"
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

INSTANTIATE_TEST_SUITE_P(Points, PdfStyledText, testing::Values(5, 8, 12),
                         [](const auto& info) { return std::to_string(info.param) + "pt"; });

} // namespace
