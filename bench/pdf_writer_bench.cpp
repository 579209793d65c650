// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole job into a PDF through the sheet pipeline: the 200,000-line file of
// bench/compare_print.sh (2,969 sheets at the default settings) planned once, then written
// at 1, 2 and all hardware threads with the deflate level chosen for the thread count.
//   QUENDERLY_BENCH_INPUT=file  prints that file instead of a generated one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/PrintFile.h"
#include "job/FileListModel.h"
#include "job/PrintInfo.h"
#include "job/PrintJob.h"
#include "pdf/Deflater.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfSurface.h"
#include "pdf/SheetPipeline.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

namespace {

// Code-like lines with tab indentation, about 50 bytes each.
void Generate(const std::string& path, int lines) {
    // The calls to pick(9) below depend on these nine entries; a shorter list would be read past
    // its end.
    static const char* words[] = {"valueCount",   "itemIndex",   "lineBuffer",
                                  "lastResult",   "byteOffset",  "nameLength",
                                  "runningTotal", "parserState", "nextNode"};
    // The fixed seed gives the same text on each run, so timings can be compared between runs.
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= lines; ++i) {
        std::string line(static_cast<std::size_t>(pick(4)), '\t');
        const std::string a = words[pick(9)], b = words[pick(9)];
        switch (i % 5) {
        case 0:
            line += "if (" + a + " > " + std::to_string(pick(1000)) + ") {\t/* check " +
                    std::to_string(i) + " */";
            break;
        case 1:
            line += a + " = " + b + " * " + std::to_string(pick(100)) + " + baseOffset;\t// scaled";
            break;
        case 2:
            line += "for (int i = 0; i < " + b + "; ++i)\t// loop over the items";
            break;
        case 3:
            line += "return computeChecksum(" + a + ", " + b + ", " + std::to_string(i) + ");";
            break;
        default:
            line += "}\t\t/* end of block " + std::to_string(i) + " */";
        }
        out << line << '\n';
    }
}

// The planned job, made once for every run.
struct Job {
    // Members are built in this order and later ones take earlier ones: doc needs store and
    // printer, list needs doc, job needs all three of doc, list and messages, and measure needs
    // device and fonts.
    std::filesystem::path dir;
    std::string input;
    MemoryStore store;
    FakePrinter printer;
    CQuenderlyDoc doc{&store, &printer};
    FakeMessageBox messages;
    CFileListModel list{doc};
    CPrintJob job{doc, list, messages};
    PdfDevice device = PdfDevice::A4(true);
    std::shared_ptr<CPdfFontTable> fonts = std::make_shared<CPdfFontTable>(device.dpi);
    CPdfSurface measure{device, fonts};

    Job() {
        // The process id keeps two benchmarks running at once out of each other's folder.
        dir = std::filesystem::temp_directory_path() /
              ("quenderly-pdfbench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        if (const char* given = std::getenv("QUENDERLY_BENCH_INPUT")) {
            input = given;
        } else {
            input = (dir / "big.c").string();
            Generate(input, 200000);
        }
        list.AddFile(input);
        CPrintInfo info;
        info.m_bDirect = true;
        const auto start = std::chrono::steady_clock::now();
        // Only the planning is timed here, not the file generation above. The plan then serves
        // every run until the destructor ends the job.
        job.OnBeginPrinting(measure, info);
        planSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Initialized before the constructor's body runs although declared after it, so the measured
    // value is not reset to 0.
    double planSeconds = 0;
    // Runs at program exit. A generated input and the output PDF go with the folder, while an
    // input named by the environment stays where it is.
    ~Job() {
        job.OnEndPrinting();
        std::filesystem::remove_all(dir);
    }
};

// Built on the first call, which WriteJob makes before its timed loop, so generating and planning
// stay out of the measured time.
Job& TheJob() {
    static Job job;
    return job;
}

void WriteJob(benchmark::State& state, int threads, int level) {
    Job& job = TheJob();
    const std::string out = (job.dir / "out.pdf").string();
    std::uintmax_t size = 0;
    for (auto _ : state) {
        // A new document for each iteration, overwriting the same path, so opening and closing the
        // file count as part of writing.
        CPdfDocument doc;
        CPdfDocument::Options options;
        options.title = "bench";
        options.deflateLevel = level;
        if (doc.Open(out, options).Failed()) {
            state.SkipWithError("cannot open the output");
            return;
        }
        CSheetPipeline::Options pipeline;
        pipeline.threads = threads;
        const Error error = CSheetPipeline::Run(
            doc, job.device, job.fonts, job.job.m_sheetCount,
            [&job](int sheet, CPdfSurface& dc) {
                // Sheets are numbered from 0 and print pages from 1: of 2,969 sheets, the last
                // arrives as 2968 and prints as page 2969.
                CPrintInfo page;
                page.m_nCurPage = sheet + 1;
                job.job.OnPrint(dc, page);
                return true;
            },
            pipeline);
        // Close is not reached when the pipeline has failed, and its own failure also ends the
        // run.
        if (error.Failed() || doc.Close().Failed()) {
            state.SkipWithError("writing failed");
            return;
        }
        size = std::filesystem::file_size(out);
    }
    // The one planning time, repeated in each row; it is not part of the row's own time.
    state.counters["plan_ms"] = job.planSeconds * 1000;
    state.counters["threads"] = threads;
    state.counters["level"] = level;
    state.counters["sheets"] = job.job.m_sheetCount;
    // For example, 3,040,256 bytes over 2,969 sheets give 1 KB per sheet. The lower bound of 1
    // avoids dividing by zero when nothing was planned.
    state.counters["KB_per_sheet"] =
        static_cast<double>(size) / 1024.0 / std::max(job.job.m_sheetCount, 1);
}

// At the level chosen for the thread count; 0 stands for all hardware threads.
void BM_WriteJob(benchmark::State& state) {
    // Resolved before the level is chosen, so both the level and the reported counter use the real
    // thread count instead of 0.
    const int threads = CSheetPipeline::Threads(static_cast<int>(state.range(0)));
    WriteJob(state, threads, CDeflater::LevelForThreads(threads));
}
// Wall-clock time is used because the main thread's CPU time would leave out work done on other
// threads.
BENCHMARK(BM_WriteJob)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The levels side by side (threads, level), for choosing LevelForThreads.
void BM_WriteJobAtLevel(benchmark::State& state) {
    WriteJob(state, CSheetPipeline::Threads(static_cast<int>(state.range(0))),
             static_cast<int>(state.range(1)));
}
// Every pairing is run, 3 thread counts by 5 levels, making 15 rows.
BENCHMARK(BM_WriteJobAtLevel)
    ->ArgsProduct({{1, 2, 0}, {0, 1, 3, 6, 9}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
