// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets drawn on worker threads: the same bytes for any thread count, and a stop from the
// drawing side or from the file side ends every worker.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "PdfTestSupport.h"
#include "pdf/SheetPipeline.h"

using namespace pdftest;

namespace {

// Draws a fixed, text-heavy sheet through CSheetPipeline::Run and checks the PDF that comes out,
// as well as the way the run ends. Draw is the callback that worker threads call, while Write
// opens a document, runs the pipeline and closes the file before handing back its path. A
// one-thread run serves as the reference that runs with more threads must match byte for byte. The
// stopping tests use the shared drawn counter to bound how far workers got past the sheet that
// stopped them. Each test gets a fresh fixture, so the counter, fonts and directory start anew.
class SheetPipelineTest : public testing::Test {
protected:
    PdfDevice device = PdfDevice::A4(true);
    // Declared after device and before the font ids because members initialise in this order: the
    // table needs device.dpi, and the ids come from the table.
    std::shared_ptr<CPdfFontTable> fonts = std::make_shared<CPdfFontTable>(device.dpi);
    FontId text = fonts->Create(MonoFont(8));
    FontId band = fonts->Create(-168, 112, 400, "Arial");
    TempDir dir;
    // Atomic because Draw increments it from several workers at once.
    std::atomic<int> drawn{0};

