// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

#include "pdf/PdfSurface.h"
#include "platform/QtPrinterSettings.h"
#include "platform/QtSurface.h"
#include "queue/CupsQueue.h"

namespace {

// A paper size in device units, compared as a pair so that a sheet turned the wrong way fails as
// clearly as one of the wrong size.
struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
};

// Reads the whole paper, not the printable area, so margins do not change the result.
Size PaperOf(ISurface& surface) {
    return {surface.GetDeviceCaps(DeviceCap::PhysicalWidth),
            surface.GetDeviceCaps(DeviceCap::PhysicalHeight)};
}

// Lets GoogleTest print a failed comparison as "9917 x 14033" instead of raw bytes. It has to stay
// in the namespace of Size, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Size& size) {
    return out << size.width << " x " << size.height;
}

// A4 in whole points is 595 x 842, and a point is 1200 / 72 units: 595 gives 9916.7, rounded to
// 9917, and 842 gives 14033.3, rounded to 14033. Computing from 210 x 297 mm would miss by a few
// units.
constexpr Size kA4Portrait{9917, 14033}, kA4Landscape{14033, 9917};
// 11 x 8.5 inches at 1200 units each.
constexpr Size kLetterLandscape{13200, 10200};

TEST(QtPrinterSettingsTest, StandInIsAPdfPrinterWithoutMargins) {
    CQtPrinterSettings settings(CQtPrinterSettings::Source::PdfStandIn);
    QPrinter& printer = settings.Printer();
    EXPECT_FALSE(settings.HasRealPrinter());
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.resolution(), 1200);
    // Without full page mode the origin is the printable area's corner. With zero margins that is
    // also the paper's corner, hence the offset of 0 and the full width below.
    EXPECT_FALSE(printer.fullPage());
    EXPECT_EQ(printer.pageLayout().margins(), QMarginsF());
    // The tests run in C.UTF-8, whose paper is A4; the sheet starts in portrait.
    bool landscape = true;
    EXPECT_TRUE(settings.GetLandscape(landscape));
    EXPECT_FALSE(landscape);
    CQtSurface surface(printer);
    EXPECT_EQ(PaperOf(surface), kA4Portrait);
    EXPECT_EQ(surface.GetDeviceCaps(DeviceCap::PhysicalOffsetX), 0);
    EXPECT_EQ(surface.GetDeviceCaps(DeviceCap::HorzRes), kA4Portrait.width);
}

// One surface is made before the first turn and asked again after each, so it must follow the
// printer's current layout and not keep the sizes it started with. The three values cover a turn
// in both directions.
TEST(QtPrinterSettingsTest, OrientationTurnsTheSharedSheet) {
    CQtPrinterSettings settings(CQtPrinterSettings::Source::PdfStandIn);
    CQtSurface surface(settings.Printer());
    bool landscape = false;
    for (bool wanted : {true, false, true}) {
        SCOPED_TRACE(wanted);
        EXPECT_TRUE(settings.SetLandscape(wanted));
        EXPECT_TRUE(settings.GetLandscape(landscape));
        EXPECT_EQ(landscape, wanted);
        EXPECT_EQ(PaperOf(surface), wanted ? kA4Landscape : kA4Portrait);
        EXPECT_EQ(surface.GetDeviceCaps(DeviceCap::VertRes),
                  (wanted ? kA4Landscape : kA4Portrait).height);
    }
}

// Goes through all four pairs of shared and wanted orientation, so a surface that merely copied
// the shared printer's orientation would fail in two of them.
TEST(QtPrinterSettingsTest, DefaultPrinterSurfaceHasItsOwnOrientation) {
    CQtPrinterSettings settings(CQtPrinterSettings::Source::PdfStandIn);
    for (bool shared : {false, true}) {
        settings.SetLandscape(shared);
        for (bool wanted : {false, true}) {
            SCOPED_TRACE(testing::Message() << "shared " << shared << " wanted " << wanted);
            const auto surface = settings.CreateDefaultPrinterSurface(wanted);
            ASSERT_TRUE(surface);
            EXPECT_EQ(PaperOf(*surface), wanted ? kA4Landscape : kA4Portrait);
            EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::LogPixelsY), 1200);
            EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::PhysicalOffsetY), 0);
            // Starts as the opposite of the expected value, so a getter that writes nothing fails
            // the check.
            bool landscape = !shared;
            settings.GetLandscape(landscape);
            EXPECT_EQ(landscape, shared) << "the shared printer is untouched";
        }
    }
}

// The settings object is destroyed at the end of the inner block, before the surface is first
// used. Whatever the surface measures with must therefore not belong to the settings.
TEST(QtPrinterSettingsTest, DefaultPrinterSurfaceTakesTheChosenPaperAndOutlivesTheSettings) {
    std::unique_ptr<ISurface> surface;
    {
        CQtPrinterSettings settings(CQtPrinterSettings::Source::PdfStandIn);
        // As after Print Setup: another paper on the shared printer.
        settings.Printer().setPageSize(QPageSize(QPageSize::Letter));
        surface = settings.CreateDefaultPrinterSurface(true);
    }
    ASSERT_TRUE(surface);
    EXPECT_EQ(PaperOf(*surface), kLetterLandscape);
    // It measures on a printer of its own.
    surface->SelectFont(surface->CreateFont(-168, 0, 400, "Arial"));
    // The same pitch that the printable-area figures use for a 168 px "Arial" band, so both kinds
    // of surface agree on the font.
    EXPECT_EQ(surface->GetTextMetrics().LinePitch(), 194);
    EXPECT_GT(surface->GetTextExtent("Letter"), 0);
}

