// SPDX-License-Identifier: GPL-3.0-or-later
// A real job (default settings, the engine's layout) drawn on PDF surfaces.
#include <gtest/gtest.h>

#include <fstream>

#include "PdfTestSupport.h"
#include "engine/PrintFile.h"
#include "job/FileListModel.h"
#include "job/PrintInfo.h"
#include "job/PrintJob.h"
#include "pdf/SheetPipeline.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

using namespace pdftest;

namespace {

class PdfJobTest : public testing::Test {
protected:
    TempDir dir;
    MemoryStore store;
    FakePrinter printer;
    // Members are built in the order declared, so the objects handed to a constructor have to
    // stand above it.
    CQuenderlyDoc doc{&store, &printer};
    FakeMessageBox messages;
    CFileListModel list{doc};
    CPrintJob job{doc, list, messages};
    PdfDevice device = PdfDevice::A4(true);
    // Measuring and drawing share this font table.
    std::shared_ptr<CPdfFontTable> fonts = std::make_shared<CPdfFontTable>(device.dpi);
    CPdfSurface measure{device, fonts};

    PdfJobTest() {
        // A fixed time keeps a clock reading from making two runs differ. The clock is static, so
        // the destructor resets it for later tests.
        CPrintFile::SetClock([] { return std::time_t{1700000000}; });
    }
    ~PdfJobTest() override {
        job.OnEndPrinting();
        CPrintFile::SetClock({});
    }

    // Mixes what the layout must handle: leading and inner tabs, lines of 180 letters that exceed
    // the 75 columns and wrap, and wide characters.
    std::string WriteSource() {
        const std::string path = dir.File("source.c");
        std::ofstream out(path, std::ios::binary);
        for (int i = 1; i <= 400; ++i) {
            out << std::string(static_cast<std::size_t>(i % 3), '\t') << "value" << i
                << " = compute(" << i * 7 << ");\t// note\n";
            if (i % 50 == 0)
                out << std::string(180, 'w') << "\n"; // wraps, with arrows
            if (i % 90 == 0)
                out << "\xE4\xB8\xAD\xE6\x96\x87 wide " << i << "\n";
        }
        return path;
    }

    std::string Print(int threads) {
        // The thread count is in the name, so a second run does not overwrite the first.
        const std::string path = dir.File("job" + std::to_string(threads) + ".pdf");
        CPdfDocument pdf;
        EXPECT_EQ("", ErrorText(pdf.Open(path, FixedOptions(1))));
        CSheetPipeline::Options options;
        options.threads = threads;
        const Error error = CSheetPipeline::Run(
            pdf, device, fonts, job.m_sheetCount,
            [this](int sheet, CPdfSurface& dc) {
                CPrintInfo page;
                // The pipeline counts sheets from 0, the job counts pages from 1.
                page.m_nCurPage = sheet + 1;
                job.OnPrint(dc, page);
                return true;
            },
            options);
        EXPECT_EQ("", ErrorText(error));
        EXPECT_EQ("", ErrorText(pdf.Close()));
        return path;
    }
};

TEST_F(PdfJobTest, DefaultSettingsKeepTheirGridAndPrintTheSameOnAnyThreadCount) {
    // A4 across is 842 points: 842 × 1200 / 72 = 14033 pixels. Its 595 points of height give 9917.
    EXPECT_EQ(14033, measure.GetDeviceCaps(DeviceCap::HorzRes));
    EXPECT_EQ(9917, measure.GetDeviceCaps(DeviceCap::VertRes));
    EXPECT_EQ(1200, measure.GetDeviceCaps(DeviceCap::LogPixelsY));
    EXPECT_EQ(0, measure.GetDeviceCaps(DeviceCap::PhysicalOffsetX));

    list.AddFile(WriteSource());
    CPrintInfo info;
    info.m_bDirect = true;
    // Must come before Print, which takes its sheet count from the job.
    ASSERT_TRUE(job.OnBeginPrinting(measure, info));
    ASSERT_EQ(1, job.m_jobFileCount);
    EXPECT_EQ(48, job.m_jobFiles[0]->GetLinesPerPage());
    EXPECT_EQ(75, job.m_jobFiles[0]->GetCharsPerLine());
    ASSERT_GT(job.m_sheetCount, 3);

    const std::string one = Print(1);
    const CommandResult check = Shell("qpdf --check " + Quote(one));
    EXPECT_EQ(0, check.status) << check.output;
    // Compared as a bool so that a failure does not print two whole PDF files.
    EXPECT_TRUE(ReadFile(one) == ReadFile(Print(4))) << "output differs between 1 and 4 threads";

    const CommandResult text = Shell("pdftotext -enc UTF-8 " + Quote(one) + " -");
    EXPECT_NE(std::string::npos, text.output.find("value17 = compute(119);")) << text.output;
    EXPECT_NE(std::string::npos, text.output.find("wide 90")) << text.output;
    EXPECT_EQ(std::string::npos, text.output.find('\t'));
    const CommandResult gs =
        Shell("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage " + Quote(one));
    EXPECT_EQ(0, gs.status) << gs.output;
    // With -q Ghostscript is quiet, so any output is a complaint even when the status is 0.
    EXPECT_EQ("", gs.output);
    if (const char* keep = std::getenv("QUENDERLY_KEEP_OUTPUT"))
        Shell("cp " + Quote(one) + " " + Quote(std::string(keep) + "/job.pdf"));
}

} // namespace
