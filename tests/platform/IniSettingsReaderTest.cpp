// SPDX-License-Identifier: GPL-3.0-or-later
// The command reads the settings file without Qt; whatever it vouches for must read as the
// program's own store reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "platform/QtSettingsStore.h"
#include "settings/IniSettingsReader.h"
#include "text/MessageLanguage.h"
#include "text/Text.h"

namespace {

void WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

struct Query {
    const char* section;
    const char* entry;
};

// Every name the files below use, in other cases too, and some they lack.
const Query kQueries[] = {
    {"Misc settings", "Top Margin"},
    {"misc settings", "top margin"},
    {"MISC SETTINGS", "Rows"},
    {"Misc settings", "Columns"},
    {"Misc settings", "Lines"},
    {"Font", "FaceName"},
    {"font", "Height"},
    {"Font", "Weight"},
    {"Extensions", "Count"},
    {"Extensions", "Name0"},
    {"Other", "a"},
    {"Other", "A"},
    {"Missing", "x"},
    {"", "Loose"},
    {"Misc settings", ""},
};

class IniSettingsReaderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The two readers on the same bytes; false when the Qt-free one does not vouch.
    bool Compare(const std::string& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("settings.ini"));
        WriteFile(path, bytes);
        CIniSettingsReader reader(QFile::encodeName(path).toStdString());
        if (!reader.Vouched())
            return false;
        CQtSettingsStore store(path);
        for (const Query& q : kQueries) {
            SCOPED_TRACE(testing::Message() << "[" << q.section << "] " << q.entry);
            EXPECT_EQ(reader.GetProfileString(q.section, q.entry, "(none)"),
                      store.GetProfileString(q.section, q.entry, "(none)"));
            EXPECT_EQ(reader.GetProfileInt(q.section, q.entry, -7),
                      store.GetProfileInt(q.section, q.entry, -7));
            EXPECT_EQ(reader.ValueCount(q.section), store.ValueCount(q.section));
        }
        return true;
    }

    QTemporaryDir m_dir;
};

TEST_F(IniSettingsReaderTest, ReadsWhatTheProgramsStoreReads) {
    const char* const files[] = {
        "",
        "[Misc settings]\nTop Margin=20mm\nRows=2\nColumns= 3 \n",
        // Quoted values with escapes, %XX in names, comments, a BOM, CR LF line ends.
        "\xEF\xBB\xBF; comment\r\n[Font]\r\nFaceName=\"  Liberation\\tMono\\x41 \"\r\n"
        "%48eight=-120\r\n# more\r\nWeight=+700\r\n",
        // Case: the first spelling in sorted order wins, for sections and names alike.
        "[misc settings]\nrows=5\n[Misc settings]\nRows=4\nTop Margin=1\n[Other]\nA=1\na=2\n",
        // Values outside sections, lines without '=', empty names, unclosed sections.
        "Loose=1\n[Misc settings\nRows=9\nno equals here\n=nameless\n[Extensions]\nCount=2\n"
        "Name0=.c\n",
        // The last of two equal names wins; numbers Qt refuses give the default.
        "[Misc settings]\nRows=1\nRows=8\nColumns=2147483648\nLines=0x10\nTop Margin=1e3\n",
        "[Misc settings]\nRows=-2147483648\nColumns=007\nLines=\" 12 \"\n",
        // Non-ASCII values, also white space Qt trims from numbers.
        "[Font]\nFaceName=Schrift \xC3\xA9\nHeight=\xC2\xA0"
        "12\xE2\x80\x83\n",
        // Quotes and escapes at the edges of what the codec knows.
        "[Other]\na=\"unterminated\nA=\"x\\\"y\\\\z\\q\"trailing\n",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(Compare(file));
    }
}

// Where Qt's reading could differ from a byte-wise one, the reader hands the run on.
TEST_F(IniSettingsReaderTest, DoesNotVouchForNamesOnlyQtReadsForSure) {
    const char* const files[] = {
        "[Misc settings]\nR\xC3\xB6ws=1\n",      // a name that is not ASCII
        "[Misc\xE2\x84\xAA]\nRows=1\n",          // a section with the Kelvin sign
        "[Misc settings]\nRows/x=1\n",           // a name that Qt splits into groups
        "[Misc/settings]\nRows=1\n",             // a section that Qt splits
        "[Misc settings]\nRo\\ws=1\n",           // a backslash
        "[Misc settings]\nFaceName=\xC3\x28\n",  // a value that is not UTF-8
        "[Misc settings]\nFaceName=\"\\xff\"\n", // an escape that makes it so
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(Compare(file));
    }
}

