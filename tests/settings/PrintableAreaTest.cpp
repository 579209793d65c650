// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "settings/QuenderlyDoc.h"
#include "settings/Units.h"
#include "tests/support/Fakes.h"

namespace {

// A fake printer that keeps what each measuring surface looked like when it was destroyed,
// so the fonts the computation made can be inspected afterwards.
class KeepingPrinter : public FakePrinter {
public:
    struct Kept {
        RecordingSurface surface;
        int liveFonts = 0;
    };
    std::optional<Kept> last;

    std::unique_ptr<ISurface> CreateDefaultPrinterSurface(bool land) override {
        if (!available)
            return nullptr;
        ++surfacesCreated;
        return std::make_unique<Keeping>(CapsFor(land), *this);
    }

private:
    class Keeping : public RecordingSurface {
    public:
        Keeping(const Caps& caps, KeepingPrinter& owner) : RecordingSurface(caps), m_owner(owner) {}
        ~Keeping() override { m_owner.last = Kept{*this, LiveFontCount()}; }

    private:
        KeepingPrinter& m_owner;
    };
};

// A portrait page at 72 dpi with no offsets: a point is a device unit, an 8-point font has
// a line pitch of 9 and characters 4 wide.
RecordingSurface::Caps SimplePage(int width, int height) {
    return RecordingSurface::Caps{width, height, 72, 72, width, height, 0, 0};
}

struct PrintableAreaTest : testing::Test {
    MemoryStore store;
    KeepingPrinter printer;
    CQuenderlyDoc doc{&store, &printer};

    void SetUp() override { doc.LoadSettings(); }

    // No margins, no bands, one virtual page, portrait.
    void UseSimplePage(int width, int height) {
        printer.portraitCaps = SimplePage(width, height);
        doc.SetOrientation(ORIENT_PORTRAIT);
        doc.SetTopMargin(0);
        doc.SetBottomMargin(0);
        doc.SetLeftMargin(0);
        doc.SetRightMargin(0);
        doc.SetHeaderOptions(0);
        doc.SetFooterOptions(0);
        doc.SetColumns(1);
        doc.SetRows(1);
    }

    std::pair<int, int> Figures() {
        int lines = 0, chars = 0;
        EXPECT_TRUE(doc.GetLinesPerPage(&lines));
        EXPECT_TRUE(doc.GetCharsPerLine(&chars));
        return {lines, chars};
    }
};

} // namespace

TEST_F(PrintableAreaTest, DefaultSettingsOnTheFakeA4Landscape) {
    // 300 dpi, paper 3508 x 2480, offsets 50. Margins 15/20/15/15 mm give 177, 236, 177,
    // 177: edges 127, 186, 3331, 2303; two columns of 1602 x 2117. The 8-point font is 33
    // high (line pitch 37, characters 16 wide); the band font 40 high (pitch 45), so each
    // band is 67. Lines: (2117 - 37 - 67 - 67 - 18 - 18) / 37 = 51; characters:
    // (1602 - 2 * 32) / 16 = 96.
    EXPECT_EQ(Figures(), std::make_pair(51, 96));
    EXPECT_TRUE(doc.IsMetricsValid());
    ASSERT_TRUE(printer.last.has_value());
    const RecordingSurface& s = printer.last->surface;
    EXPECT_EQ(s.GetDeviceCaps(DeviceCap::PhysicalWidth), 3508); // measured in landscape
    const RecordingSurface::FontInfo& text = s.Font(1);
    EXPECT_EQ(text.face, "Courier New");
    EXPECT_EQ(text.height, -33);
    EXPECT_EQ(text.width, 0);
    const RecordingSurface::FontInfo& band = s.Font(2);
    EXPECT_EQ(band.face, "Arial");
    EXPECT_EQ(band.height, 40);
    EXPECT_EQ(band.width, 13);
    EXPECT_EQ(band.weight, 400);
    EXPECT_EQ(printer.last->liveFonts, 0);
    EXPECT_EQ(s.SelectedFont(), 0);
    EXPECT_EQ(doc.m_printerFont.height, 0); // the record's font is not touched
}

TEST_F(PrintableAreaTest, APageOfTenLineHeightsHoldsNineLines) {
    UseSimplePage(1000, 90);
    EXPECT_EQ(Figures().first, 9);
    doc.SetHeaderOptions(HF_GRAY_BACKGROUND); // no field: still no band
    doc.SetFooterOptions(HF_GRAY_BACKGROUND);
    EXPECT_EQ(Figures().first, 9);
}

