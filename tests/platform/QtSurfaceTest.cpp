// SPDX-License-Identifier: GPL-3.0-or-later
#include <climits>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

#include "fonts/FontRequestFor.h"
#include "platform/QtPrinterSettings.h"
#include "platform/QtSurface.h"

namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWZXZ";

// A4 landscape on the PDF stand-in at 1200 dpi, whatever the machine's printers are.
class QtSurfaceTest : public testing::Test {
protected:
    void SetUp() override {
        printer.SetLandscape(true);
        surface = std::make_unique<CQtSurface>(printer.Printer());
    }

    FontId Mono(int height = -133) {
        LogFont font; // "Courier New", fixed pitch, weight 400
        font.height = height;
        return surface->CreateFontIndirect(font);
    }

    CQtPrinterSettings printer{CQtPrinterSettings::Source::PdfStandIn};
    std::unique_ptr<CQtSurface> surface;
};

TEST_F(QtSurfaceTest, DeviceCapsOfA4LandscapeAt1200Dpi) {
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::LogPixelsX), 1200);
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::LogPixelsY), 1200);
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::PhysicalWidth), 14033);
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::PhysicalHeight), 9917);
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::PhysicalOffsetX), 0);
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::PhysicalOffsetY), 0);
    // A PDF has no hardware border: the printable area is the whole sheet.
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::HorzRes), 14033);
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::VertRes), 9917);
}

TEST_F(QtSurfaceTest, DeviceCapsFollowThePrintersMargins) {
    // Were margins left on the printer, the offsets and the printable size would show them
    // exactly as Qt places the paint origin.
    QPrinter& qprinter = printer.Printer();
    qprinter.setPageMargins(QMarginsF(10, 20, 30, 40), QPageLayout::Millimeter);
    const QRectF paper = qprinter.paperRect(QPrinter::DevicePixel);
    const QRectF page = qprinter.pageRect(QPrinter::DevicePixel);
    ASSERT_GT(page.left(), 400);
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::PhysicalOffsetX),
              qRound(page.left() - paper.left()));
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::PhysicalOffsetY), qRound(page.top() - paper.top()));
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::HorzRes), qRound(page.width()));
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::VertRes), qRound(page.height()));
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::PhysicalWidth), 14033);
    EXPECT_EQ(surface->GetDeviceCaps(DeviceCap::PhysicalHeight), 9917);
}

TEST_F(QtSurfaceTest, CourierNewIsLiberationMonoWithItsMetrics) {
    const FontId font = Mono();
    const FontId stock = surface->SelectFont(font);
    EXPECT_EQ(stock, 0);
    EXPECT_EQ(surface->Font(font).Face()->Family(), "Liberation Mono");
    const TextMetrics tm = surface->GetTextMetrics();
    EXPECT_EQ(tm.LinePitch(), 151);
    EXPECT_EQ(surface->GetTextExtent(kAlphabet), 2075);
    EXPECT_EQ(surface->GetTextExtent(kAlphabet) / 26, 79);
    // The figures Qt's font metrics gave on the printer, now from the font layer.
    EXPECT_EQ(tm.height, 151);
    EXPECT_EQ(tm.externalLeading, 0);
    EXPECT_EQ(tm.aveCharWidth, 80);
    EXPECT_EQ(surface->SelectFont(stock), font);
}

TEST_F(QtSurfaceTest, BoldArialIsLiberationSansBold) {
    const FontId font = surface->CreateFont(-168, 0, 700, "Arial");
    surface->SelectFont(font);
    EXPECT_EQ(surface->Font(font).Face()->Family(), "Liberation Sans");
    EXPECT_EQ(surface->Font(font).Face()->Weight(), 700);
    EXPECT_EQ(surface->GetTextMetrics().LinePitch(), 194);
    EXPECT_EQ(surface->GetTextMetrics().externalLeading, 6);
    EXPECT_EQ(surface->GetTextMetrics().aveCharWidth, 102);

    const int bold = surface->GetTextExtent("Quenderly");
    const FontId normal = surface->CreateFont(-168, 0, 400, "Arial");
    surface->SelectFont(normal);
    EXPECT_EQ(surface->Font(normal).Face()->Weight(), 400);
    EXPECT_LT(surface->GetTextExtent("Quenderly"), bold);
}

