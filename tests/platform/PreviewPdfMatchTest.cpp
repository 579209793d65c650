// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/PrintFile.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfFontTable.h"
#include "pdf/PdfSurface.h"
#include "platform/QtPrinterSettings.h"
#include "platform/QtSurface.h"
#include "settings/Options.h"
#include "tests/support/FakeHighlighter.h"
#include "tests/support/Fakes.h"

namespace {

constexpr int kDpi = 100;        // both images, pixels per inch
constexpr int kPageWidth = 6308; // the default virtual page of A4 landscape
constexpr int kPageHeight = 8265;
constexpr int kLeft = 708, kTop = 944;

// One sheet of a file drawn by the engine twice, through the preview's surface onto an
// image and through the PDF writer, then rasterised by poppler at the same resolution.
class PreviewPdfMatchTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath("sample.txt").toStdString();
        std::ofstream out(source, std::ios::binary);
        out << "/* A sample with what the grid must hold */\n"
               "int main(int argc, char** argv) {\n"
               "\treturn argc > 1 ? 0 : 1;\t// tab stops\n"
               "}\n"
               "CJK: \xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97 then ASCII after two columns each\n"
               "marks: cafe\xCC\x81 na\xC3\xAFve e\xCC\x81\xCC\xA3 and a control \x01 mark\n"
               "emoji: \xF0\x9F\x98\x80 grin\n";
        for (int i = 0; i < 120; ++i)
            out << "line " << i
                << " of some ordinary text that keeps going past the edge of "
                   "the virtual page, so it wraps with an arrow at the end of the row\n";
        CPrintFile::SetClock([] { return std::time_t{1766572800}; });
    }
    void TearDown() override { CPrintFile::SetClock({}); }

    // Paginates and draws the first two virtual pages of the sheet on a surface.
    void DrawSheet(ISurface& dc) {
        CPrintFile file(source);
        FakeMessageBox messages;
        LogFont font;
        font.height = -133;
        font.SetFaceName(face);
        PageSettings page;
        page.pageWidth = kPageWidth;
        page.pageHeight = kPageHeight;
        page.lineWrapOption = WRAP_CHARACTERS;
        page.printWrapArrow = 1;
        page.headerOptions = HF_FILENAME | HF_FULL_PATH | HF_GRAY_BACKGROUND;
        page.footerOptions = HF_PAGE_NUMBER | HF_PAGES_TOTAL | HF_DATE_PRINTED | HF_TIME_PRINTED;
        ASSERT_TRUE(file.Prepare(dc, page, font, messages));
        if (highlighted)
            file.SetHighlight(Highlight(file));
        EXPECT_TRUE(file.DrawPage(dc, kLeft, kTop, 1).Drawn());
        EXPECT_TRUE(file.DrawPage(dc, kLeft + kPageWidth, kTop, 2).Drawn());
        file.EndPrinting();
    }

    // The file's lines in the fake's runs, in every style a member of the face can be asked
    // for: keywords bold, comments italic grey, strings bold italic red.
    static std::shared_ptr<const IFileHighlight> Highlight(const CPrintFile& file) {
        auto highlight = std::make_shared<FakeFileHighlight>();
        highlight->looks = {TextLook{}, TextLook{true, false, 0}, TextLook{false, true, 0x555555},
                            TextLook{true, true, 0xBF0303}};
        int line = 0;
        EXPECT_TRUE(file.ReadSourceLines([&](std::string_view text) {
            if (std::vector<SourceRun> runs = FakeRuns(text); !runs.empty())
                highlight->lines[++line] = std::move(runs);
            else
                ++line;
        }));
        return highlight;
    }

    // The preview's drawing at exactly the raster's resolution, on an image of its size.
    QImage Preview(const QSize& size) {
        CQtPrinterSettings printer{CQtPrinterSettings::Source::PdfStandIn};
        printer.SetLandscape(true);
        CQtSurface surface(printer.Printer());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setTransform(QTransform::fromScale(kDpi / 1200.0, kDpi / 1200.0));
        surface.SetPainter(&painter);
        DrawSheet(surface);
        surface.SetPainter(nullptr);
        return image;
    }

    QImage Printed() {
        const PdfDevice device = PdfDevice::A4(true);
        CPdfSurface surface(device, std::make_shared<CPdfFontTable>(device.dpi));
        DrawSheet(surface);
        const std::string pdf = dir.filePath("sheet.pdf").toStdString();
        CPdfDocument doc;
        EXPECT_EQ("", ErrorText(doc.Open(pdf, {})));
        CDeflater deflater(6);
        EXPECT_TRUE(doc.AddPage(surface.Finish(deflater)));
        EXPECT_EQ("", ErrorText(doc.Close()));
        QProcess ppm;
        ppm.start("pdftoppm", {"-r", QString::number(kDpi), "-png", "-singlefile",
                               QString::fromStdString(pdf), dir.filePath("sheet")});
        if (!ppm.waitForFinished(60000) || ppm.exitCode() != 0)
            return QImage();
        return QImage(dir.filePath("sheet.png")).convertToFormat(QImage::Format_RGB32);
    }

    // Pixels whose grey level differs by more than a third of the range: antialiasing of
    // the same outline by two rasterisers stays under it, a glyph off by a pixel does not.
    static double DifferingShare(const QImage& a, const QImage& b, int dx = 0) {
        long differing = 0, total = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const int bx = x + dx;
                const int other = bx >= 0 && bx < b.width() ? qGray(b.pixel(bx, y)) : 255;
                differing += std::abs(qGray(a.pixel(x, y)) - other) > 85;
                ++total;
            }
        }
        return static_cast<double>(differing) / static_cast<double>(total);
    }

    static double InkShare(const QImage& image) {
        long ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 170;
        return static_cast<double>(ink) / (image.width() * static_cast<double>(image.height()));
    }

    // Pixels of a colour, not a grey.
    static double ColourShare(const QImage& image) {
        long coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                coloured += std::max({qRed(p), qGreen(p), qBlue(p)}) -
                                std::min({qRed(p), qGreen(p), qBlue(p)}) >
                            80;
            }
        }
        return static_cast<double>(coloured) /
               (image.width() * static_cast<double>(image.height()));
    }

    QTemporaryDir dir;
    std::string source;
    std::string face = "Courier New";
    bool highlighted = false;
};