    // A sheet of two virtual pages: grey band with a title, rows that differ by sheet (some
    // with characters only fallback faces have, so faces turn up on any thread first),
    // wrap arrows, a separator line.
    bool Draw(int sheet, CPdfSurface& dc) {
        // Counted on entry, so a sheet that is drawn but never reaches the file still shows up.
        ++drawn;
        const int w = 79, h = 151;
        for (int half = 0; half < 2; ++half) {
            // Each half is 7016 units wide, so the second one repeats the layout shifted right to
            // start where the separator line stands.
            const int x = half * 7016;
            dc.FillRect(Rect{x + 2 * w, 75, x + 7016 - 2 * w, 75 + 194}, 230, 230, 230);
            dc.SetBkMode(BkMode::Transparent);
            const FontId previous = dc.SelectFont(band);
            Rect title{x + 2 * w, 75, x + 7016 - 2 * w, 269};
            dc.DrawTextEx("Sheet " + std::to_string(sheet) + " / a fairly long file name.txt",
                          title, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
            dc.SelectFont(text);
            for (int row = 0; row < 48; ++row) {
                // Numbers run on across halves and sheets: sheet 1, second half, row 0 gives 96 +
                // 48 + 0 = 144, so misplaced content changes the bytes.
                std::string line = "line " + std::to_string(sheet * 96 + half * 48 + row) + " ";
                // Sheet 0 takes this branch on rows 0, 17 and 34, and sheet 1 on rows 16 and 33,
                // so the extra characters move from sheet to sheet.
                if ((sheet + row) % 17 == 0)
                    line += "\xE4\xB8\xAD\xE6\x96\x87 ";
                if ((sheet * 3 + row) % 29 == 0)
                    line += "\xF0\x9F\x98\x80 ";
                line += std::string(static_cast<std::size_t>(row % 40), 'x');
                const GridRow grid = Grid(line);
                const int top = 400 + row * h;
                dc.TextOutGrid(x + 2 * w, top, grid.text, grid.columns, grid.endColumn, w);
                // Rows 0, 5 up to 45 get an arrow, ten per half; the form count in the first test
                // relies on this.
                if (row % 5 == 0) {
                    // With w = 79 and h = 151 the arrow is 79 wide and 75 high and starts 37 below
                    // the row's top. Its shape never varies, only its position, which is what lets
                    // one form serve them all.
                    const int bx = x + 7016 - 2 * w + w / 2, by = top + h / 4, bw = w, bh = h / 2;
                    dc.MoveTo(bx, by + bh / 2);
                    dc.LineTo(bx + bw / 2, by + bh / 2);
                    dc.LineTo(bx + bw / 2, by);
                    dc.LineTo(bx + bw, by + bh / 2);
                    dc.LineTo(bx + bw / 2, by + bh);
                    dc.LineTo(bx + bw / 2, by + bh / 2);
                }
            }
            // Puts back the font that was selected before this half.
            dc.SelectFont(previous);
        }
        dc.MoveTo(7016, 0);
        dc.LineTo(7016, 9917);
        return true;
    }

    std::string Write(int threads, int sheets, int level = 1) {
        std::string name = std::to_string(threads);
        name += "-threads.pdf";
        const std::string path = dir.File(name);
        CPdfDocument doc;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_EQ("", ErrorText(doc.Open(path, FixedOptions(level))));
        CSheetPipeline::Options options;
        options.threads = threads;
        const Error error = CSheetPipeline::Run(
            doc, device, fonts, sheets, [this](int s, CPdfSurface& dc) { return Draw(s, dc); },
            options);
        EXPECT_EQ("", ErrorText(error));
        EXPECT_EQ("", ErrorText(doc.Close()));
        return path;
    }
};

TEST_F(SheetPipelineTest, TheSameBytesWhateverTheThreadCount) {
    const std::string one = Write(1, 40);
    const CommandResult check = Shell("qpdf --check " + Quote(one));
    EXPECT_EQ(0, check.status) << check.output;
    const CommandResult info = Shell("pdfinfo " + Quote(one));
    EXPECT_EQ("40", InfoField(info.output, "Pages")) << info.output;
    const std::string bytes = ReadFile(one);
    for (const int threads : {2, 3, 8, 15}) {
        SCOPED_TRACE(threads);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole PDFs.
        EXPECT_TRUE(bytes == ReadFile(Write(threads, 40))) << "output differs";
    }
    // The wrap arrows are one form, drawn by reference.
    const CommandResult qdf =
        Shell("qpdf --qdf --object-streams=disable " + Quote(one) + " " + Quote(dir.File("q")));
    // The QDF form has its streams uncompressed and no object streams, so plain text searches find
    // the operators and dictionaries.
    const std::string expanded = ReadFile(dir.File("q"));
    std::size_t forms = 0, uses = 0;
    // The increment steps past the last hit; without it find would return the same position for
    // ever.
    for (std::size_t at = 0; (at = expanded.find("/Subtype /Form", at)) != std::string::npos; ++at)
        ++forms;
    for (std::size_t at = 0; (at = expanded.find("/A0 Do", at)) != std::string::npos; ++at)
        ++uses;
    EXPECT_EQ(1u, forms);
    // 40 sheets with 2 halves of 10 arrows each make 800 references.
    EXPECT_EQ(40u * 2 * 10, uses);
}

// A slow sheet holds up the writer while the others fill the window behind it: the workers
// sleep until it is written, wake as room comes free, and the job ends with every sheet in
// order, the bytes of one thread. A wake-up lost on the way would hang the test.
TEST_F(SheetPipelineTest, ASlowSheetHoldsUpTheWindowAndTheJobStillEnds) {
    const std::string one = ReadFile(Write(1, 60));
    // The first sheet, the last of the first six that fit in flight, and the final sheet, which
    // has nothing behind it.
    for (const int slow : {0, 5, 59}) {
        SCOPED_TRACE(slow);
        const std::string path = dir.File("slow" + std::to_string(slow) + ".pdf");
        CPdfDocument doc;
        ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions(1))));
        CSheetPipeline::Options options;
        options.threads = 4;
        options.inFlight = 6;
        std::atomic<int> written{0};
        options.written = &written;
        EXPECT_EQ("", ErrorText(CSheetPipeline::Run(
                          doc, device, fonts, 60,
                          [&](int s, CPdfSurface& dc) {
                              if (s == slow)
                                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                              return Draw(s, dc);
                          },
                          options)));
        EXPECT_EQ(written.load(), 60);
        EXPECT_EQ("", ErrorText(doc.Close()));
        EXPECT_TRUE(one == ReadFile(path)) << "output differs";
    }
}