// A band font's width is resolved against the letter-frequency average, which comes back
// as its average character width.
TEST_F(QtSurfaceTest, RequestedWidthStretchesTheAverageCharacter) {
    for (int width : {40, 50, 120}) {
        SCOPED_TRACE(width);
        surface->SelectFont(surface->CreateFont(-168, width, 400, "Arial"));
        EXPECT_NEAR(surface->GetTextMetrics().aveCharWidth, width, width / 20 + 1);
    }
    // Width 0 keeps the natural width; the sign of a width is ignored.
    surface->SelectFont(surface->CreateFont(-168, 0, 400, "Arial"));
    const int natural = surface->GetTextMetrics().aveCharWidth;
    surface->SelectFont(surface->CreateFont(-168, -natural, 400, "Arial"));
    EXPECT_NEAR(surface->GetTextMetrics().aveCharWidth, natural, 2);
}

TEST_F(QtSurfaceTest, FontRecordFieldsReachTheFont) {
    LogFont record;
    record.height = 200; // a positive height is taken as the pixel size too
    record.weight = 0;   // normal
    record.italic = 1;
    const CScaledFont& font = surface->Font(surface->CreateFontIndirect(record));
    EXPECT_EQ(font.PixelSize(), 200);
    EXPECT_EQ(font.Face()->Weight(), 400);
    EXPECT_LT(font.Face()->ItalicAngle(), 0);
    EXPECT_TRUE(font.Face()->IsFixedPitch());
    EXPECT_EQ(font.HorizontalScale(), 1.0);
    // The same request the PDF writer makes from the record.
    const CScaledFont same = CScaledFont::Make(RequestFor(record, 1200));
    EXPECT_EQ(same.Face(), font.Face());
    EXPECT_EQ(same.TextExtent("record"), font.TextExtent("record"));
}

TEST_F(QtSurfaceTest, BrokenFontRecordsStillMeasure) {
    // Heights and weights from a damaged settings file give a usable font, not a crash.
    for (int height : {INT_MIN, -2000000000, 0, 2000000000}) {
        LogFont record;
        record.height = height;
        record.weight = 2000000000;
        record.width = INT_MIN;
        surface->SelectFont(surface->CreateFontIndirect(record));
        EXPECT_GT(surface->GetTextMetrics().LinePitch(), 0) << height;
        EXPECT_GE(surface->GetTextExtent("x"), 0) << height;
    }
}

TEST_F(QtSurfaceTest, SelectAndDeleteKeepASelectedFont) {
    const FontId a = Mono();
    const FontId b = surface->CreateFont(-168, 0, 400, "Arial");
    EXPECT_NE(a, b);
    EXPECT_EQ(surface->SelectFont(a), 0);
    EXPECT_EQ(surface->SelectFont(b), a);
    // An unknown font changes nothing.
    EXPECT_EQ(surface->SelectFont(12345), b);
    EXPECT_EQ(surface->SelectFont(a), b);
    // Deleting an unknown or the stock font is a no-op; deleting the selected font falls
    // back to the stock font instead of leaving a dangling selection.
    surface->DeleteFont(999);
    surface->DeleteFont(0);
    surface->DeleteFont(a);
    surface->DeleteFont(a);
    EXPECT_EQ(surface->SelectFont(b), 0);
    EXPECT_EQ(surface->SelectFont(a), b); // a is gone
    EXPECT_GT(surface->GetTextMetrics().LinePitch(), 0);
}

