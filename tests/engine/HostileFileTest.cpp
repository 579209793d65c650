// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/ReaderPool.h"
#include "tests/engine/EngineFixture.h"

namespace {

// 30 lines "line 01" ... "line 30", 8 bytes each; 10 lines a page gives 3 pages.
std::string Numbered(const std::string& word, int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) {
        char row[16];
        std::snprintf(row, sizeof row, "%s %02d\n", word.c_str(), i);
        text += row;
    }
    return text;
}

void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

timespec ModifiedTime(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_mtim;
}

void SetModifiedTime(const std::string& path, timespec when) {
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

bool IsValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (len == 0 || i + len > s.size())
            return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

const EngineSettings kTenLines{.chars = 20, .lines = 10, .wrap = WRAP_CHARACTERS, .arrows = 0};

} // namespace

// A change of the file between pagination and drawing other than growth (a shorter file,
// another time at the same size, another file under its name) leaves the records describing
// bytes that are gone: no page is drawn, nothing reaches the surface, and the caller learns
// why, so it can stop the file instead of printing blank or misplaced pages. (A file that
// only grew still holds the bytes paginated; see ChangedFile.GrowingDrawsWhatWasPaginated.)
TEST_F(EngineTest, ChangedAfterPreparingIsRefusedOnEveryPage) {
    const struct {
        const char* what;
        std::function<void(const std::string& path)> change;
        DrawStatus expected;
    } cases[] = {
        {"truncated", [](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 15 * 8), 0); },
         DrawStatus::FileEnded},
        {"emptied", [](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 0), 0); },
         DrawStatus::FileEnded},
        {"rewritten later at its size",
         [](const std::string& path) {
             const timespec before = ModifiedTime(path);
             Overwrite(path, Numbered("LINE", 30));
             SetModifiedTime(path, timespec{before.tv_sec + 5, before.tv_nsec});
         },
         DrawStatus::FileChanged},
        {"touched",
         [](const std::string& path) {
             const timespec before = ModifiedTime(path);
             SetModifiedTime(path, timespec{before.tv_sec, before.tv_nsec + 1});
         },
         DrawStatus::FileChanged},
        {"replaced by rename",
         [](const std::string& path) {
             const std::string other = path + ".new";
             const timespec before = ModifiedTime(path);
             Overwrite(other, Numbered("line", 30));
             SetModifiedTime(other, before); // same size and time, another file
             std::filesystem::rename(other, path);
         },
         DrawStatus::FileChanged},
        {"replaced by a longer file",
         [](const std::string& path) {
             const std::string other = path + ".new";
             Overwrite(other, Numbered("line", 40));
             std::filesystem::rename(other, path);
         },
         DrawStatus::FileChanged},
        {"removed", [](const std::string& path) { std::filesystem::remove(path); },
         DrawStatus::CannotOpen},
    };
    // Changed before any page is drawn, or after the first, whose descriptor the next
    // pages would read through.
    for (const int drawnFirst : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (drawnFirst != 0 ? ", after page 1" : ""));
            const std::string path = Write("changes.txt", Numbered("line", 30));
            ASSERT_TRUE(Prepare(path, kTenLines));
            ASSERT_EQ(Pages(), 3);
            if (drawnFirst != 0) {
                ASSERT_TRUE(file->DrawPage(dc, 0, 0, 1).Drawn());
            }
            c.change(path);
            for (int page = 1 + drawnFirst; page <= 3; ++page) {
                dc.ClearCalls();
                const DrawResult result = file->DrawPage(dc, 0, 0, page);
                EXPECT_EQ(result.status, c.expected) << page;
                EXPECT_FALSE(result.Drawn());
                EXPECT_TRUE(dc.calls().empty()) << page;
            }
            EXPECT_EQ(dc.LiveFontCount(), 0);
        }
    }
}

// Same size and the old modification time restored: the offsets are trusted, and may now
// point into the middle of multi-byte characters. The page still draws, and nothing but
// well-formed text reaches the surface.
TEST_F(EngineTest, RewrittenBehindItsTimestampDrawsOnlyWellFormedText) {
    const std::string path = Write("disguised.txt", Numbered("line", 30));
    ASSERT_TRUE(Prepare(path, kTenLines));
    ASSERT_EQ(Pages(), 3);
    const timespec before = ModifiedTime(path);

    // "line 01\n" is 8 bytes; "é€01\n" is 2 + 3 + 2 + 1 = 8 bytes as well.
    std::string wide;
    for (int i = 1; i <= 30; ++i) {
        char row[16];
        std::snprintf(row, sizeof row, "\xc3\xa9\xe2\x82\xac%02d\n", i);
        wide += row;
    }
    ASSERT_EQ(wide.size(), 30u * 8);
    // Shift everything by one byte so every kept offset falls inside a character.
    wide = "\xa9" + wide.substr(0, wide.size() - 1);
    Overwrite(path, wide);
    SetModifiedTime(path, before);

    for (int page = 1; page <= 3; ++page) {
        const std::vector<DrawnRow> rows = Draw(page);
        EXPECT_FALSE(rows.empty()) << page;
        for (const DrawnRow& row : rows)
            EXPECT_TRUE(IsValidUtf8(row.text)) << page << ": " << row.text;
    }
}

// Drawing keeps a descriptor from page to page, one for a drawing at a time, and lets go of
// all of them when the job ends: a listing of many files does not run out of them.
TEST_F(EngineTest, DescriptorsKeptForDrawingCloseWithTheJob) {
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator{});
    };
    const std::string path = Write("kept.txt", Numbered("line", 30));
    const auto before = openDescriptors();
    ASSERT_TRUE(Prepare(path, kTenLines));
    EXPECT_EQ(openDescriptors(), before);
    for (int page = 1; page <= 3; ++page)
        ASSERT_TRUE(file->DrawPage(dc, 0, 0, page).Drawn());
    EXPECT_EQ(openDescriptors(), before + 1);
    file->EndPrinting();
    EXPECT_EQ(openDescriptors(), before);
}

// However many files a job lists, the descriptors kept between pages stay a few.
TEST_F(EngineTest, ManyFilesKeepFewDescriptors) {
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator{});
    };
    const auto before = openDescriptors();
    std::vector<std::unique_ptr<CPrintFile>> files;
    for (int i = 0; i < CReaderPool::Limit() + 20; ++i) {
        files.push_back(std::make_unique<CPrintFile>(
            Write("many" + std::to_string(i) + ".txt", Numbered("line", 5))));
        ASSERT_TRUE(files.back()->Prepare(dc, PageFor(kTenLines), TextFont(), messages));
        ASSERT_TRUE(files.back()->DrawPage(dc, 0, 0, 1).Drawn());
    }
    EXPECT_EQ(openDescriptors(), before + CReaderPool::Limit());
    for (auto& f : files)
        f->EndPrinting();
    EXPECT_EQ(openDescriptors(), before);
}
