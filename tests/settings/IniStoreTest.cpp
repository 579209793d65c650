// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as both programs read and write it.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "settings/IniStore.h"
#include "settings/QuenderlyDoc.h"
#include "tests/fonts/TemporaryFolder.h"
#include "tests/support/Fakes.h"

namespace {

constexpr const char* kAbsent = "(none)";
constexpr int kDefault = -7;

struct Expect {
    const char* section;
    const char* entry;
    const char* text; // kAbsent when the value is missing
    int number;       // kDefault when it is no integer
};

struct FileCase {
    std::string bytes;
    std::vector<Expect> expects;
    std::vector<std::pair<const char*, std::size_t>> counts;
};

class IniStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }
    std::string File(const std::string& bytes) {
        const std::string path = m_folder / "settings.ini";
        CTemporaryFolder::Write(path, bytes);
        return path;
    }

    CTemporaryFolder m_folder;
};

TEST_F(IniStoreTest, ReadsFilesAsWrittenAndAsEdited) {
    const FileCase cases[] = {
        {"",
         {{"Misc settings", "Rows", kAbsent, kDefault}, {"", "Loose", kAbsent, kDefault}},
         {{"Misc settings", 0}, {"", 0}}},
        {"[Misc settings]\nTop Margin=20mm\nRows=2\nColumns= 3 \n",
         {{"Misc settings", "Top Margin", "20mm", kDefault},
          {"misc settings", "top margin", "20mm", kDefault},
          {"MISC SETTINGS", "Rows", "2", 2},
          {"Misc settings", "Columns", "3", 3},
          {"Misc settings", "Lines", kAbsent, kDefault}},
         {{"Misc settings", 3}}},
        // Quoted values with escapes, %XX in names, comments, a BOM, CR LF line ends.
        {"\xEF\xBB\xBF; comment\r\n[Font]\r\nFaceName=\"  Liberation\\tMono\\x41 \"\r\n"
         "%48eight=-120\r\n# more\r\nWeight=+700\r\n",
         {{"Font", "FaceName", "  Liberation\tMonoA ", kDefault},
          {"font", "Height", "-120", -120},
          {"Font", "Weight", "+700", 700}},
         {{"Font", 3}}},
        // Values outside sections, lines without '=', empty names, unclosed sections.
        {"Loose=1\n[Misc settings\nRows=9\nno equals here\n=nameless\n[Extensions]\nCount=2\n"
         "Name0=.c\n",
         {{"", "Loose", "1", 1},
          {"Misc settings", "Rows", "9", 9},
          {"Extensions", "Count", "2", 2},
          {"Extensions", "Name0", ".c", kDefault}},
         {{"", 1}, {"Misc settings", 1}, {"Extensions", 2}}},
        // The last of two equal names wins; numbers out of range or not decimal give the
        // default.
        {"[Misc settings]\nRows=1\nRows=8\nColumns=2147483648\nLines=0x10\nTop Margin=1e3\n",
         {{"Misc settings", "Rows", "8", 8},
          {"Misc settings", "Columns", "2147483648", kDefault},
          {"Misc settings", "Lines", "0x10", kDefault},
          {"Misc settings", "Top Margin", "1e3", kDefault}},
         {{"Misc settings", 4}}},
        {"[Misc settings]\nRows=-2147483648\nColumns=007\nLines=\" 12 \"\n",
         {{"Misc settings", "Rows", "-2147483648", INT_MIN},
          {"Misc settings", "Columns", "007", 7},
          {"Misc settings", "Lines", " 12 ", 12}},
         {}},
        // Non-ASCII values, also Unicode's white space around numbers.
        {"[Font]\nFaceName=Schrift \xC3\xA9\nHeight=\xC2\xA0"
         "12\xE2\x80\x83\n",
         {{"Font", "FaceName", "Schrift \xC3\xA9", kDefault},
          {"Font", "Height",
           "\xC2\xA0"
           "12\xE2\x80\x83",
           12}},
         {}},
        // Quotes and escapes at the edges of what the codec knows; a and A are one name.
        {"[Other]\na=\"unterminated\nA=\"x\\\"y\\\\z\\q\"trailing\n",
         {{"Other", "a", "x\"y\\zq", kDefault}, {"Other", "A", "x\"y\\zq", kDefault}},
         {{"Other", 1}}},
        // Names beyond ASCII match without regard to case, the Kelvin sign as a k.
        {"[Misc settings]\nR\xC3\xB6ws=1\n[Misc\xE2\x84\xAA]\nRows=2\n",
         {{"misc settings", "R\xC3\x96WS", "1", 1}, {"Misck", "rows", "2", 2}},
         {}},
        // Slashes and backslashes are letters of a name like any other.
        {"[Misc settings]\nRows/x=1\nRo\\ws=2\n[Misc/settings]\nRows=3\n",
         {{"Misc settings", "Rows/x", "1", 1},
          {"Misc settings", "Ro\\ws", "2", 2},
          {"Misc/settings", "Rows", "3", 3},
          {"Misc settings", "Rows", kAbsent, kDefault}},
         {{"Misc settings", 2}}},
        // Bytes that are not UTF-8, also from an escape, read as U+FFFD.
        {"[Font]\nFaceName=\xC3\x28\nOther=\"\\xff\"\n",
         {{"Font", "FaceName", "\xEF\xBF\xBD(", kDefault},
          {"Font", "Other", "\xEF\xBF\xBD", kDefault}},
         {}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        CIniStore store(File(c.bytes));
        for (const Expect& e : c.expects) {
            SCOPED_TRACE(testing::Message() << "[" << e.section << "] " << e.entry);
            EXPECT_EQ(store.GetProfileString(e.section, e.entry, kAbsent), e.text);
            EXPECT_EQ(store.GetProfileInt(e.section, e.entry, kDefault), e.number);
        }
        for (const auto& [section, count] : c.counts)
            EXPECT_EQ(store.ValueCount(section), count) << section;
    }
}

// A section in two spellings is one section: values of both are kept, the later value of
// a name wins, and saving writes it once.
TEST_F(IniStoreTest, ASectionInTwoSpellingsKeepsTheValuesOfBoth) {
    const std::string path = File("[MISC SETTINGS]\nRows=3\nColumns=4\n"
                                  "[Misc settings]\nrows=5\nPrint odd pages=0\n");
    CIniStore store(path);
    FakePrinter printer;
    CQuenderlyDoc doc(&store, &printer);
    doc.LoadSettings();
    EXPECT_EQ(doc.m_rows, 5);
    EXPECT_EQ(doc.m_columns, 4);
    EXPECT_EQ(doc.m_printOddPages, 0);
    EXPECT_EQ(store.ValueCount("misc settings"), 3u);

    ASSERT_TRUE(store.WriteProfileInt("Misc settings", "Rows", 6));
    EXPECT_EQ(CTemporaryFolder::Read(path),
              "[MISC SETTINGS]\nColumns=4\nPrint odd pages=0\nRows=6\n");
}

// The file is written as the program has always written it: values outside sections
// first, sections and names in byte order, numbers plain, odd names as %XX and odd values
// quoted with escapes.
TEST_F(IniStoreTest, WritesTheFileInItsKnownLayout) {
    const std::string path =
        File("; a comment\nzzz=outside\n[Zz]\ny=2\njunk line\n[A]\nx=1\n[A B]\nq=\"  \"\n");
    CIniStore store(path);
    ASSERT_TRUE(store.WriteProfileInt("B", "n", -3));
    ASSERT_TRUE(store.WriteProfileString("Misc settings", "Top Margin", "12,5mm"));
    ASSERT_TRUE(store.WriteProfileString("Misc settings", "=odd;", " line\nbreak\t\x01"));
    ASSERT_TRUE(store.WriteProfileString("[odd] section", "#", "\"quoted\""));
    EXPECT_EQ(CTemporaryFolder::Read(path),
              "zzz=outside\n"
              "\n[A B]\nq=\"  \"\n"
              "\n[A]\nx=1\n"
              "\n[B]\nn=-3\n"
              "\n[Misc settings]\n%3dodd%3b=\" line\\nbreak\\t\\x01\"\nTop Margin=12,5mm\n"
              "\n[Zz]\ny=2\n"
              "\n[%5bodd%5d section]\n%23=\"\\\"quoted\\\"\"\n");
    CIniStore reread(path);
    EXPECT_EQ(reread.GetProfileString("Misc settings", "=odd;", ""), " line\nbreak\t\x01");
    EXPECT_EQ(reread.GetProfileString("[odd] section", "#", ""), "\"quoted\"");
}

// A save reads the file afresh under the folder's lock, so values another process wrote
// meanwhile survive a batch that started before them.
TEST_F(IniStoreTest, ABatchKeepsWhatAnotherStoreWroteMeanwhile) {
    const std::string path = File("[Misc settings]\nRows=1\n");
    CIniStore batch(path);
    CIniStore other(path);
    batch.BeginBatch();
    ASSERT_TRUE(batch.WriteProfileInt("Misc settings", "Columns", 3));
    ASSERT_TRUE(other.WriteProfileInt("Misc settings", "Rows", 2));
    EXPECT_EQ(batch.GetProfileInt("Misc settings", "Rows", 0), 1); // the batch's view
    ASSERT_TRUE(batch.EndBatch());
    EXPECT_EQ(CTemporaryFolder::Read(path), "[Misc settings]\nColumns=3\nRows=2\n");
}

// A linked settings file stays linked and keeps its mode; the new folder of a first save
// is private.
TEST_F(IniStoreTest, SavingKeepsALinkAndTheFilesMode) {
    const std::string real = m_folder / "real.ini";
    CTemporaryFolder::Write(real, "[A]\nx=1\n");
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    const std::string link = m_folder / "link.ini";
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(CIniStore(link).WriteProfileInt("A", "y", 2));
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(CTemporaryFolder::Read(real), "[A]\nx=1\ny=2\n");
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    m_folder.SetEnv("XDG_CONFIG_HOME", m_folder.Path().c_str());
    CIniStore user;
    EXPECT_EQ(user.FileName(), m_folder / "Quenderly/Quenderly version 1.1.ini");
    ASSERT_TRUE(user.WriteProfileInt("A", "x", 1));
    ASSERT_EQ(stat((m_folder / "Quenderly").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(IniStoreTest, AMissingFileReadsAsDefaultsAndIsCreatedByAWrite) {
    const std::string path = m_folder / "none.ini";
    CIniStore store(path);
    EXPECT_EQ(store.GetProfileInt("Misc settings", "Rows", 3), 3);
    EXPECT_EQ(store.GetProfileString("Font", "FaceName", "x"), "x");
    EXPECT_EQ(store.ValueCount("Font"), 0u);
    EXPECT_TRUE(store.WriteProfileInt("Misc settings", "Rows", 1));
    EXPECT_EQ(store.GetProfileInt("Misc settings", "Rows", 3), 1);
}

TEST(StoredIntTest, ReadsDecimalIntegersOnly) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        std::optional<int> number;
    } cases[] = {
        {"5", 5},
        {"+5", 5},
        {"-0", 0},
        {" 7 ", 7},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"\xC2\xA0"
         "3",
         3},
        {"1e3", std::nullopt},
        {"0x1F", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"12a", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"\xD9\xA3", std::nullopt}, // an Arabic-Indic digit
        {"4 5", std::nullopt},
        {"4\0x"s, std::nullopt}, // a NUL is no digit and no white space
        {"\0 4"s, std::nullopt},
        {"-\0"s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredInt(c.text), c.number) << testing::PrintToString(c.text);
}

} // namespace