TEST_F(IniSettingsReaderTest, MissingFileReadsAsDefaults) {
    CIniSettingsReader reader(QFile::encodeName(m_dir.filePath("none.ini")).toStdString());
    EXPECT_TRUE(reader.Vouched());
    EXPECT_EQ(reader.GetProfileInt("Misc settings", "Rows", 3), 3);
    EXPECT_EQ(reader.GetProfileString("Font", "FaceName", "x"), "x");
    EXPECT_FALSE(reader.WriteProfileInt("Misc settings", "Rows", 1));
}

TEST(StoredIntTest, ParsesAsQtDoes) {
    const char* const texts[] = {"5",
                                 "+5",
                                 "-0",
                                 " 7 ",
                                 "007",
                                 "1e3",
                                 "0x1F",
                                 "",
                                 "+",
                                 "-",
                                 "--1",
                                 "12a",
                                 "2147483647",
                                 "2147483648",
                                 "-2147483648",
                                 "-2147483649",
                                 "\xC2\xA0"
                                 "3",
                                 "\xD9\xA3"};
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    // Qt reads a number as a C string: it ends at a NUL, with white space before it.
    using namespace std::string_literals;
    for (const std::string& withNul :
         {"4\0x"s, "4 \0x"s, "4\t\0x"s, "\0 4"s, "-\0"s, "4\xC2\xA0\0x"s, "4 5"s})
        all.push_back(withNul);
    for (const std::string& text : all) {
        bool ok = false;
        const int qt = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                           .trimmed()
                           .toInt(&ok, 10);
        const std::optional<int> ours = StoredInt(text);
        EXPECT_EQ(ours.has_value(), ok) << testing::PrintToString(text);
        if (ok && ours) {
            EXPECT_EQ(*ours, qt) << testing::PrintToString(text);
        }
    }
}

TEST(TextArgTest, ReplacesAsQStringArgDoes) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    } cases[] = {
        {"Cannot open %1: %2", {"/a b", "No such file"}},
        {"%2 before %1", {"one", "two"}},
        {"%1 twice %1", {"x"}},
        {"%3 lowest first %5", {"three", "five"}},
        {"100% sure, %1", {"x%2"}},
        {"%10 and %1", {"one", "ten"}},
    };
    for (const Case& c : cases) {
        QString qt = QString::fromUtf8(c.text);
        if (c.args.size() == 1)
            qt = qt.arg(QString::fromStdString(c.args[0]));
        else
            qt = qt.arg(QString::fromStdString(c.args[0]), QString::fromStdString(c.args[1]));
        const std::string ours =
            c.args.size() == 1 ? Arg(c.text, {c.args[0]}) : Arg(c.text, {c.args[0], c.args[1]});
        EXPECT_EQ(ours, qt.toStdString()) << c.text;
    }
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(MessageLanguageTest, EnglishOnlyWhereNoTranslationCanApply) {
    struct Case {
        const char *all, *messages, *lang, *language;
        bool english;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, true},
        {"C.UTF-8", nullptr, "de_DE.UTF-8", "de", true}, // the C locale wins over LANGUAGE
        {nullptr, nullptr, "POSIX", nullptr, true},
        {nullptr, nullptr, "en_GB.UTF-8", "en_US:en", true},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", nullptr, true},
        {nullptr, nullptr, "en_US.UTF-8", "de:en", false},
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, false},
        {"fr_FR.UTF-8", "en_US.UTF-8", nullptr, nullptr, false},
        {nullptr, nullptr, "eng", nullptr, false},
    };
    for (const Case& c : cases) {
        const ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages),
            lang("LANG", c.lang), language("LANGUAGE", c.language);
        EXPECT_EQ(MessagesInEnglish(), c.english)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-") << " " << (c.language ? c.language : "-");
    }
}

} // namespace