TEST(QtPrinterSettingsTest, ResetBringsBackMinimumMarginsAndThePrintableOrigin) {
    CQtPrinterSettings settings(CQtPrinterSettings::Source::PdfStandIn);
    QPrinter& printer = settings.Printer();
    // What a page setup dialog may leave behind.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    settings.ResetToMinimumMargins();
    EXPECT_FALSE(printer.fullPage());
    EXPECT_EQ(printer.pageLayout().margins(), printer.pageLayout().minimumMargins());
    CQtSurface surface(printer);
    EXPECT_EQ(surface.GetDeviceCaps(DeviceCap::PhysicalOffsetX), 0);
    // The full sheet width shows that the margins are gone: 20 mm is about 945 units, so keeping
    // them would leave some 8027.
    EXPECT_EQ(surface.GetDeviceCaps(DeviceCap::HorzRes), kA4Portrait.width);
}

// The outcome depends on the machine, so the expected values come from Qt's own default printer
// query and the test holds with or without a queue.
TEST(QtPrinterSettingsTest, DefaultSourceIsTheCupsDefaultOrTheStandIn) {
    CQtPrinterSettings settings(CQtPrinterSettings::Source::DefaultPrinter);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    EXPECT_EQ(settings.HasRealPrinter(), !info.isNull());
    if (info.isNull()) {
        EXPECT_EQ(settings.Printer().outputFormat(), QPrinter::PdfFormat);
    } else {
        EXPECT_EQ(settings.Printer().printerName(), info.printerName());
    }
    // Either way the paint origin is the printable area's corner at the hardware margins.
    EXPECT_FALSE(settings.Printer().fullPage());
    EXPECT_EQ(settings.Printer().pageLayout().margins(),
              settings.Printer().pageLayout().minimumMargins());
    const auto surface = settings.CreateDefaultPrinterSurface(true);
    ASSERT_TRUE(surface);
    // Only the sides are compared, since the paper is whatever the default printer uses.
    EXPECT_GT(PaperOf(*surface).width, PaperOf(*surface).height);
}

TEST(QtPrinterSettingsTest, DefaultPrinterSurfaceFollowsAQueueChosenInThePrintDialog) {
    const QList<QPrinterInfo> queues = QPrinterInfo::availablePrinters();
    if (queues.isEmpty())
        GTEST_SKIP() << "no CUPS queue to choose";
    CQtPrinterSettings settings(CQtPrinterSettings::Source::PdfStandIn);
    // What choosing a queue in the print dialog does to the shared printer.
    settings.Printer().setPrinterName(queues.front().printerName());
    EXPECT_TRUE(settings.HasRealPrinter());
    const auto surface = settings.CreateDefaultPrinterSurface(true);
    // Measured on what a job on that queue is laid out on: the PDF writer's surface with
    // the paper and printable area CUPS reports for the queue's paper.
    auto* pdf = dynamic_cast<CPdfSurface*>(surface.get());
    // The cast also gives null for a null surface, so this one assertion guards every use below.
    ASSERT_TRUE(pdf);
    EXPECT_GT(PaperOf(*surface).width, PaperOf(*surface).height);
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::LogPixelsY), 1200);
    const CCupsQueue queue(queues.front().printerName().toStdString());
    CupsMedia media;
    // The chosen paper's key is tried first, and the second query runs only if that fails. If both
    // fail, the sizes go unchecked and the test rests on the checks above.
    if (!queue.Media(settings.Paper().key, media).Failed() || !queue.Media({}, media).Failed()) {
        // Turned for landscape: the paper's length runs across, and its top edge lies along
        // the portrait sheet's left edge. Paper sizes are whole points (16.7 units).
        const double unit = 1200 / 25.4;
        // Rounding to whole points moves a side by up to half a point, 8.3 units, which the
        // tolerance of 9 just covers. A4's 297 mm is 14031.5 units against a sheet of 14033.
        EXPECT_NEAR(PaperOf(*surface).width, media.heightMm * unit, 9);
        EXPECT_NEAR(PaperOf(*surface).height, media.widthMm * unit, 9);
        EXPECT_NEAR(surface->GetDeviceCaps(DeviceCap::PhysicalOffsetY), media.leftMm * unit, 1);
        // The portrait sheet's bottom edge becomes the left edge after the turn, so its bottom
        // margin is the horizontal offset: 5 mm would give about 236 units.
        EXPECT_NEAR(surface->GetDeviceCaps(DeviceCap::PhysicalOffsetX), media.bottomMm * unit, 1);
    }
}

} // namespace