TEST_F(QtSurfaceTest, CalcRectMeasuresWithoutAPainter) {
    surface->SelectFont(Mono());
    Rect rect{100, 200, 100 + 100000, 0};
    const int height = surface->DrawTextEx("Hello", rect, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(height, surface->GetTextMetrics().height);
    EXPECT_EQ(rect, (Rect{100, 200, 100 + surface->GetTextExtent("Hello"), 200 + height}));
    // Drawing calls without a painter only measure.
    surface->TextOut(0, 0, "nothing to draw on");
    surface->FillRect(Rect{0, 0, 10, 10}, 230, 230, 230);
    surface->MoveTo(0, 0);
    surface->LineTo(10, 10);
}

TEST_F(QtSurfaceTest, EllipsisShortensToTheBox) {
    surface->SelectFont(surface->CreateFont(-168, 0, 400, "Arial"));
    const std::string path = "/home/someone/projects/quenderly/sources/engine/PrintFile.cpp";
    const int full = surface->GetTextExtent(path);
    const int width = full / 2;

    Rect fits{0, 0, full + 10, 0};
    surface->DrawTextEx(path, fits, DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS);
    EXPECT_EQ(fits.Width(), full) << "a text that fits is not shortened";

    for (unsigned mode : {unsigned(DT_END_ELLIPSIS), unsigned(DT_PATH_ELLIPSIS)}) {
        SCOPED_TRACE(mode);
        Rect rect{50, 0, 50 + width, 0};
        surface->DrawTextEx(path, rect, DT_SINGLELINE | DT_CALCRECT | mode);
        EXPECT_LE(rect.Width(), width);
        EXPECT_GT(rect.Width(), width / 2);
    }
    // Without an ellipsis flag a long text keeps its length.
    Rect plain{0, 0, width, 0};
    surface->DrawTextEx(path, plain, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(plain.Width(), full);
    // A box too narrow for anything measures empty or just the ellipsis, never negative.
    Rect tiny{0, 0, 1, 0};
    surface->DrawTextEx(path, tiny, DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS);
    EXPECT_GE(tiny.Width(), 0);
    EXPECT_LE(tiny.Width(), surface->GetTextExtent("\u2026"));
}

// The bands size a box by measuring its text first, then draw the text into that box:
// the text must come out whole, also in a stretched font with fractional advances.
TEST_F(QtSurfaceTest, TextInABoxOfItsOwnMeasuredWidthIsNotShortened) {
    surface->SelectFont(surface->CreateFont(-168, 42, 400, "Arial"));
    for (const char* text : {"/work/main/samples/", "/home/someone/notes", "hello.h", "Page 3 of 7",
                             "Printed: 12/22/26 11:46:35 AM"}) {
        SCOPED_TRACE(text);
        Rect measured{0, 0, 100000, 0};
        surface->DrawTextEx(text, measured, DT_SINGLELINE | DT_CALCRECT | DT_PATH_ELLIPSIS);
        Rect box{0, 0, measured.Width(), 0};
        for (unsigned mode : {unsigned(DT_END_ELLIPSIS), unsigned(DT_PATH_ELLIPSIS)}) {
            Rect again = box;
            surface->DrawTextEx(text, again, DT_SINGLELINE | DT_CALCRECT | mode);
            EXPECT_EQ(again.Width(), measured.Width()) << "shortened with mode " << mode;
        }
    }
}

// A control character is drawn as its control picture (from whichever installed face has
// it), and measures as that picture, in the text font as in a proportional one.
TEST_F(QtSurfaceTest, ControlCharactersMeasureAsTheirPictures) {
    const FontId sans = surface->CreateFont(-168, 0, 400, "Arial");
    for (const FontId font : {Mono(), sans}) {
        surface->SelectFont(font);
        for (char c : {'\x01', '\x08', '\x0b', '\x0c', '\x0d', '\x1b', '\x1f', '\x7f'}) {
            SCOPED_TRACE(int(c));
            const char32_t picture = c == 0x7F ? 0x2421 : 0x2400 + c;
            EXPECT_EQ(surface->Font(font).GlyphOf(static_cast<char32_t>(c)).shown, picture);
            std::string drawn;
            drawn += static_cast<char>(0xE0 | (picture >> 12));
            drawn += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
            drawn += static_cast<char>(0x80 | (picture & 0x3F));
            EXPECT_GT(surface->GetTextExtent(std::string(1, c)), 0);
            EXPECT_EQ(surface->GetTextExtent(std::string("ab") + c + "cd"),
                      surface->GetTextExtent("ab" + drawn + "cd"));
        }
    }
    // A NUL inside the text is a character too, not the end of the string.
    EXPECT_GT(surface->GetTextExtent(std::string_view("a\0b", 3)), surface->GetTextExtent("ab"));
}

} // namespace
