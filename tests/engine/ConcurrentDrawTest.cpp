// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace {

// Everything a call records, as one line, so whole drawings compare exactly.
std::string Describe(const RecordingSurface& dc) {
    // Enums are written as numbers, and each call ends with a newline, so a missing, extra or
    // reordered call changes the result.
    std::ostringstream out;
    for (const RecordingSurface::Call& c : dc.calls()) {
        out << static_cast<int>(c.kind) << " " << c.x << "," << c.y << " [" << c.rect.left << ","
            << c.rect.top << "," << c.rect.right << "," << c.rect.bottom << "] " << c.flags << " "
            << c.red << "/" << c.green << "/" << c.blue << " " << static_cast<int>(c.mode) << " "
            << c.cellWidth << " \"" << c.text << "\" {";
        for (const int column : c.columns)
            out << column << ",";
        out << "}";
        // A font handle of 0 is skipped. Any other is looked up in the same surface and written as
        // its properties, so the comparison does not depend on handle values.
        if (c.font != 0) {
            const RecordingSurface::FontInfo& f = dc.Font(c.font);
            out << " " << f.face << "/" << f.height << "/" << f.width << "/" << f.weight;
        }
        out << "\n";
    }
    return out.str();
}

// Pages of one prepared file drawn from several threads at once, each into its own
// surface, give exactly the drawings made one by one (run under ThreadSanitizer too).
TEST_F(EngineTest, PagesDrawnFromManyThreadsAtOnceMatchPagesDrawnOneByOne) {
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text += "line " + std::to_string(i) + "\tcaf\xC3\xA9 e\xCC\x81t\xC3\xA9 ";
        static const char* const kRuns[] = {"a", "b ", "\xE6\xBC\xA2", "x\xCC\x81"};
        for (int k = 0; k < i * 7 % 50; ++k)
            text += kRuns[i % 4];
        // Every fifth line ends in an emoji sequence and a bare line feed, the others in CR LF, so
        // both endings occur in one file.
        text += i % 5 == 0 ? " \xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB\n" : "\r\n";
    }
    const EngineSettings s{.chars = 40,
                           .lines = 12,
                           .wrap = WRAP_WORDS,
                           .arrows = 1,
                           .rowNumbers = 1,
                           .gray = 1,
                           .header =
                               HF_FILENAME | HF_PAGE_NUMBER | HF_PAGES_TOTAL | HF_DATE_PRINTED,
                           .footer = HF_TIME_MODIFIED | HF_GRAY_BACKGROUND,
                           .pageHeight = 400};
    // The header asks for the print date, so the time is held fixed while the file is prepared and
    // released before any page is drawn.
    CPrintFile::SetClock([] { return std::time_t{1700000000}; });
    ASSERT_TRUE(Prepare(Write("many.txt", text), s));
    CPrintFile::SetClock({});
    const int pages = Pages();
    ASSERT_GT(pages, 20);

    std::vector<std::string> alone(static_cast<std::size_t>(pages));
    for (int page = 1; page <= pages; ++page) {
        RecordingSurface surface;
        // The position must be the same as in the threads below, since the recorded coordinates
        // are part of the comparison.
        ASSERT_TRUE(file->DrawPage(surface, 10, 20, page).Drawn()) << page;
        alone[static_cast<std::size_t>(page - 1)] = Describe(surface);
    }

    constexpr int kThreads = 8;
    // Every slot exists before the threads start. A thread writes only to the row and the failure
    // count at its own index and nothing is resized, so no lock is needed.
    std::vector<std::vector<std::string>> drawn(kThreads, std::vector<std::string>(alone.size()));
    std::vector<int> failures(kThreads, 0);
    {
        // The jthreads join when this block closes, so the checks after it read finished results.
        // Moving those checks inside would race with the writers.
        std::vector<std::jthread> threads;
        const CPrintFile& prepared = *file;
        for (int t = 0; t < kThreads; ++t) {
            // t is copied because the loop changes it while threads run; what is captured by
            // reference outlives the block.
            threads.emplace_back([&, t] {
                // Each thread walks the pages in its own order: forwards or backwards from
                // its own first page.
                for (int k = 0; k < pages; ++k) {
                    const int step = t % 2 == 0 ? k : pages - k;
                    // Each thread meets every page once. With 30 pages, thread 2 starts at page 11
                    // and goes up, while thread 1 starts at (30 + 5) % 30 + 1 = 6 and goes down.
                    const int page = (step + 5 * t) % pages + 1;
                    RecordingSurface surface;
                    if (!prepared.DrawPage(surface, 10, 20, page).Drawn())
                        ++failures[static_cast<std::size_t>(t)];
                    drawn[static_cast<std::size_t>(t)][static_cast<std::size_t>(page - 1)] =
                        Describe(surface);
                }
            });
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[static_cast<std::size_t>(t)], 0) << "thread " << t;
        for (int page = 1; page <= pages; ++page)
            EXPECT_EQ(drawn[static_cast<std::size_t>(t)][static_cast<std::size_t>(page - 1)],
                      alone[static_cast<std::size_t>(page - 1)])
                << "thread " << t << ", page " << page;
    }
}

} // namespace
