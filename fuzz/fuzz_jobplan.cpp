// SPDX-License-Identifier: GPL-3.0-or-later
// Job planning and page output: arbitrary grids, margins, break options, odd/even/reverse
// choices and files of arbitrary lengths, planned on the fake printer's surface, then a
// sample of the job pages drawn.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/PrintFile.h"
#include "fuzz/FuzzInput.h"
#include "job/FileListModel.h"
#include "job/PageMapping.h"
#include "job/PrintJob.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Names whose base names pair up, so the same-name break has pairs to find.
constexpr const char* kNames[] = {"a.c", "a.h", "b.txt", "b.c", "c", "a.adb", "a.ads", ".x"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    MemoryStore store;
    FakePrinter printer;
    RecordingSurface::Caps& caps = printer.portraitCaps;
    caps.horzRes = in.Range(-10, 5000);
    caps.vertRes = in.Range(-10, 5000);
    caps.logPixelsX = in.Range(-1, 1200);
    caps.logPixelsY = in.Range(-1, 1200);
    caps.physicalWidth = caps.horzRes + in.Range(-20, 300);
    caps.physicalHeight = caps.vertRes + in.Range(-20, 300);
    caps.physicalOffsetX = in.Range(-20, 150);
    caps.physicalOffsetY = in.Range(-20, 150);
    printer.landscape = in.Byte() & 1;

    CQuenderlyDoc doc(&store, &printer);
    doc.m_rows = in.Range(-2, 12);
    doc.m_columns = in.Range(-2, 12);
    if (in.Byte() == 0xFF) // now and then a grid far too big for the page
        doc.m_columns = in.Int32();
    doc.m_topMargin = in.Double();
    doc.m_bottomMargin = in.Double();
    doc.m_leftMargin = in.Double();
    doc.m_rightMargin = in.Double();
    doc.m_swapMargins = in.Range(0, 2);
    doc.m_pageBreakOption = in.Range(-1, 3);
    doc.m_printOddPages = in.Range(0, 1);
    doc.m_printEvenPages = in.Range(0, 1);
    doc.m_reverseOrder = in.Range(0, 2);
    doc.m_headerOptions = in.Range(0, 0x1FF);
    doc.m_footerOptions = in.Range(0, 0x1FF);
    doc.m_lineWrapOption = in.Range(0, 2);
    doc.m_printWrapArrow = in.Range(0, 1);
    doc.m_printRowNumbers = in.Range(0, 1);
    doc.m_rowNumbersGray = in.Range(0, 1);
    doc.m_pointHeight = in.Range(-2, 200);
    doc.m_pointWidth = in.Range(-2, 50);
    doc.m_viewWarnings = in.Range(0, 1);
    doc.m_extensions = {
        {"Default", in.Range(-1, 16)}, {"c", in.Range(-1, 16)}, {"h", 4}, {"ads", 3}, {"adb", 3}};

    FakeMessageBox messages;
    messages.answer = in.Byte() & 1 ? IDYES : IDNO;
    CFileListModel list(doc);
    const int fileCount = in.Range(0, 6);
    std::vector<std::string> paths;
    for (int i = 0; i < fileCount; ++i) {
        // Each file takes up to 255 bytes of the payload as its text.
        const int length = in.Byte();
        std::string text;
        for (int k = 0; k < length; ++k)
            text.push_back(static_cast<char>(in.Byte()));
        const std::string path = ScratchPath(std::to_string(i) + kNames[i % 8]);
        if (!WriteWhole(path, text))
            return 0;
        paths.push_back(path);
        list.AddFile(path);
        list.SetSelected(0, in.Byte() & 1);
    }

    const std::unique_ptr<ISurface> dc = printer.CreateDefaultPrinterSurface(printer.landscape);
    auto& recording = static_cast<RecordingSurface&>(*dc);
    CPrintJob job(doc, list, messages);
    CPrintInfo info;
    info.m_bDirect = in.Byte() & 1;
    job.m_selectedOnly = in.Byte() & 1;
    if (job.OnBeginPrinting(*dc, info)) {
        const int pages = info.m_nMaxPage;
        Require(pages == JobPageCount(job.m_sheetCount, doc.m_printOddPages != 0,
                                      doc.m_printEvenPages != 0),
                "the job's highest page follows from its sheets");
        // Every page when there are few, else the ends and a spread between; and one page
        // on either side of the job.
        std::vector<int> sample{0, pages + 1};
        const int step = pages <= 64 ? 1 : pages / 32;
        for (int page = 1; page <= pages; page += step)
            sample.push_back(page);
        sample.push_back(pages);
        for (const int page : sample) {
            info.m_nCurPage = page;
            job.OnPrepareDC(info);
            Require(info.m_bContinuePrinting == (page >= 1 && page <= pages),
                    "printing goes on exactly over the job's pages");
            job.OnPrint(*dc, info); // also outside the job: it must draw nothing there
            recording.ClearCalls();
        }
    }
    job.OnEndPrinting();
    Require(recording.LiveFontCount() == 0, "the end step releases every font");
    for (const std::string& path : paths)
        std::remove(path.c_str());
    return 0;
}
