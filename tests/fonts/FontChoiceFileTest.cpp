// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <filesystem>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fonts/FontChoiceFile.h"
#include "tests/fonts/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Strings that a careless format would split or end early on.
FontChoices Sample() {
    FontChoices sample;
    sample.stamp.version = 21401;
    sample.stamp.environment = {{"LANG", "C.UTF-8"}, {"FC_LANG", std::nullopt}, {"HOME", ""}};
    sample.stamp.files = {
        {"/etc/fonts/fonts.conf", true, 1'700'000'000'123'456'789, 2800},
        {"/home/a b/.fonts.conf", false, 0, 0},
        {"/odd/12:3\nend 0\n", true, -5, 7},
    };
    sample.choices[{"Courier New", 400, false, false}] = {
        "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf", 0, "Liberation Mono",
        311000, 1'600'000'000'000'000'000};
    sample.choices[{"Arial", 700, true, true}] = {"/f/x y.ttc", 3, "Liberation Sans", 1, 2};
    sample.choices[{"", 100, false, true}] = {"/f/\n", 0, "", 0, 0};
    // Condensed members: one found, one known to be missing (an empty path).
    sample.choices[{"Liberation Sans", 700, false, false, true}] = {
        "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf", 0,
        "Liberation Sans Narrow", 9, 8};
    sample.choices[{"Liberation Serif", 400, true, false, true}] = {};
    return sample;
}

TEST(FontChoiceFileTest, FormattedChoicesReadBackUnchanged) {
    const FontChoices sample = Sample();
    const std::optional<FontChoices> parsed = ParseFontChoices(FormatFontChoices(sample));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, sample);
    // No choices at all is valid content and parses to a value; only damaged text gives nullopt.
    const std::optional<FontChoices> empty = ParseFontChoices(FormatFontChoices({}));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, FontChoices{});
}

// Nothing of a damaged file is used: no prefix, no changed byte, no added bytes.
TEST(FontChoiceFileTest, DamagedTextIsRejectedAsAWhole) {
    const std::string text = FormatFontChoices(Sample());
    for (std::size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(ParseFontChoices(text.substr(0, length)).has_value()) << length;
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const char mask : {'\x01', '\x20', '\x80'}) {
            std::string damaged = text;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            EXPECT_FALSE(ParseFontChoices(damaged).has_value()) << at << " " << int(mask);
        }
    }
    const std::string other[] = {
        text + "\n",
        text + text,
        "quenderly-font-choices 3" + text.substr(text.find('\n')),
        std::string("\0\xff garbage", 10),
        "",
    };
    for (const std::string& bad : other)
        EXPECT_FALSE(ParseFontChoices(bad).has_value()) << bad;
}

// Text with the checksum line of the file format after it.
std::string Sealed(std::string body) {
    std::uint64_t hash = 0xcbf29ce484222325u; // FNV-1a of all before "end"
    for (const char c : body)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    char line[20];
    std::snprintf(line, sizeof line, "%016llx\n", static_cast<unsigned long long>(hash));
    return body + "end " + line;
}

// A whole, sealed file of the first format, whose choices do not say whether they are
// condensed members, is not read as if they were all regular faces.
TEST(FontChoiceFileTest, FileOfTheFirstFormatIsNotServed) {
    FontChoices current;
    current.stamp.version = 21401;
    current.choices[{"Arial", 400, false, false}] = {"/f/LiberationSans-Regular.ttf", 0,
                                                     "Liberation Sans", 1, 2};
    const std::string now = FormatFontChoices(current);
    const std::string body = now.substr(0, now.rfind("end "));
    ASSERT_EQ(Sealed(body), now);
    ASSERT_EQ(ParseFontChoices(now), current);

    const std::string fields = " 400 0 0 0 ";
    std::string first = body;
    first.replace(first.find(fields), fields.size(), " 400 0 0 ");
    first.replace(0, first.find('\n'), "quenderly-font-choices 1");
    EXPECT_FALSE(ParseFontChoices(Sealed(first)).has_value()) << Sealed(first);
}

TEST(FontChoiceFileTest, WriteReplacesThePrivateFileAtomically) {
    CTemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string path = folder / "made/for/it/font-choices";
    // The first write has to create three levels of folders; the second then meets an existing
    // file and must replace its content.
    ASSERT_TRUE(WriteFontChoiceFile(path, {}));
    FontChoices sample = Sample();
    ASSERT_TRUE(WriteFontChoiceFile(path, sample));
    const std::optional<FontChoices> read = ReadFontChoiceFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, sample);

    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 lets only the owner read
    // and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const char* made : {"made", "made/for", "made/for/it"}) {
        ASSERT_EQ(stat((folder / made).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // The temporary files were renamed over it, none is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "made/for/it"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"font-choices"});

    // A place that cannot be written fails and leaves the old file as it was.
    CTemporaryFolder::Write(folder / "plain", "x");
    // Here a regular file stands where a folder is needed, first "plain" and then the choice file
    // itself, so no path below it can be created.
    EXPECT_FALSE(WriteFontChoiceFile(folder / "plain/font-choices", sample));
    EXPECT_FALSE(WriteFontChoiceFile(folder / "made/for/it/font-choices/under", sample));
    // An empty optional never equals a value, so this also fails if the file can no longer be
    // read.
    EXPECT_EQ(ReadFontChoiceFile(path), sample);
    EXPECT_FALSE(ReadFontChoiceFile(folder / "missing").has_value());
    EXPECT_FALSE(ReadFontChoiceFile(folder / "made").has_value()); // a folder
}

} // namespace
