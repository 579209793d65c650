#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

std::vector<std::string> Texts(const std::vector<DrawnRow>& rows) {
    std::vector<std::string> out;
    for (const DrawnRow& row : rows)
        out.push_back(row.text);
    return out;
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

// The file shrinks between pagination and drawing: the pages it still holds draw what is
// left, the pages past its new end report failure instead of drawing stale rows or
// reading out of bounds.
TEST_F(EngineTest, TruncatedAfterPreparingDrawsWhatIsLeft) {
    const std::string path = Write("shrinks.txt", Numbered("line", 30));
    ASSERT_TRUE(Prepare(path, kTenLines));
    ASSERT_EQ(Pages(), 3);

    ASSERT_EQ(truncate(path.c_str(), 15 * 8), 0);
    std::vector<std::string> firstTen;
    for (int i = 1; i <= 10; ++i)
        firstTen.push_back((i < 10 ? "line 0" : "line ") + std::to_string(i));
    EXPECT_EQ(Texts(Draw(1)), firstTen);
    EXPECT_TRUE(lastDraw);

    const std::vector<DrawnRow> second = Draw(2);
    EXPECT_FALSE(lastDraw);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second.front().text, "line 11");
    EXPECT_EQ(second.back().text, "line 15");

    EXPECT_TRUE(Draw(3).empty());
    EXPECT_FALSE(lastDraw);

    ASSERT_EQ(truncate(path.c_str(), 0), 0);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(Draw(page).empty()) << page;
        EXPECT_FALSE(lastDraw) << page;
    }
}

// A rewrite that changes the modification time makes the kept offsets meaningless: drawing
// counts lines from the start and shows the new text of the page's lines.
TEST_F(EngineTest, RewrittenAfterPreparingShowsTheNewLines) {
    const std::string path = Write("rewritten.txt", Numbered("line", 30));
    ASSERT_TRUE(Prepare(path, kTenLines));
    // Longer lines now: the old byte offsets would land inside them.
    const timespec before = ModifiedTime(path);
    Overwrite(path, Numbered("rewritten", 30));
    SetModifiedTime(path, timespec{before.tv_sec + 5, before.tv_nsec});

    const std::vector<DrawnRow> rows = Draw(2);
    EXPECT_TRUE(lastDraw);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().text, "rewritten 11");
    EXPECT_EQ(rows.back().text, "rewritten 20");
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

// Renaming another file over the path does not disturb a prepared job: it keeps reading
// the file it opened.
TEST_F(EngineTest, ReplacedByRenameKeepsDrawingTheOpenedFile) {
    const std::string path = Write("replaced.txt", Numbered("line", 30));
    ASSERT_TRUE(Prepare(path, kTenLines));
    const std::string other = Write("other.txt", "something else\n");
    std::filesystem::rename(other, path);

    const std::vector<DrawnRow> rows = Draw(3);
    EXPECT_TRUE(lastDraw);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().text, "line 21");
    EXPECT_EQ(rows.back().text, "line 30");
}

// Growing the file after pagination (a log still being written) leaves the prepared pages
// as they were counted.
TEST_F(EngineTest, GrownAfterPreparingDrawsThePreparedPages) {
    const std::string path = Write("grows.txt", Numbered("line", 30));
    ASSERT_TRUE(Prepare(path, kTenLines));
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << std::string(4 << 20, 'x') << "\n";
    }
    EXPECT_EQ(Pages(), 3);
    const std::vector<DrawnRow> rows = Draw(3);
    EXPECT_TRUE(lastDraw);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.back().text, "line 30");
}