TEST_F(PrintableAreaTest, GutterIsTwoCharactersOnlyForWrapArrowOne) {
    UseSimplePage(1000, 90);
    struct Case {
        int arrow;
        int chars; // (1000 - 2 * gutter) / 4
    } cases[] = {{1, 246}, {0, 248}, {2, 248}, {-1, 248}};
    for (const Case& c : cases) {
        doc.SetPrintWrapArrow(c.arrow);
        EXPECT_EQ(Figures().second, c.chars) << c.arrow;
    }
}

TEST_F(PrintableAreaTest, BandsCostTheirHeightAndHalfALine) {
    UseSimplePage(1500, 1000);
    // Band font: 4 * (1500 / 150) = 40 high, pitch 45. Text pitch 9, half a line 4.
    struct Case {
        int header;
        int footer;
        int lines;
    } cases[] = {
        {0x000, 0x000, (1000 - 9) / 9},           {0x003, 0x000, (1000 - 9 - 67 - 4) / 9},
        {0x011, 0x000, (1000 - 9 - 112 - 4) / 9}, {0x00C, 0x0F0, (1000 - 9 - 67 - 4 - 67 - 4) / 9},
        {0x100, 0x011, (1000 - 9 - 112 - 4) / 9},
    };
    for (const Case& c : cases) {
        doc.SetHeaderOptions(c.header);
        doc.SetFooterOptions(c.footer);
        EXPECT_EQ(Figures().first, c.lines) << std::hex << c.header << " " << c.footer;
    }
}

TEST_F(PrintableAreaTest, ColumnsAndRowsDivideThePage) {
    UseSimplePage(1000, 900);
    const auto one = Figures();
    doc.SetColumns(2);
    const auto two = Figures();
    EXPECT_EQ(two.first, one.first);
    EXPECT_EQ(two.second, (500 - 16) / 4);
    doc.SetRows(3);
    EXPECT_EQ(Figures().first, (300 - 9) / 9);
}

TEST_F(PrintableAreaTest, OrientationSwapsThePaper) {
    UseSimplePage(1000, 2000);
    const auto portrait = Figures();
    doc.SetOrientation(ORIENT_LANDSCAPE);
    EXPECT_FALSE(doc.IsMetricsValid());
    const auto landscape = Figures();
    EXPECT_EQ(portrait, std::make_pair((2000 - 9) / 9, (1000 - 16) / 4));
    EXPECT_EQ(landscape, std::make_pair((1000 - 9) / 9, (2000 - 16) / 4));
}

TEST_F(PrintableAreaTest, FiguresAreComputedOnlyWhileStale) {
    Figures();
    ASSERT_EQ(printer.surfacesCreated, 1);
    Figures();
    doc.SetPrintOddPages(0); // does not affect the figures
    Figures();
    EXPECT_EQ(printer.surfacesCreated, 1);
    doc.SetTopMargin(30);
    Figures();
    EXPECT_EQ(printer.surfacesCreated, 2);
}

TEST_F(PrintableAreaTest, FailuresKeepTheOldFiguresAndTheFlagClear) {
    using Spoil = void (*)(CQuenderlyDoc&, KeepingPrinter&);
    struct Case {
        const char* what;
        Spoil spoil;
        bool createsSurface;
    } cases[] = {
        {"rows 0", [](CQuenderlyDoc& d, KeepingPrinter&) { d.SetRows(0); }, false},
        {"columns -1", [](CQuenderlyDoc& d, KeepingPrinter&) { d.SetColumns(-1); }, false},
        {"no printer",
         [](CQuenderlyDoc& d, KeepingPrinter& p) {
             p.available = false;
             d.SetMetricsValid(0);
         },
         false},
        // The fake's font of height 0 has a line pitch of 0.
        {"line height 0", [](CQuenderlyDoc& d, KeepingPrinter&) { d.SetPointHeight(0); }, true},
        // 1 point at 72 dpi is 1 unit high and 1 / 2 = 0 units wide.
        {"character width 0",
         [](CQuenderlyDoc& d, KeepingPrinter& p) {
             p.portraitCaps = SimplePage(1000, 1000);
             p.landscape = false;
             d.SetPointHeight(1);
         },
         true},
    };
    const auto before = Figures();
    for (const Case& c : cases) {
        MemoryStore s;
        KeepingPrinter p;
        CQuenderlyDoc d(&s, &p);
        d.LoadSettings();
        int lines = 0, chars = 0;
        d.GetLinesPerPage(&lines);
        d.GetCharsPerLine(&chars);
        ASSERT_EQ(std::make_pair(lines, chars), before);
        c.spoil(d, p);
        const int created = p.surfacesCreated;
        for (int attempt = 0; attempt < 2; ++attempt) {
            lines = chars = -1;
            EXPECT_TRUE(d.GetLinesPerPage(&lines));
            EXPECT_TRUE(d.GetCharsPerLine(&chars));
            EXPECT_EQ(std::make_pair(lines, chars), before) << c.what;
            EXPECT_FALSE(d.IsMetricsValid()) << c.what;
        }
        EXPECT_FALSE(d.ComputeMetrics()) << c.what;
        // Each request tries again; a surface is only made once the grid and printer allow.
        EXPECT_EQ(p.surfacesCreated - created, c.createsSurface ? 5 : 0) << c.what;
        if (c.createsSurface) {
            EXPECT_EQ(p.last->liveFonts, 0) << c.what;
            EXPECT_EQ(p.last->surface.SelectedFont(), 0) << c.what;
        }
    }
}

