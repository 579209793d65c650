// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/PrintFile.h"
#include "platform/QtPrinterSettings.h"
#include "platform/QtSurface.h"
#include "settings/Options.h"
#include "tests/platform/PdfReadBack.h"
#include "tests/support/Fakes.h"

namespace {

// A file printed by the engine through the Qt surface into the PDF stand-in, one virtual
// page per sheet of A4 landscape at 1200 dpi, and read back with poppler.
TEST(EnginePdf, PagesCarryRowNumbersTextBandsAndFonts) {
    if (!PdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts, pdfinfo) not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("notes.txt").toStdString();
    {
        // The inner scope closes the stream, so all 150 lines are on disk before the engine opens
        // the file.
        std::ofstream out(path);
        for (int i = 1; i <= 150; ++i)
            out << "alpha" << i << "\tbeta\n";
    }
    CQtPrinterSettings settings{CQtPrinterSettings::Source::PdfStandIn};
    settings.SetLandscape(true);
    const QString pdf = dir.filePath("out.pdf");
    settings.Printer().setOutputFileName(pdf);

    CQtSurface surface(settings.Printer());
    FakeMessageBox messages;
    LogFont font;
    // 8 pt is 8/72 inch, which at 1200 dpi comes to 133.3 units.
    font.height = -133; // 8 pt: rows 151 units apart
    CPrintFile file(path);
    const int width = surface.GetDeviceCaps(DeviceCap::HorzRes);
    const int height = surface.GetDeviceCaps(DeviceCap::VertRes);
    PageSettings page;
    page.pageWidth = width;
    page.pageHeight = height;
    page.lineWrapOption = WRAP_WORDS;
    page.printWrapArrow = 1;
    page.headerOptions = HF_FILENAME | HF_PAGE_NUMBER | HF_PAGES_TOTAL;
    // Layout is worked out here, before any painter exists; the page count and lines per page
    // asked for below depend on it.
    ASSERT_TRUE(file.Prepare(surface, page, font, messages));
    int pages = 0;
    ASSERT_TRUE(file.GetPageCount(pages));
    // The lines are short enough to take one row each, so three pages for 150 rows means between
    // 50 and 74 rows a page.
    ASSERT_EQ(pages, 3);
    const int perPage = file.GetLinesPerPage();
    ASSERT_GT(perPage, 50);
    {
        // The painter lives only in this scope: its destructor ends the print job and completes
        // the PDF, which must happen before the file is read back.
        QPainter painter(&settings.Printer());
        ASSERT_TRUE(painter.isActive());
        surface.SetPainter(&painter);
        for (int page = 1; page <= pages; ++page) {
            // A printer starts out on its first page, so a new page is asked for only between
            // pages; one more before page 1 would leave a blank sheet and a count of 4.
            if (page > 1) {
                ASSERT_TRUE(settings.Printer().newPage());
            }
            EXPECT_TRUE(file.DrawPage(surface, 0, 0, page).Drawn());
        }
        // The surface holds a plain pointer, so it is cleared before the painter goes out of
        // scope.
        surface.SetPainter(nullptr);
    }
    file.EndPrinting();

    EXPECT_EQ(PdfPageCount(pdf), 3);
    const std::vector<PdfWord> words = PdfWords(pdf);
    // Four lists, so that page numbers 1 to 3 index directly; entry 0 stays empty.
    std::vector<QStringList> onPage(4);
    for (const PdfWord& word : words)
        if (word.page >= 1 && word.page <= 3)
            onPage[word.page] << word.text;
    const QString sep(" ");
    for (int page = 1; page <= 3; ++page) {
        const QString text = onPage[page].join(sep);
        EXPECT_EQ(onPage[page].front(), "notes.txt") << text.toStdString();
        EXPECT_TRUE(text.contains(QString("Page %1 of 3").arg(page))) << text.toStdString();
    }
    // pdftotext reads the number column first, so rows are matched by position: the
    // number at the page's width, then the row's text on the same line, right of it.
    const auto find = [&](int page, const QString& text) -> const PdfWord* {
        for (const PdfWord& word : words)
            if (word.page == page && word.text == text)
                return &word;
        ADD_FAILURE() << "no " << text.toStdString() << " on page " << page;
        // A null result lets the caller look up both words and report each one missing before its
        // assertion stops the test.
        return nullptr;
    };
    // Numbers are padded to the width of the page's last one. With 60 rows a page, page 1 runs
    // from 01 to 60 and page 2 from 061 to 120.
    const struct {
        int page;
        QString number;
        QString text;
    } rows[] = {
        {1, "01", "alpha1"},
        {1, QString::number(perPage), "alpha" + QString::number(perPage)},
        {2, QString("%1").arg(perPage + 1, 3, 10, QChar('0')),
         "alpha" + QString::number(perPage + 1)},
        {3, "150", "alpha150"},
    };
    for (const auto& row : rows) {
        const PdfWord* number = find(row.page, row.number);
        const PdfWord* text = find(row.page, row.text);
        ASSERT_TRUE(number && text);
        EXPECT_NEAR(number->yMin, text->yMin, 0.5) << row.text.toStdString();
        EXPECT_LT(number->xMax, text->xMin) << row.text.toStdString();
    }
    // Each row holds "beta" once, so the last page has what two full pages leave: 30 with 60 rows
    // a page.
    EXPECT_EQ(onPage[3].count("beta"), 150 - 2 * perPage);

    const QStringList fonts = PdfFontNames(pdf);
    // The bands are narrower than Liberation Sans: its Narrow member, regular and bold.
    EXPECT_TRUE(fonts.contains("LiberationSansNarrow")) << fonts.join(' ').toStdString();
    EXPECT_TRUE(fonts.contains("LiberationSansNarrow-Bold")) << fonts.join(' ').toStdString();
    EXPECT_TRUE(fonts.contains("LiberationMono")) << fonts.join(' ').toStdString();
}

} // namespace