// Control pictures come from a fallback face about an em wide, in a cell of about half
// that: on screen as on paper each is narrowed into its cell instead of running into the
// next character.
TEST_F(PreviewPdfMatchTest, ControlPicturesKeepToTheirCellsOnScreenAsOnPaper) {
    if (QProcess::execute("pdftoppm", {"-v"}) < 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) not installed";
    {
        std::ofstream out(source, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 100; ++i) // two pages of them
            out << "a\x01"
                   "b\x02"
                   "c\x03"
                   "d\x1b"
                   "e\x7f"
                   "f\x04\x05\x06\x07 ok\n";
    }
    const QImage printed = Printed();
    ASSERT_FALSE(printed.isNull());
    const QImage preview = Preview(printed.size());
    if (const char* keep = std::getenv("QUENDERLY_KEEP_IMAGES")) {
        preview.save(QString(keep) + "/controls-preview.png");
        printed.save(QString(keep) + "/controls-printed.png");
    }
    EXPECT_NEAR(InkShare(preview), InkShare(printed), 0.003);
    const double share = DifferingShare(preview, printed);
    EXPECT_LT(share, 0.006) << share * 100 << "% of the pixels differ";
    RecordProperty("controls_differing_percent", std::to_string(share * 100));
}

// Clusters a face has no ligature for (a ZWJ family drawn as three faces, a flag as two
// boxed letters) are narrowed into their two cells as a whole, a control picture that ends
// a row into its one cell, and a character no face has shows a stand-in: the same on
// screen as on paper.
TEST_F(PreviewPdfMatchTest, ClustersKeepToTheirCellsOnScreenAsOnPaper) {
    if (QProcess::execute("pdftoppm", {"-v"}) < 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) not installed";
    {
        std::ofstream out(source, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 25; ++i) // two pages of them
            out << "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7|"
                   "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA|"
                   "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD|e\xCC\x81\xCC\xA3|\xF3\xB0\x80\x80|\n"
                   "\x01 mark\n"
                   "ends in \x1b\n"
                   "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\n";
    }
    const QImage printed = Printed();
    ASSERT_FALSE(printed.isNull());
    const QImage preview = Preview(printed.size());
    if (const char* keep = std::getenv("QUENDERLY_KEEP_IMAGES")) {
        preview.save(QString(keep) + "/clusters-preview.png");
        printed.save(QString(keep) + "/clusters-printed.png");
    }
    EXPECT_NEAR(InkShare(preview), InkShare(printed), 0.003);
    const double share = DifferingShare(preview, printed);
    EXPECT_LT(share, 0.006) << share * 100 << "% of the pixels differ";
    RecordProperty("clusters_differing_percent", std::to_string(share * 100));
}

