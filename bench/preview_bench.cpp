// SPDX-License-Identifier: GPL-3.0-or-later
// The preview on a big file: the time until page 1 shows (the begin step paginates the
// whole file first) and the time to show the last page and to redraw a page once open.
//   preview_bench FILE [benchmark flags]
#include <chrono>
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include "app/PreviewWidget.h"
#include "job/FileListModel.h"
#include "job/PrintJob.h"
#include "platform/QtPrinterSettings.h"
#include "run/JobProgress.h"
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

    Setup() {
        printer.SetLandscape(true);
        list.AddFile(g_file);
        preview = std::make_unique<CPreviewWidget>(job, printer);
        preview->SetProgress(&progress);
    }
};

void BM_PreviewOpenToFirstPage(benchmark::State& state) {
    for (auto _ : state) {
        Setup setup;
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
BENCHMARK(BM_PreviewOpenToFirstPage)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