TEST_F(PrintableAreaTest, UnusableValuesAreMadeSafeWithoutBeingChanged) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    struct Case {
        const char* what;
        double margin;
        int pointHeight;
        int weight;
        int expectedFontHeight;
        int expectedWeight;
    } cases[] = {
        {"nan margins", nan, 8, 400, -33, 400},
        {"infinite margins", inf, 8, 400, -33, 400},
        {"negative infinite margins", -inf, 8, 400, -33, 400},
        {"huge margins", 1e300, 8, 400, -33, 400},
        {"huge point height", 15, 2000000000, 400, -kMaxFontDeviceHeight, 400},
        {"most negative point height", 15, INT_MIN, 400, kMaxFontDeviceHeight, 400},
        {"negative point height", 15, -8, 400, 33, 400},
        {"weight above 1000", 15, 8, 5000, -33, 1000},
        {"negative weight", 15, 8, -5, -33, 0},
        {"weight 0", 15, 8, 0, -33, 0},
    };
    for (const Case& c : cases) {
        doc.SetTopMargin(c.margin);
        doc.SetBottomMargin(c.margin);
        doc.SetLeftMargin(c.margin);
        doc.SetRightMargin(c.margin);
        doc.SetPointHeight(c.pointHeight);
        doc.m_printerFont.weight = c.weight;
        EXPECT_TRUE(doc.ComputeMetrics()) << c.what;
        const RecordingSurface::FontInfo& font = printer.last->surface.Font(1);
        EXPECT_EQ(font.height, c.expectedFontHeight) << c.what;
        EXPECT_EQ(font.weight, c.expectedWeight) << c.what;
        EXPECT_EQ(printer.last->liveFonts, 0);
        EXPECT_EQ(doc.m_pointHeight, c.pointHeight);
        EXPECT_EQ(doc.m_printerFont.weight, c.weight);
        EXPECT_EQ(std::isnan(doc.m_topMargin), std::isnan(c.margin));
    }
    // Margins beyond the paper leave no room: the figures come out negative, not wrapped.
    doc.SetPointHeight(8);
    doc.SetTopMargin(1e300);
    doc.SetLeftMargin(1e300);
    const auto figures = Figures();
    EXPECT_LT(figures.first, 0);
    EXPECT_LT(figures.second, 0);
    // Margins of -1e300 saturate at INT_MIN: a page 2^32 + 2530 high, counted without
    // wrapping (line pitch 37, two bands of 67 and their half lines).
    doc.SetLeftMargin(15);
    doc.SetTopMargin(-1e300);
    doc.SetBottomMargin(-1e300);
    EXPECT_EQ(Figures().first, (4294967296LL + 2480 + 50 - 37 - 2 * 67 - 2 * 18) / 37);
}

TEST_F(PrintableAreaTest, OrientationTheSettingsCannotGiveFallsBackToTheRecord) {
    // A printer whose settings cannot be read but which still measures.
    class Unreadable : public KeepingPrinter {
    public:
        bool GetLandscape(bool&) override { return false; }
    } unreadable;
    unreadable.portraitCaps = SimplePage(1000, 2000);
    CQuenderlyDoc d(&store, &unreadable);
    d.LoadSettings(); // m_orientation 1
    d.SetTopMargin(0);
    d.SetBottomMargin(0);
    d.SetLeftMargin(0);
    d.SetRightMargin(0);
    d.SetHeaderOptions(0);
    d.SetFooterOptions(0);
    d.SetColumns(1);
    EXPECT_TRUE(d.ComputeMetrics());
    EXPECT_EQ(unreadable.last->surface.GetDeviceCaps(DeviceCap::PhysicalWidth), 2000);
}
