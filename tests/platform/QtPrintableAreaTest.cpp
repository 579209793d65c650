// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontMetrics>
#include <QPrinter>
#include <gtest/gtest.h>

#include "platform/QtPrinterSettings.h"
#include "settings/QuenderlyDoc.h"

namespace {

// The printable-area figures measured for real: Qt's fonts on the PDF stand-in's 1200 dpi
// A4 sheet, with the record's construction values (margins 20/15/15/15 mm, one row of two
// columns, 8 pt "Courier New", header 0x103, footer 0x0FC, wrap arrow on).
class QtPrintableAreaTest : public testing::Test {
protected:
    CQtPrinterSettings printer{CQtPrinterSettings::Source::PdfStandIn};
    CQuenderlyDoc doc{nullptr, &printer};

    // A band of one and a half lines of "Arial" at the given pixel size, as Qt measures it.
    int BandHeight(int pixels) {
        QFont band("Arial");
        band.setPixelSize(pixels);
        const int pitch = QFontMetrics(band, &printer.Printer()).lineSpacing();
        return pitch + pitch / 2;
    }
};

TEST_F(QtPrintableAreaTest, DefaultSettingsOnA4Landscape) {
    ASSERT_TRUE(doc.SetOrientation(ORIENT_LANDSCAPE));
    // Sheet 14033 x 9917, no offsets. Margins: L = R = B = 708, T = 944. Virtual page
    // 6308 x 8265. Text font 133 px: pitch 151, 2075 / 26 = 79 a character. Band font
    // 168 px (width 52): pitch 194, so header and footer bands of 291 each.
    // Lines: (8265 - 151 - 291 - 291 - 75 - 75) / 151 = 48.
    // Characters: (6308 - 2 * 158) / 79 = 75.
    int lines = 0, chars = 0;
    EXPECT_TRUE(doc.GetLinesPerPage(&lines));
    EXPECT_TRUE(doc.GetCharsPerLine(&chars));
    EXPECT_EQ(lines, 48);
    EXPECT_EQ(chars, 75);
    EXPECT_TRUE(doc.IsMetricsValid());
    // Measuring did not turn the shared sheet.
    bool landscape = false;
    printer.GetLandscape(landscape);
    EXPECT_TRUE(landscape);
}

TEST_F(QtPrintableAreaTest, PortraitAndOneColumnChangeTheFigures) {
    ASSERT_TRUE(doc.SetOrientation(ORIENT_PORTRAIT));
    int lines = 0, chars = 0;
    ASSERT_TRUE(doc.GetLinesPerPage(&lines));
    ASSERT_TRUE(doc.GetCharsPerLine(&chars));
    // Sheet 9917 x 14033: virtual page (9209 - 708) / 2 = 4250 wide, 13325 - 944 = 12381
    // high. Band font 4 * (4250 / 150) = 112 px, whose pitch Qt reports.
    EXPECT_EQ(lines, (12381 - 151 - 2 * BandHeight(112) - 2 * 75) / 151);
    EXPECT_EQ(chars, (4250 - 2 * 158) / 79);

    doc.SetColumns(1);
    int oneColumn = 0, oneColumnLines = 0;
    ASSERT_TRUE(doc.GetCharsPerLine(&oneColumn));
    ASSERT_TRUE(doc.GetLinesPerPage(&oneColumnLines));
    EXPECT_EQ(oneColumn, (8501 - 2 * 158) / 79);
    // The wider page's band font is larger (4 * (8501 / 150) = 224 px): fewer lines.
    EXPECT_EQ(oneColumnLines, (12381 - 151 - 2 * BandHeight(224) - 2 * 75) / 151);
    EXPECT_LT(oneColumnLines, lines);
}

} // namespace
