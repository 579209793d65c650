// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/QtPrinterSettings.h"
#include "platform/QtSurface.h"
#include "tests/platform/PdfReadBack.h"

namespace {

constexpr double kPointsPerUnit = 72.0 / 1200.0; // device units at 1200 dpi to PDF points

// Pages drawn through the surface onto the PDF stand-in (A4 landscape), read back with
// poppler: what Qt wrote, not what the surface meant to write.
class QtSurfacePdfTest : public testing::Test {
protected:
    void SetUp() override {
        if (!PdfToolsAvailable())
            GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts, pdfinfo) not installed";
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("page.pdf");
        settings.SetLandscape(true);
        settings.Printer().setOutputFileName(pdf);
    }

    const PdfWord* Find(const std::vector<PdfWord>& words, const QString& text) {
        for (const PdfWord& word : words)
            if (word.text == text)
                return &word;
        ADD_FAILURE() << "no word " << text.toStdString();
        return nullptr;
    }

    QTemporaryDir dir;
    QString pdf;
    CQtPrinterSettings settings{CQtPrinterSettings::Source::PdfStandIn};
};

TEST_F(QtSurfacePdfTest, TextLandsWhereItWasPutInTheFontsAsked) {
    CQtSurface surface(settings.Printer());
    LogFont mono;
    mono.height = -133; // 8 pt
    const FontId text = surface.CreateFontIndirect(mono);
    const FontId band = surface.CreateFont(-168, 0, 700, "Arial");
    {
        QPainter painter(&settings.Printer());
        ASSERT_TRUE(painter.isActive());
        surface.SetPainter(&painter);
        surface.SetBkMode(BkMode::Transparent);

        surface.FillRect(Rect{1200, 600, 12833, 1000}, 230, 230, 230);
        const FontId stock = surface.SelectFont(band);
        Rect header{1200, 600, 12833, 1000};
        surface.DrawTextEx("Report.txt", header, DT_SINGLELINE | DT_CENTER);
        Rect right{1200, 8400, 12833, 8800};
        surface.DrawTextEx("Page 1", right, DT_SINGLELINE | DT_RIGHT);

        surface.SelectFont(text);
        surface.TextOut(1200, 1200, "first row");
        surface.TextOut(1200, 1351, "second row");
        surface.TextOut(1200, 1502,
                        "form\x0c"
                        "feed");
        surface.MoveTo(1200, 8000);
        surface.LineTo(12833, 8000);
        surface.SelectFont(stock);

        ASSERT_TRUE(settings.Printer().newPage());
        surface.SelectFont(text);
        surface.TextOut(2400, 2400, "sheet two");
        surface.SetPainter(nullptr);
    }

    EXPECT_EQ(PdfPageCount(pdf), 2);
    const QStringList fonts = PdfFontNames(pdf);
    EXPECT_TRUE(fonts.contains("LiberationMono")) << fonts.join(' ').toStdString();
    EXPECT_TRUE(fonts.contains("LiberationSans-Bold")) << fonts.join(' ').toStdString();

    const std::vector<PdfWord> words = PdfWords(pdf);
    QStringList order;
    for (const PdfWord& word : words)
        order << word.text;
    const QString mark = QString(QChar(char16_t(surface.Font(text).GlyphOf(0x0C).shown)));
    EXPECT_EQ(order, (QStringList{"Report.txt", "first", "row", "second", "row",
                                  "form" + mark + "feed", "Page", "1", "sheet", "two"}));

    // TextOut's point is the text's top-left: the row starts at x = 1 inch, and its
    // baseline is one ascent below y. pdftotext's boxes run from the font's ascent to its
    // descent around the baseline, so their top is within a point of y.
    const PdfWord* first = Find(words, "first");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->xMin, 72.0, 0.2);
    EXPECT_NEAR(first->yMin, 1200 * kPointsPerUnit, 1.0);
    const PdfWord* second = Find(words, "second");
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->yMin - first->yMin, 151 * kPointsPerUnit, 0.1);
    EXPECT_NEAR(second->xMin, first->xMin, 0.01);

    // The centred header sits in the middle of its box, the right-aligned page string ends
    // at the box's right edge.
    const PdfWord* header = Find(words, "Report.txt");
    ASSERT_TRUE(header);
    EXPECT_NEAR((header->xMin + header->xMax) / 2, (1200 + 12833) / 2 * kPointsPerUnit, 0.5);
    const PdfWord* page = Find(words, "1");
    ASSERT_TRUE(page);
    EXPECT_NEAR(page->xMax, 12833 * kPointsPerUnit, 0.5);

    const PdfWord* two = Find(words, "sheet");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->page, 2);
    EXPECT_NEAR(two->xMin, 144.0, 0.2);
}

TEST_F(QtSurfacePdfTest, EllipsisTextIsWhatGetsPrinted) {
    CQtSurface surface(settings.Printer());
    surface.SelectFont(surface.CreateFont(-168, 0, 400, "Arial"));
    const std::string folder = "/srv/archive/2026/reports/quarterly/final";
    const int box = surface.GetTextExtent(folder) / 2;
    Rect measured{1200, 1200, 1200 + box, 1500};
    surface.DrawTextEx(folder, measured, DT_SINGLELINE | DT_CALCRECT | DT_PATH_ELLIPSIS);
    {
        QPainter painter(&settings.Printer());
        surface.SetPainter(&painter);
        Rect end{1200, 1200, 1200 + box, 1500};
        surface.DrawTextEx(folder, end, DT_SINGLELINE | DT_END_ELLIPSIS);
        Rect path{1200, 2400, 1200 + box, 2700};
        surface.DrawTextEx(folder, path, DT_SINGLELINE | DT_PATH_ELLIPSIS);
        surface.SetPainter(nullptr);
    }
    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 2u);
    const QString ellipsis(QChar(0x2026));
    // End ellipsis keeps the start; path ellipsis keeps both ends and drops the middle.
    EXPECT_TRUE(words[0].text.startsWith("/srv/archive")) << words[0].text.toStdString();
    EXPECT_TRUE(words[0].text.endsWith(ellipsis)) << words[0].text.toStdString();
    EXPECT_TRUE(words[1].text.startsWith("/srv/")) << words[1].text.toStdString();
    EXPECT_TRUE(words[1].text.contains(ellipsis)) << words[1].text.toStdString();
    EXPECT_TRUE(words[1].text.endsWith("final")) << words[1].text.toStdString();
    for (const PdfWord& word : words)
        EXPECT_LE(word.xMax - word.xMin, box * kPointsPerUnit + 0.5);
    // The measured rectangle is the printed width of the shortened path.
    EXPECT_NEAR(words[1].xMax - words[1].xMin, measured.Width() * kPointsPerUnit, 1.0);
}

} // namespace
