// SPDX-License-Identifier: GPL-3.0-or-later
#include <map>

#include "engine/RowLooks.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/FakeHighlighter.h"

namespace {

using Kind = RecordingSurface::Kind;
using Call = RecordingSurface::Call;

// A drawn stretch with what it looks like.
struct Stretch {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::uint32_t rgb = 0;
    bool operator==(const Stretch&) const = default;
    friend void PrintTo(const Stretch& s, std::ostream* out) {
        *out << '"' << s.text << '"' << (s.bold ? " bold" : "") << (s.italic ? " italic" : "")
             << " #" << std::hex << s.rgb;
    }
};

class HighlightDraw : public EngineTest {
protected:
    // Prepares text, draws every page plain and then highlighted by the fake.
    void Run(const std::string& text, const EngineSettings& s, HighlightMode mode) {
        ASSERT_TRUE(Prepare(Write("a.c", text), s));
        for (int page = 1; page <= Pages(); ++page) {
            Draw(page);
            const auto calls = dc.CallsOf(Kind::TextOutGrid);
            plain.insert(plain.end(), calls.begin(), calls.end());
        }
        FakeHighlighter highlighter;
        HighlightSource source{dir / "a.c", "a.c", "",
                               [this](const auto& line) { return file->ReadSourceLines(line); }};
        highlight = highlighter.Highlight(source, mode);
        ASSERT_NE(highlight, nullptr);
        file->SetHighlight(highlight);
        for (int page = 1; page <= Pages(); ++page) {
            Draw(page);
            const auto calls = dc.CallsOf(Kind::TextOutGrid);
            styled.insert(styled.end(), calls.begin(), calls.end());
            // Every page leaves the surface as it found it.
            EXPECT_EQ(dc.SelectedFont(), 0) << page;
        }
    }

    std::vector<Stretch> Stretches() const {
        std::vector<Stretch> out;
        for (const Call& call : styled) {
            const auto& font = dc.Font(call.font);
            out.push_back(Stretch{call.text, font.weight >= 700, font.italic, call.rgb});
        }
        return out;
    }

    std::shared_ptr<const IFileHighlight> highlight;
    std::vector<Call> plain;
    std::vector<Call> styled;
};

// The styled calls of each plain row, joined again, give the plain row: the same code
// points in the same columns, at the same place, up to leading/trailing blank stretches
// (spaces draw nothing in any look).
void ExpectSameGrid(const std::vector<Call>& plain, const std::vector<Call>& styled) {
    std::map<std::pair<int, int>, std::map<int, std::string>> byRow; // (x, y) -> column -> cp
    const auto add = [](auto& cells, const Call& call) {
        std::u32string text;
        std::size_t i = 0;
        // The recorded text is UTF-8: decode it code point by code point for its columns.
        for (std::size_t k = 0; k < call.columns.size(); ++k) {
            const auto lead = static_cast<unsigned char>(call.text[i]);
            const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (call.text.substr(i, n) != " ")
                cells[call.columns[k]] += call.text.substr(i, n);
            i += n;
        }
    };
    std::map<std::pair<int, int>, std::map<int, std::string>> expected;
    for (const Call& call : plain)
        add(expected[{call.x, call.y}], call);
    for (const Call& call : styled) {
        EXPECT_EQ(call.cellWidth, plain.front().cellWidth);
        add(byRow[{call.x, call.y}], call);
    }
    std::erase_if(expected, [](const auto& row) { return row.second.empty(); });
    EXPECT_EQ(byRow, expected);
}

TEST_F(HighlightDraw, KeywordsBoldCommentsItalicGreyStringsPlainInPrintMode) {
    EngineSettings s;
    s.chars = 40;
    Run("int main() // entry\n  return \"x\";\n", s, HighlightMode::Print);
    const std::vector<Stretch> expected = {
        {"int", true, false, 0}, {" main() ", false, false, 0}, {"// entry", false, true, 0x555555},
        {"  ", false, false, 0}, {"return", true, false, 0},    {" \"x\";", false, false, 0}};
    // The blank start of the second row draws nothing.
    std::vector<Stretch> want = expected;
    want.erase(want.begin() + 3);
    EXPECT_EQ(Stretches(), want);
    ExpectSameGrid(plain, styled);
    // Bold and italic are members of the printer font: same face, height and width.
    for (const Call& call : styled) {
        const auto& font = dc.Font(call.font);
        EXPECT_EQ(font.face, TextFont().FaceName());
        EXPECT_EQ(font.height, TextFont().height);
        EXPECT_EQ(font.width, TextFont().width);
    }
    // The extra faces are made once per page and deleted with it.
    EXPECT_EQ(dc.LiveFontCount(), 0);
}

TEST_F(HighlightDraw, ColourModeColoursStringsAndEndsEveryPageInBlack) {
    EngineSettings s;
    s.chars = 40;
    Run("x = \"red\";\n", s, HighlightMode::Color);
    const auto stretches = Stretches();
    ASSERT_EQ(stretches.size(), 3u);
    EXPECT_EQ(stretches[1], (Stretch{"\"red\"", false, false, 0xBF0303}));
    EXPECT_EQ(stretches[2].rgb, 0u);
    const auto colours = dc.CallsOf(Kind::SetTextColor);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back().rgb, 0u);
}