// Sheets the caller leaves out are missing from the document, the rest in order, and the
// bytes are still the same whatever the thread count.
TEST_F(SheetPipelineTest, SheetsLeftOutAreMissing) {
    std::string first;
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const std::string path = dir.File("kept" + std::to_string(threads) + ".pdf");
        CPdfDocument doc;
        ASSERT_EQ("", ErrorText(doc.Open(path, FixedOptions(1))));
        CSheetPipeline::Options options;
        options.threads = threads;
        options.inFlight = 8;
        std::atomic<int> written{0};
        options.written = &written;
        // Keeps sheets 0, 3 up to 27, ten of the 30.
        options.keep = [](int sheet) { return sheet % 3 == 0; };
        EXPECT_EQ("", ErrorText(CSheetPipeline::Run(
                          doc, device, fonts, 30,
                          [this](int s, CPdfSurface& dc) { return Draw(s, dc); }, options)));
        EXPECT_EQ(doc.PageCount(), 10);
        // The counter also advances for sheets left out, so it reaches 30 while the document has
        // 10 pages.
        EXPECT_EQ(written.load(), 30);
        EXPECT_EQ("", ErrorText(doc.Close()));
        // Page 2 must hold sheet 3, the second one kept.
        const CommandResult text = Shell("pdftotext -f 2 -l 2 " + Quote(path) + " -");
        EXPECT_NE(text.output.find("Sheet 3 /"), std::string::npos) << text.output;
        if (first.empty())
            first = ReadFile(path);
        else
            EXPECT_TRUE(first == ReadFile(path)) << "output differs";
    }
}

TEST_F(SheetPipelineTest, ADrawingThatSaysStopEndsTheJob) {
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        // Both passes share one fixture, so the count of the first must not leak into the second.
        drawn = 0;
        CPdfDocument doc;
        ASSERT_EQ("", ErrorText(doc.Open(dir.File("stop.pdf"), FixedOptions(1))));
        CSheetPipeline::Options options;
        options.threads = threads;
        options.inFlight = 8;
        // For sheet 30 the && skips Draw, so that sheet is not counted. Pages go out in order, so
        // at most sheets 0 to 29 become pages, and drawing may run ahead by no more than the
        // window of 8.
        const Error error = CSheetPipeline::Run(
            doc, device, fonts, 1000,
            [this](int s, CPdfSurface& dc) { return s != 30 && Draw(s, dc); }, options);
        EXPECT_EQ(ECANCELED, error.errNo);
        EXPECT_LE(doc.PageCount(), 30);
        EXPECT_LE(drawn.load(), 30 + 8);
        doc.Abandon();
    }
}

TEST_F(SheetPipelineTest, CancelFromOutsideStopsEveryWorker) {
    std::atomic<bool> cancel{false};
    CPdfDocument doc;
    ASSERT_EQ("", ErrorText(doc.Open(dir.File("cancel.pdf"), FixedOptions(1))));
    CSheetPipeline::Options options;
    options.threads = 4;
    options.inFlight = 8;
    options.cancel = &cancel;
    std::atomic<int> written{0};
    options.written = &written;
    const Error error = CSheetPipeline::Run(
        doc, device, fonts, 100000,
        [&](int s, CPdfSurface& dc) {
            // Sheet 20 raises the flag but is still drawn and returns true, so only the flag can
            // end this run.
            if (s == 20)
                cancel = true;
            return Draw(s, dc);
        },
        options);
    EXPECT_EQ(ECANCELED, error.errNo);
    // Leaves room for the 8 sheets in flight and one more for each of the 4 workers.
    EXPECT_LE(drawn.load(), 20 + 8 + 4);
    // Nothing is left out here, so pages and written sheets must agree even after a cancel.
    EXPECT_EQ(doc.PageCount(), written.load());
    EXPECT_LE(written.load(), 20);
    doc.Abandon();
}

TEST_F(SheetPipelineTest, AFullDiskStopsTheWorkersAndCloseReportsIt) {
    // Every write to this device fails with ENOSPC, which imitates a full disk.
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        GTEST_SKIP() << "no /dev/full";
    CPdfDocument doc;
    ASSERT_EQ("", ErrorText(doc.Open(fd, FixedOptions(0)))); // stored streams fill the buffer fast
    CSheetPipeline::Options options;
    options.threads = 4;
    options.inFlight = 8;
    const Error error = CSheetPipeline::Run(
        doc, device, fonts, 100000, [this](int s, CPdfSurface& dc) { return Draw(s, dc); },
        options);
    EXPECT_EQ(ENOSPC, error.errNo);
    // A loose bound, because the error only appears once buffered output reaches the descriptor.
    EXPECT_LT(drawn.load(), 1000);
    // Close must still report the failure that Run already returned. The descriptor belongs to the
    // test, which closes it afterwards.
    EXPECT_EQ(ENOSPC, doc.Close().errNo);
    ::close(fd);
}

} // namespace
