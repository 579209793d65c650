// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "tests/engine/EngineFixture.h"

namespace {

// Bytes this process has read through read(2) and pread(2) so far.
std::uint64_t BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

constexpr std::uint64_t kFileBytes = 24u << 20;

} // namespace

// Drawing a page of a big file seeks to where the page begins: the last page costs a few
// buffers of reading, not the whole file again. Only a file changed since pagination is
// read from its start, which also shows the counter sees the reads it should.
TEST_F(EngineTest, TheLastPageOfABigFileIsDrawnWithoutReadingFromTheStart) {
    if (BytesRead() == 0)
        GTEST_SKIP() << "/proc/self/io is not readable here";
    std::string text;
    text.reserve(kFileBytes + 64);
    for (int n = 1; text.size() < kFileBytes; ++n)
        text += "row " + std::to_string(n) + " of a file far bigger than any page\n";
    text += "the very last row\n";
    const std::string path = Write("big.txt", text);
    text.clear();
    text.shrink_to_fit();

    const EngineSettings s{.chars = 60, .lines = 50, .wrap = WRAP_WORDS, .arrows = 0};
    ASSERT_TRUE(Prepare(path, s));
    const int pages = Pages();
    ASSERT_GT(pages, 1000);

    std::uint64_t before = BytesRead();
    const std::vector<DrawnRow> last = Draw(pages);
    const std::uint64_t lastCost = BytesRead() - before;
    ASSERT_TRUE(lastDraw);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().text, "the very last row");
    EXPECT_LT(lastCost, 2u << 20) << "bytes read to draw the last page";

    before = BytesRead();
    Draw(pages / 2);
    EXPECT_TRUE(lastDraw);
    EXPECT_LT(BytesRead() - before, 2u << 20) << "bytes read to draw a middle page";

    // Changed since pagination: the records describe other bytes, so nothing is read.
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    const timespec later[2] = {st.st_atim, {st.st_mtim.tv_sec + 10, st.st_mtim.tv_nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    before = BytesRead();
    EXPECT_EQ(file->DrawPage(dc, 0, 0, pages).status, DrawStatus::FileChanged);
    EXPECT_LT(BytesRead() - before, 4096u) << "a changed file is not read";
}