// Tabs, a wide character, a character outside the BMP (two UTF-16 units), row numbers and
// wrapped rows: every look lands on the code points it was given for, on the plain grid.
TEST_F(HighlightDraw, RunsFollowTheirCodePointsThroughTabsWideCharsNumbersAndWraps) {
    EngineSettings s;
    s.chars = 14;
    s.rowNumbers = 1;
    s.lines = 20;
    const std::string text = "\tif x\n\xF0\x9F\x98\x80\xE4\xB8\xAD int y; // a long comment\n"
                             "while (1) return 0;\n";
    Run(text, s, HighlightMode::Print);
    ExpectSameGrid(plain, styled);
    std::vector<std::string> bold;
    std::string italic;
    for (const Stretch& stretch : Stretches()) {
        if (stretch.bold)
            bold.push_back(stretch.text);
        if (stretch.italic)
            italic += stretch.text;
    }
    EXPECT_EQ(bold, (std::vector<std::string>{"if", "int", "while", "return"}));
    // The comment wraps across rows; each piece keeps its look, and the row numbers
    // (plain) are in none of them.
    EXPECT_EQ(italic, "// a long comment");
}

// A run given past the end of its line, overlapping nothing real, or for a line the file
// does not have changes nothing drawn outside the line.
TEST_F(HighlightDraw, RunsPastTheLineOrTheFileAreHarmless) {
    EngineSettings s;
    s.chars = 40;
    ASSERT_TRUE(Prepare(Write("b.txt", "abc\n"), s));
    auto fake = std::make_shared<FakeFileHighlight>();
    fake->looks.push_back(TextLook{true, false, 0});
    fake->lines[1] = {SourceRun{1, 1000, 1}};
    fake->lines[7] = {SourceRun{0, 5, 1}};
    file->SetHighlight(fake);
    Draw(1);
    const auto calls = dc.CallsOf(Kind::TextOutGrid);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "a");
    EXPECT_EQ(calls[1].text, "bc");
    EXPECT_EQ(dc.Font(calls[1].font).weight, 700);
}

TEST(RowLooks, ClustersTakeTheLookOfTheirFirstCodePoint) {
    // "e" + combining acute, then "x": one cluster in column 0, one in column 1.
    PrintedRow row{U"e\u0301x", {0, 0, 1}, 0, 2, {0, 1, 2}};
    const std::vector<SourceRun> runs = {SourceRun{1, 2, 4}}; // from the accent on
    std::vector<RowSpan> spans;
    SplitRow(row, runs, {}, spans);
    EXPECT_EQ(spans, (std::vector<RowSpan>{{0, 2, 0}, {2, 3, 4}}));
}

TEST(RowLooks, Utf16OffsetsCountTwoUnitsOutsideTheBmp) {
    std::vector<std::uint32_t> offsets;
    Utf16Offsets(U"a\U0001F600b", offsets);
    EXPECT_EQ(offsets, (std::vector<std::uint32_t>{0, 1, 3, 4}));
}

} // namespace
