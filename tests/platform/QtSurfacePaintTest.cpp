// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "fonts/FontRequestFor.h"
#include "platform/QtPrinterSettings.h"
#include "platform/QtSurface.h"

namespace {

// The preview's way of drawing: a painter on an image of the sheet, scaled, while every
// measurement stays on the printer.
class QtSurfacePaintTest : public testing::Test {
protected:
    void SetUp() override {
        printer.SetLandscape(true);
        surface = std::make_unique<CQtSurface>(printer.Printer());
    }

    // An image of the A4 landscape sheet at one image pixel per 10 device units.
    static QImage Sheet() {
        QImage image(1403, 992, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    static bool IsDark(QRgb pixel) { return qGray(pixel) < 128; }

    static int DarkPixels(const QImage& image, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += IsDark(image.pixel(x, y));
        return count;
    }

    CQtPrinterSettings printer{CQtPrinterSettings::Source::PdfStandIn};
    std::unique_ptr<CQtSurface> surface;
};

TEST_F(QtSurfacePaintTest, DrawsScaledOntoTheImageAndMeasuresOnThePrinter) {
    QImage image = Sheet();
    QPainter painter(&image);
    painter.setTransform(surface->SheetTransform(image.size()));
    surface->SetPainter(&painter);

    LogFont mono;
    mono.height = -400;
    surface->SelectFont(surface->CreateFontIndirect(mono));
    // Measuring is the printer's whatever the painter: the 1200 dpi figures.
    const int pitch = surface->GetTextMetrics().LinePitch();

    surface->FillRect(Rect{1000, 1000, 3000, 2000}, 230, 230, 230);
    surface->MoveTo(0, 5000);
    surface->LineTo(14033, 5000);
    surface->SetBkMode(BkMode::Transparent);
    surface->TextOut(1000, 1000, "MMMM");
    EXPECT_EQ(pitch, CScaledFont::Make(RequestFor(mono, 1200)).LinePitch());
    painter.end();

    // The band is grey where it was put, at a tenth of the device units.
    EXPECT_EQ(image.pixel(290, 190), qRgb(230, 230, 230));
    EXPECT_EQ(image.pixel(310, 210), qRgb(255, 255, 255));
    // The line crosses the sheet at y = 500.
    EXPECT_TRUE(IsDark(image.pixel(700, 500)));
    EXPECT_FALSE(IsDark(image.pixel(700, 520)));
    // The text's top-left is at (100, 100): ink below and right of it, none above.
    const int width = surface->GetTextExtent("MMMM") / 10;
    EXPECT_GT(DarkPixels(image, QRect(100, 100, width, pitch / 10)), 100);
    EXPECT_EQ(DarkPixels(image, QRect(100, 80, width, 18)), 0);
    // Transparent mode kept the grey between the letters.
    EXPECT_EQ(image.pixel(100 + width - 1, 100 + pitch / 10 - 1), qRgb(230, 230, 230));
}

TEST_F(QtSurfacePaintTest, BackgroundModeDecidesWhetherTextBoxesCoverTheBand) {
    // The default mode is opaque, like a fresh device context: the text's box is white.
    // Transparent keeps the band visible around the letters.
    for (BkMode mode : {BkMode::Opaque, BkMode::Transparent}) {
        QImage image = Sheet();
        QPainter painter(&image);
        painter.setTransform(surface->SheetTransform(image.size()));
        CQtSurface fresh(printer.Printer());
        fresh.SetPainter(&painter);
        if (mode == BkMode::Transparent)
            fresh.SetBkMode(mode);
        fresh.SelectFont(fresh.CreateFont(-400, 0, 400, "Arial"));
        fresh.FillRect(Rect{0, 0, 14033, 3000}, 230, 230, 230);
        fresh.TextOut(1000, 1000, "iii");
        const QRect box(101, 101, fresh.GetTextExtent("iii") / 10 - 2,
                        fresh.GetTextMetrics().height / 10 - 2);
        painter.end();
        int grey = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                grey += image.pixel(x, y) == qRgb(230, 230, 230);
        if (mode == BkMode::Opaque)
            EXPECT_EQ(grey, 0);
        else
            EXPECT_GT(grey, box.width() * box.height() / 2);
        EXPECT_EQ(image.pixel(50, 50), qRgb(230, 230, 230));
    }
}

TEST_F(QtSurfacePaintTest, PainterIsReplaceablePerPage) {
    QImage first = Sheet(), second = Sheet();
    surface->SelectFont(surface->CreateFont(-400, 0, 700, "Arial"));
    surface->SetBkMode(BkMode::Transparent);
    {
        QPainter painter(&first);
        painter.setTransform(surface->SheetTransform(first.size()));
        surface->SetPainter(&painter);
        surface->TextOut(1000, 1000, "one");
        surface->SetPainter(nullptr);
    }
    {
        QPainter painter(&second);
        painter.setTransform(surface->SheetTransform(second.size()));
        surface->SetPainter(&painter);
        surface->FillRect(Rect{5000, 5000, 6000, 6000}, 0, 0, 0);
        surface->TextOut(1000, 3000, "two");
        surface->SetPainter(nullptr);
    }
    const QRect firstText(100, 100, 200, 50), secondText(100, 300, 200, 50);
    EXPECT_GT(DarkPixels(first, firstText), 0);
    EXPECT_EQ(DarkPixels(first, secondText), 0);
    EXPECT_EQ(DarkPixels(second, firstText), 0);
    EXPECT_GT(DarkPixels(second, secondText), 0);
    EXPECT_TRUE(IsDark(second.pixel(550, 550)));
    EXPECT_FALSE(IsDark(first.pixel(550, 550)));
}

TEST_F(QtSurfacePaintTest, SheetTransformHonoursThePrintableAreasOffset) {
    printer.Printer().setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const int offset = surface->GetDeviceCaps(DeviceCap::PhysicalOffsetX);
    ASSERT_GT(offset, 0);
    const QTransform transform = surface->SheetTransform(QSizeF(1403.3, 991.7));
    // Device (0, 0) is the printable area's corner, `offset` units into the paper.
    EXPECT_NEAR(transform.map(QPointF(0, 0)).x(), offset / 10.0, 0.01);
    EXPECT_NEAR(transform.map(QPointF(14033 - offset, 0)).x(), 1403.3, 0.01);
}

// The preview draws a highlighted row in stretches as the PDF does: the row is put in
// display order as a whole and each stretch painted in its cells there.
TEST_F(QtSurfacePaintTest, StretchesOfARightToLeftRowPaintWhatTheWholeRowPaints) {
    LogFont mono;
    mono.height = -400;
    surface->SelectFont(surface->CreateFontIndirect(mono));
    surface->SetBkMode(BkMode::Transparent);
    const int cell = surface->GetTextMetrics().aveCharWidth;
    // 03 <shem> = "<olam> (1)" + 42, read from the right past its row number.
    const std::u32string text = U"03 \u05e9\u05dd = \"\u05e2\u05d5\u05dc\u05dd (1)\" + 42";
    std::vector<int> columns(text.size());
    std::iota(columns.begin(), columns.end(), 0);
    const int end = static_cast<int>(text.size());
    surface->SetGridReading(GridReading{3, true});
    std::vector<int> shown;
    surface->GridShownColumns(text, columns, end, shown);
    EXPECT_EQ(shown[3], end - 1); // shin at the right
    EXPECT_EQ(shown[21], 3);      // 42 at the left of the text

    const auto paint = [&](const std::vector<std::size_t>& cuts) {
        QImage image = Sheet();
        QPainter painter(&image);
        painter.setTransform(surface->SheetTransform(image.size()));
        surface->SetPainter(&painter);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
            surface->TextOutGridPart(1000, 1000, text, columns, end, cell, cuts[k], cuts[k + 1]);
        surface->SetPainter(nullptr);
        return image;
    };
    const QImage whole = paint({0, text.size()});
    const QImage stretches = paint({0, 3, 6, 8, 19, 21, text.size()});
    int ink = 0, differing = 0;
    for (int y = 90; y < 160; ++y) {
        for (int x = 90; x < 100 + end * cell / 10 + 20; ++x) {
            ink += IsDark(whole.pixel(x, y));
            differing += IsDark(whole.pixel(x, y)) != IsDark(stretches.pixel(x, y));
        }
    }
    ASSERT_GT(ink, 500);
    // Antialiased edges where stretches meet may differ by a pixel or so.
    EXPECT_LT(differing, ink / 50) << ink;
}

} // namespace
