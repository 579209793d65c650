// SPDX-License-Identifier: GPL-3.0-or-later
#include <thread>

#include <gtest/gtest.h>

#include "fonts/FontRequestFor.h"
#include "fonts/FontResolver.h"
#include "fonts/ScaledFont.h"

namespace {

// Drawing threads share one resolver and one set of scaled fonts; run under
// ThreadSanitizer this shows whether reading them needs more than they provide.
TEST(FontConcurrencyTest, ThreadsReadAndResolveAtOnce) {
    CFontResolver resolver; // fresh caches, so the threads race to fill them
    LogFont record;
    record.height = -133;
    const CScaledFont mono = CScaledFont::Make(RequestFor(record, 1200), &resolver);
    const std::u32string text = U"abc 中文 \U0001F600 e\u0301 \u0007 Ω";
    const int expected = mono.TextExtent(text);

    constexpr int kThreads = 6;
    std::vector<int> extents(kThreads), shapedCounts(kThreads), subsetSizes(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                extents[t] = mono.TextExtent(text);
                mono.GlyphOf(static_cast<char32_t>(0x4E00 + 37 * i + t));
                resolver.Resolve("Arial", 400 + 100 * (t % 4), t % 2 == 0);
            }
            const CScaledFont band =
                CScaledFont::Make(BandRequestFor(-168, 50, 700, "Arial", 1200), &resolver);
            shapedCounts[t] = static_cast<int>(band.Face()->Shape(U"e\u0301", false).size());
            subsetSizes[t] = static_cast<int>(
                mono.Face()->Subset({mono.GlyphOf(U'a').id, mono.GlyphOf(U'z').id}, {}, 0).size());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(extents[t], expected) << t;
        EXPECT_GT(shapedCounts[t], 0) << t;
        EXPECT_EQ(subsetSizes[t], subsetSizes[0]) << t;
    }
    EXPECT_GT(subsetSizes[0], 0);
}

} // namespace