TEST_F(PreviewPdfMatchTest, TheSheetOnScreenIsTheSheetOnPaper) {
    if (QProcess::execute("pdftoppm", {"-v"}) < 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) not installed";
    const QImage printed = Printed();
    ASSERT_FALSE(printed.isNull());
    const QImage preview = Preview(printed.size());
    preview.save(dir.filePath("preview.png"));
    if (const char* keep = std::getenv("QUENDERLY_KEEP_IMAGES")) {
        preview.save(QString(keep) + "/preview.png");
        printed.save(QString(keep) + "/printed.png");
    }

    // There is something to compare: text, bands and arrows cover a few percent.
    EXPECT_GT(InkShare(preview), 0.02);
    EXPECT_NEAR(InkShare(preview), InkShare(printed), 0.005);
    const double share = DifferingShare(preview, printed);
    EXPECT_LT(share, 0.01) << share * 100 << "% of the pixels differ";
    // The measure catches a sheet drawn two pixels (half a character) off.
    EXPECT_GT(DifferingShare(preview, printed, 2), 5 * share);
    RecordProperty("differing_percent", std::to_string(share * 100));
}

// Highlighted, the sheet on screen is still the sheet on paper: in a family with all four
// members (Liberation Mono) and in one with a single member (Noto Mono), whose bold is
// stroked and whose italic is slanted on both.
TEST_F(PreviewPdfMatchTest, AHighlightedSheetOnScreenIsTheSheetOnPaper) {
    if (QProcess::execute("pdftoppm", {"-v"}) < 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) not installed";
    {
        std::ofstream out(source, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 60; ++i)
            out << "int f" << i << "(int n) { // returns \"n\" or "
                << "a long enough comment to wrap at the edge of the virtual page\n"
                   "    while (n > 0) if (n--) puts(\"a string\"); return n;\n";
    }
    for (const char* family : {"Courier New", "Noto Mono"}) {
        SCOPED_TRACE(family);
        face = family;
        if (family == std::string("Noto Mono") &&
            CScaledFont::Make(FontRequest{family, 100}).Face()->Family() != family) {
            ADD_FAILURE() << "fonts-noto-mono is not installed (scripts/setup installs it)";
            continue;
        }
        highlighted = false;
        const QImage plain = Printed();
        highlighted = true;
        const QImage printed = Printed();
        ASSERT_FALSE(printed.isNull());
        const QImage preview = Preview(printed.size());
        if (const char* keep = std::getenv("QUENDERLY_KEEP_IMAGES")) {
            const QString name = QString(keep) + "/highlighted-" + QString(family).remove(' ');
            preview.save(name + "-preview.png");
            printed.save(name + "-printed.png");
        }
        // The looks are there: bold and slanted letters and red strings change the page.
        EXPECT_GT(DifferingShare(printed, plain), 0.002);
        EXPECT_GT(ColourShare(printed), 0.0005);
        // Thin coloured strokes blend to pink at their edges a little differently.
        EXPECT_NEAR(ColourShare(preview), ColourShare(printed), 0.25 * ColourShare(printed));
        EXPECT_NEAR(InkShare(preview), InkShare(printed), 0.005);
        // Tighter than the plain sheet's bound: a stroked row one pixel off shows.
        const double share = DifferingShare(preview, printed);
        EXPECT_LT(share, 0.0075) << share * 100 << "% of the pixels differ";
        RecordProperty(std::string("highlighted_differing_percent_") + family,
                       std::to_string(share * 100));
    }
}

} // namespace
