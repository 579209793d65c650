// SPDX-License-Identifier: GPL-3.0-or-later
// The preview on a big file: the time until page 1 shows and the time to show the last page
// and to redraw a page once open. With the program's bands (a page total in the footer) the
// begin step counts the whole file first; without a total the first sheet shows once its
// pages are counted, and the rest are counted while it shows.
//   preview_bench FILE [benchmark flags]
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include "app/PreviewWidget.h"
#include "job/FileListModel.h"
#include "job/PrintJob.h"
#include "platform/QtPrinterSettings.h"
#include "run/JobProgress.h"
#include "settings/Options.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

namespace {

std::string g_file;
const QSize kSheet(1123, 794); // A4 landscape at 96 dpi

// The program's defaults: landscape paper, two virtual pages per sheet.
struct Setup {
    CQuenderlyDoc doc;
    CFileListModel list{doc};
    FakeMessageBox messages;
    CQtPrinterSettings printer{CQtPrinterSettings::Source::PdfStandIn};
    CPrintJob job{doc, list, messages};
    CSilentProgress progress;
    std::unique_ptr<CPreviewWidget> preview;

    explicit Setup(bool total = true) {
        printer.SetLandscape(true);
        if (!total)
            doc.SetFooterOptions(HF_PAGE_NUMBER | HF_DATE_PRINTED | HF_TIME_PRINTED);
        list.AddFile(g_file);
        preview = std::make_unique<CPreviewWidget>(job, printer);
        preview->SetProgress(&progress);
    }
};

void BM_PreviewOpenToFirstPage(benchmark::State& state) {
    for (auto _ : state) {
        Setup setup(state.range(0) != 0);
        if (!setup.preview->Open()) {
            state.SkipWithError("the preview has nothing to show");
            return;
        }
        benchmark::DoNotOptimize(setup.preview->PageImage(1, kSheet));
        state.counters["sheets"] = setup.preview->PageCount();
        state.PauseTiming(); // closing is not part of showing
        setup.preview.reset();
        state.ResumeTiming();
    }
}
// Argument 1: a page total in the footer (the program's default), 0: none.
BENCHMARK(BM_PreviewOpenToFirstPage)
    ->ArgName("total")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Without a total: from Open until every sheet is counted (on the counting thread while the
// first sheets show), against the same with the total, where Open counts them all.
void BM_PreviewOpenToLastCounted(benchmark::State& state) {
    for (auto _ : state) {
        Setup setup(state.range(0) != 0);
        if (!setup.preview->Open()) {
            state.SkipWithError("the preview has nothing to show");
            return;
        }
        while (setup.preview->IsCounting()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            setup.preview->TakeCounted();
        }
        state.counters["sheets"] = setup.preview->PageCount();
        state.PauseTiming();
        setup.preview.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewOpenToLastCounted)
    ->ArgName("total")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PreviewLastPage(benchmark::State& state) {
    Setup setup;
    if (!setup.preview->Open()) {
        state.SkipWithError("the preview has nothing to show");
        return;
    }
    const int last = setup.preview->PageCount();
    for (auto _ : state) {
        setup.preview->ShowPage(1);
        setup.preview->ShowPage(last);
        benchmark::DoNotOptimize(setup.preview->PageImage(last, kSheet));
    }
}
BENCHMARK(BM_PreviewLastPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [benchmark flags]\n", argv[0]);
        return 2;
    }
    g_file = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
