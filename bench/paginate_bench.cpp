// SPDX-License-Identifier: GPL-3.0-or-later
// The text engine on a generated 100 MB text file, with row numbers and wrap words on:
// Prepare throughput (pagination, printed beside `wc -l` reading the same file), DrawPage
// of the first, middle and last page on the recording surface, and the memory a prepared
// file holds.
//   paginate_bench [benchmark flags]     (QUENDERLY_BENCH_FILE=path keeps the file)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/PrintFile.h"
#include "settings/Options.h"
#include "tests/support/Fakes.h"

namespace {

constexpr std::uint64_t kFileSize = 100ull << 20;

// Source-like text: lines of 0 to 160 characters of words, indented with tabs, so that
// some lines wrap at words and some are empty.
const std::string& BenchFile() {
    static const std::string path = [] {
        const char* given = std::getenv("QUENDERLY_BENCH_FILE");
        const std::string p =
            given ? given
                  : (std::filesystem::temp_directory_path() / "quenderly-bench-100mb.txt").string();
        std::error_code ec;
        if (std::filesystem::file_size(p, ec) == kFileSize)
            return p;
        static const char* words[] = {
            "int",         "return", "value", "if",  "(count", "==",   "0)",  "{",     "}",
            "std::string", "name;",  "//",    "the", "file",   "page", "for", "while", "x"};
        std::mt19937 random(42);
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        std::string line;
        std::uint64_t written = 0;
        while (written < kFileSize) {
            line.clear();
            line.append(random() % 4, '\t');
            const std::size_t length = random() % 161;
            while (line.size() < length) {
                line += words[random() % std::size(words)];
                line += ' ';
            }
            line += '\n';
            if (written + line.size() > kFileSize)
                line.resize(kFileSize - written, 'x');
            out << line;
            written += line.size();
        }
        return p;
    }();
    return path;
}

LogFont TextFont() {
    LogFont font;
    font.height = -10;
    font.width = 10;
    return font;
}

// 80 characters and 60 rows per virtual page, file name and page number bands.
bool PrepareBenchFile(CPrintFile& file, RecordingSurface& dc, FakeMessageBox& messages) {
    PageSettings settings;
    settings.pageWidth = 80 * 10 + 40;
    settings.pageHeight = 1400;
    settings.lineWrapOption = WRAP_WORDS;
    settings.printWrapArrow = 1;
    settings.headerOptions = HF_FILENAME | HF_PAGE_NUMBER;
    settings.footerOptions = HF_DATE_MODIFIED;
    return file.Prepare(dc, settings, TextFont(), messages);
}

long CurrentRssKb() {
    long size = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_Prepare(benchmark::State& state) {
    const std::string& path = BenchFile();
    RecordingSurface dc;
    FakeMessageBox messages;
    int pages = 0;
    for (auto _ : state) {
        CPrintFile file(path);
        if (!PrepareBenchFile(file, dc, messages))
            state.SkipWithError("Prepare failed");
        file.GetPageCount(pages);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: counting the same file's lines with wc, in the same run.
void BM_WcLines(benchmark::State& state) {
    const std::string command = "wc -l < '" + BenchFile() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("wc failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_WcLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

struct Prepared {
    RecordingSurface dc;
    FakeMessageBox messages;
    CPrintFile file{BenchFile()};
    int pages = 0;
    long rssBeforeKb = 0;
    long rssAfterKb = 0;
    Prepared() {
        rssBeforeKb = CurrentRssKb();
        PrepareBenchFile(file, dc, messages);
        rssAfterKb = CurrentRssKb();
        file.GetPageCount(pages);
    }
};

Prepared& Shared() {
    static Prepared prepared;
    return prepared;
}

void BM_DrawPage(benchmark::State& state) {
    Prepared& p = Shared();
    const int page = state.range(0) == 0 ? 1 : state.range(0) == 1 ? p.pages / 2 : p.pages;
    for (auto _ : state) {
        p.dc.ClearCalls();
        if (!p.file.DrawPage(p.dc, 0, 0, page).Drawn())
            state.SkipWithError("DrawPage failed");
    }
    state.counters["page"] = page;
    state.SetLabel(state.range(0) == 0 ? "first" : state.range(0) == 1 ? "middle" : "last");
}
BENCHMARK(BM_DrawPage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Peak resident memory of the process and what preparing the file added to it.
void BM_PreparedMemory(benchmark::State& state) {
    Prepared& p = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.file.GetPages().size());
    state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKb()) / 1024.0;
    state.counters["prepare_rss_growth_MB"] =
        static_cast<double>(p.rssAfterKb - p.rssBeforeKb) / 1024.0;
    const auto& pages = p.file.GetPages();
    state.counters["page_records"] = static_cast<double>(pages.size());
    // What the page index holds per virtual page, the slack of its vector included.
    state.counters["index_bytes_per_page"] =
        static_cast<double>(pages.capacity() * sizeof(pages[0])) /
        static_cast<double>(std::max<std::size_t>(pages.size(), 1));
}
BENCHMARK(BM_PreparedMemory)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
