// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/IniStore.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

namespace {

// Tests the settings store and the document's load and save against real files in a temporary
// config home. Most tests write a file as raw bytes, work on it through a store or a document, and
// then compare the values read back or the bytes on disk. Where a value must come from the text
// itself, the file is copied and the copy is opened under its new name. The fixture points
// XDG_CONFIG_HOME at the temporary folder before a test body runs, so a store made without a file
// name stays away from the user's own settings.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Missing parent folders are made first, so tests can name files in folders that do not exist yet.
// It returns void because ASSERT_TRUE leaves the function with a plain return; the caller goes on
// after such a failure.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A store in the file named, given as the tests name their files.
class CStore : public CIniStore {
public:
    // Without a name the base class picks the user's own file, which lies below XDG_CONFIG_HOME.
    // It must therefore be built after SetUp has set that variable.
    CStore() = default;
    explicit CStore(const QString& file) : CIniStore(QFile::encodeName(file).toStdString()) {}
    QString FileName() const { return QFile::decodeName(CIniStore::FileName().c_str()); }
};

// Every test gets a config home of its own.
class SettingsStoreTest : public testing::Test {
protected:
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // gave. An unset variable is remembered as "" and put back as empty, which the XDG base
    // directory rules treat like unset.
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_oldHome = old ? old : "";
        setenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path()).constData(), 1);
    }
    void TearDown() override { setenv("XDG_CONFIG_HOME", m_oldHome.c_str(), 1); }
    QString Path(const char* name) const { return m_home.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_home;
    std::string m_oldHome;
};

} // namespace

TEST_F(SettingsStoreTest, TheUsersStoreIsTheIniFileOfTheProgram) {
    CStore store;
    EXPECT_EQ(store.FileName(), m_home.filePath("Quenderly/Quenderly version 1.1.ini"));
    // The temporary home starts out empty, so this first write also has to create the Quenderly
    // folder.
    EXPECT_TRUE(store.WriteProfileInt("Misc settings", "Rows", 3));
    EXPECT_TRUE(QFile::exists(store.FileName()));
}

// The document is filled with awkward values, saved, and loaded again by a second store and
// document. The inner block ends the first pair before the file is looked at.
TEST_F(SettingsStoreTest, RecordRoundTripsThroughTheFile) {
    FakePrinter printer;
    {
        CStore store;
        CQuenderlyDoc doc(&store, &printer);
        doc.LoadSettings();
        doc.m_topMargin = 12.25;
        doc.m_leftMargin = 12.3456789;
        doc.m_rows = 3;
        doc.m_footerOptions = 0x1F0;
        doc.m_printerFont.weight = 700;
        doc.m_printerFont.charSet = 204;
        doc.m_printerFont.SetFaceName("Liberation Mono, Bold"); // a comma in a string
        doc.m_extensions = {{"Default", 3}, {"md", 2}, {"a,b", 5}};
        printer.landscape = false;
        doc.SaveSettings();
    }
    const QByteArray text = ReadAll(CStore().FileName());
    // The bottom margin was not set above, so 15mm is the default that LoadSettings put in for an
    // empty store. The match also shows that the space in a name is written as it is and not as
    // %20.
    EXPECT_TRUE(text.contains("[Misc settings]\nBottom Margin=15mm\n")) << text.constData();
    EXPECT_TRUE(text.contains("Top Margin=12.25mm")) << text.constData();
    EXPECT_TRUE(text.contains("Rows=3")) << text.constData(); // a number, not a quoted string

    // Loaded from a copy, so the values come from the text on disk and not from Qt's
    // cache of the file this process wrote.
    const QString copy = Path("copy.ini");
    ASSERT_TRUE(QFile::copy(CStore().FileName(), copy));
    // Turned to the opposite of what was saved, so that the portrait checks below can pass only if
    // loading takes the orientation from the file and hands it on to the printer.
    printer.landscape = true;
    CStore store(copy);
    CQuenderlyDoc doc(&store, &printer);
    doc.LoadSettings();
    EXPECT_EQ(doc.m_topMargin, 12.25);
    // Margins are stored with six significant digits: 12.3456789 is written as 12.3457, and that
    // is what comes back.
    EXPECT_EQ(doc.m_leftMargin, 12.3457);
    EXPECT_EQ(doc.m_rows, 3);
    EXPECT_EQ(doc.m_footerOptions, 0x1F0);
    EXPECT_EQ(doc.m_orientation, ORIENT_PORTRAIT);
    EXPECT_FALSE(printer.landscape);
    EXPECT_EQ(doc.m_printerFont.weight, 700);
    EXPECT_EQ(doc.m_printerFont.charSet, 204);
    EXPECT_EQ(doc.m_printerFont.FaceName(), "Liberation Mono, Bold");
    ASSERT_EQ(doc.m_extensions.size(), 3u);
    // The first extension was saved with a tab spacing of 3 but loads as 8, so the stored number
    // does not decide the spacing of "Default".
    EXPECT_EQ(doc.m_extensions[0].m_tabSpacing, 8);
    EXPECT_EQ(doc.m_extensions[2].m_name, "a,b");
    EXPECT_EQ(doc.m_extensions[2].m_tabSpacing, 5);
    // One value for the count, and a name and a tab spacing for each of the three extensions: 1 +
    // 3 * 2 = 7.
    EXPECT_EQ(store.ValueCount("extensions"), 7u);
}

TEST_F(SettingsStoreTest, NamesMatchWithoutRegardToCase) {
    const QString file = Path("case.ini");
    // Names with %20 are the encoded spelling of a space and have to match the plain names asked
    // for below. The window section appears twice in different case, so that deleting it has more
    // than one spelling to find.
    WriteAll(file, "[misc%20SETTINGS]\nrows=4\n[Window%20placement]\nflags=0\n"
                   "[WINDOW%20PLACEMENT]\nflags=1\n[Extensions]\n1.name=h\n");
    CStore store(file);
    EXPECT_EQ(store.GetProfileInt("Misc settings", "Rows", 1), 4);
    EXPECT_EQ(store.GetProfileString("extensions", "1.Name", "txt"), "h");
    EXPECT_TRUE(store.WriteProfileInt("Misc Settings", "ROWS", 2));
    EXPECT_EQ(store.ValueCount("MISC SETTINGS"), 1u); // the existing key was overwritten
    EXPECT_EQ(store.GetProfileInt("misc settings", "rows", 1), 2);

    EXPECT_TRUE(store.DeleteSection("Window Placement")); // every spelling goes
    const QByteArray text = ReadAll(file);
    EXPECT_FALSE(text.toLower().contains("window")) << text.constData();
    EXPECT_EQ(store.ValueCount("window placement"), 0u);
    // The write asked for "ROWS", yet the line keeps the spelling "rows" that the file already
    // had.
    EXPECT_TRUE(text.contains("rows=2")) << text.constData();
}

// One store stays open while the file changes behind it, first by a raw rewrite and then through a
// second store. Its reads have to follow both, so it may not answer from what it read before.
TEST_F(SettingsStoreTest, ChangesMadeByOthersAreSeen) {
    const QString file = Path("shared.ini");
    WriteAll(file, "[Misc%20settings]\nRows=4\n");
    CStore store(file);
    ASSERT_EQ(store.GetProfileInt("Misc settings", "Rows", 1), 4);
    // The new text also changes the case of the names, so the reread has to match names afresh.
    WriteAll(file, "[MISC%20SETTINGS]\nROWS=16\nColumns=3\n");
    EXPECT_EQ(store.GetProfileInt("Misc settings", "Rows", 1), 16);
    EXPECT_EQ(store.GetProfileInt("Misc settings", "Columns", 1), 3);
    CStore other(file);
    ASSERT_TRUE(other.WriteProfileInt("misc settings", "rows", 7));
    EXPECT_EQ(store.GetProfileInt("Misc settings", "Rows", 1), 7);
}

TEST_F(SettingsStoreTest, ABatchIsStoredWholeAtItsEnd) {
    const QString file = Path("batch.ini");
    WriteAll(file, "[Extensions]\n5.Name=old\n[Misc%20settings]\nRows=4\n");
    const QByteArray before = ReadAll(file);
    CStore store(file);
    store.BeginBatch();
    // The deletion is pending too and has to come before the write to the same section. In the
    // other order the new count would be deleted along with the old name.
    EXPECT_TRUE(store.DeleteSection("EXTENSIONS"));
    EXPECT_TRUE(store.WriteProfileInt("Extensions", "Extension Count", 1));
    EXPECT_TRUE(store.WriteProfileInt("misc settings", "rows", 2));
    EXPECT_EQ(store.GetProfileInt("Misc settings", "Rows", 1), 2); // pending, yet visible
    // One value is left: the pending count, with 5.Name already out of sight.
    EXPECT_EQ(store.ValueCount("extensions"), 1u);
    EXPECT_EQ(ReadAll(file), before); // nothing on disk yet
    EXPECT_TRUE(store.EndBatch());
    const QByteArray after = ReadAll(file);
    EXPECT_FALSE(after.contains("old")) << after.constData();
    // The key keeps the file's spelling "Rows", though the batch wrote it as "rows".
    EXPECT_TRUE(after.contains("Rows=2")) << after.constData();
    EXPECT_EQ(CStore(file).GetProfileInt("Extensions", "Extension Count", 0), 1);
}

// The same file is read once as numbers and once as text. An entry can be unusable as a number and
// still be a good string.
TEST_F(SettingsStoreTest, ValuesAreReadAsTheirKindOrTakeTheDefault) {
    const QString file = Path("kinds.ini");
    // The doubled backslashes put a backslash and the characters after it into the file, not the
    // bytes they would stand for.
    WriteAll(file, "[S]\n"
                   "plain=42\n"
                   "spaced=\"  7 \"\n"
                   "signed=-3\n"
                   "letters=abc\n"
                   "trailing=12abc\n"
                   "huge=99999999999\n"
                   "list=1,2\n"
                   "bytes=@ByteArray(5)\n"
                   "rect=@Rect(1 2 3 4)\n"
                   "variant=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x3junk)\n"
                   "empty=\n"
                   "margin=12,5mm\n"
                   "quoted=\"12,5mm\"\n");
    CStore store(file);
    // The whole text has to be a number, with blanks around it allowed: "  7 " gives 7, but
    // "12abc" gives the default and not 12. 99999999999 is above 2147483647, the largest 32-bit
    // int, and gives the default instead of a cut-off value.
    struct IntCase {
        const char* entry;
        int expected; // with a default of -1
    } ints[] = {
        {"plain", 42},    {"spaced", 7},   {"signed", -3}, {"letters", -1},
        {"trailing", -1}, {"huge", -1},    {"list", -1},   {"bytes", -1},
        {"rect", -1},     {"variant", -1}, {"empty", -1},  {"absent", -1},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(store.GetProfileInt("S", c.entry, -1), c.expected) << c.entry;

    // Quotes around a value are taken off and a comma does not split it. "empty" and "absent"
    // differ here: a key without text gives "", and the default is kept for a key that is not
    // there.
    struct StringCase {
        const char* entry;
        const char* expected; // with a default of "def"
    } strings[] = {
        {"plain", "42"},
        {"margin", "12,5mm"},
        {"quoted", "12,5mm"},
        {"list", "1,2"},
        {"empty", ""},
        {"absent", "def"},
        {"rect", "@Rect(1 2 3 4)"}, // Qt's typed values
        {"bytes", "@ByteArray(5)"}, // are only text here
    };
    for (const StringCase& c : strings)
        EXPECT_EQ(store.GetProfileString("S", c.entry, "def"), c.expected) << c.entry;
}

TEST_F(SettingsStoreTest, AnyNameAndValueRoundTrips) {
    const QString file = Path("odd.ini");
    // These texts hold what the file format itself uses: brackets, '=', ';', '#', quotes,
    // backslashes, percent signs, line breaks and outer blanks. Written raw, "=key=" would be
    // split at its first '=', and "%41" must not come back as "A".
    struct Case {
        std::string section;
        std::string entry;
        std::string value;
    } cases[] = {
        {"Extensions", "1.Name", "  spaced  "},
        {"Extensions", "2.Name", "\"quoted\" \\ back\\slash"},
        {"Extensions", "3.Name", "line\nbreak\r\ttab\x01\x7f"},
        {"Extensions", "4.Name", "a=b;c#d[e]%41"},
        {"Extensions", "5.Name", ";starts like a comment"},
        {"Extensions", "6.Name", "@Variant(\\0\\0\\0\\x7f)"},
        {"Extensions", "7.Name", "\xe6\xbc\xa2\xe5\xad\x97 UTF-8"},
        {"Extensions", "8.Name", ""},
        {"[odd] section", "=key=", "v"},
        {" padded ", "#;%", "w"},
        {"Misc settings", "Top Margin", "12,5mm"},
    };
    {
        CStore store(file);
        for (const Case& c : cases)
            ASSERT_TRUE(store.WriteProfileString(c.section, c.entry, c.value)) << c.entry;
    }
    // Read from a copy, so every value comes from the text on disk.
    const QString copy = Path("odd-copy.ini");
    ASSERT_TRUE(QFile::copy(file, copy));
    CStore store(copy);
    // The default "absent" is none of the values, so the empty value of 8.Name passes only if the
    // key was really stored.
    for (const Case& c : cases)
        EXPECT_EQ(store.GetProfileString(c.section, c.entry, "absent"), c.value) << c.entry;
}

TEST_F(SettingsStoreTest, RewritingKeepsWhatOthersWroteWhereItWas) {
    const QString file = Path("foreign.ini");
    WriteAll(file, "; a comment\nzzz=outside\n[A]\nx=1\n[Zz]\ny=2\njunk line\n");
    CStore store(file);
    // Adding a single value in a new section is enough to have the whole file written again.
    ASSERT_TRUE(store.WriteProfileInt("B", "n", 3));
    const QString copy = Path("foreign-copy.ini");
    ASSERT_TRUE(QFile::copy(file, copy));
    CStore reread(copy);
    EXPECT_EQ(reread.GetProfileInt("A", "x", 0), 1);
    EXPECT_EQ(reread.GetProfileInt("B", "n", 0), 3);
    EXPECT_EQ(reread.GetProfileInt("Zz", "y", 0), 2);
    // The key stood before the first section header. Had it been written after one, it would now
    // belong to that section.
    EXPECT_EQ(reread.GetProfileString("Zz", "zzz", "absent"), "absent"); // stays outside
    // The text begins with the key, so the comment line above it is not carried over. A blank line
    // parts the key from the first section.
    EXPECT_TRUE(ReadAll(copy).startsWith("zzz=outside\n\n[A]\n")) << ReadAll(copy).constData();
}

TEST_F(SettingsStoreTest, AnOversizedFileIsNotRead) {
    const QString file = Path("huge.ini");
    QByteArray text = "[Misc settings]\nRows=3\n";
    // The padding is 17 MiB of blanks, which would not spoil the text as such: a store that read
    // it would find Rows=3. Getting the default 1 shows that the size alone made it refuse.
    text += QByteArray(17 * 1024 * 1024, ' ');
    WriteAll(file, text);
    CStore store(file);
    EXPECT_EQ(store.GetProfileInt("Misc settings", "Rows", 1), 1);
}

TEST_F(SettingsStoreTest, HandWrittenCommaMarginReadsInTheUsersLocale) {
    const QString file = Path("comma.ini");
    WriteAll(file, "[Misc%20settings]\nTop%20Margin=12,5mm\nLeft%20Margin=  7.5 mm\n");
    CStore store(file);
    CQuenderlyDoc doc(&store, nullptr);

    doc.LoadSettings();
    EXPECT_EQ(doc.m_topMargin, 12.0); // ',' is no separator in C.UTF-8
    EXPECT_EQ(doc.m_leftMargin, 7.5);

    // Kept as a copy, because a later setlocale call may overwrite the text that the returned
    // pointer leads to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // The same file is read again: with the German decimal comma "12,5mm" is 12.5, where the first
    // load stopped at the comma and gave 12.
    doc.LoadSettings();
    const double top = doc.m_topMargin;
    doc.SaveSettings();
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(top, 12.5);
    // Saved while the German locale was still set, yet with a point, so a file written in one
    // locale can be read in another.
    EXPECT_TRUE(ReadAll(file).contains("Top Margin=12.5mm"));
}

// A file of broken, oversized and mistyped values has to load without being changed, then save and
// load again. Each check below ties one bad value to what the document makes of it.
TEST_F(SettingsStoreTest, GarbageFileLoadsWithDefaultsWhereUnusable) {
    QByteArray junk = "[Misc%20settings]\n"
                      "Rows=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x3junk)\n"
                      "Columns=@Rect(1 2 3 4)\n"
                      // A string list of 2^31 - 1 entries to Qt's own INI reader.
                      "Swap%20Margins=@Variant(\\0\\0\\0\\xb\\0\\x7f\\xff\\xff\\xff)\n"
                      "Header%20Options=true\n"
                      "Top%20Margin=nan\n"
                      "Bottom%20Margin=1e300\n"
                      "Left%20Margin=@Size(1 2)\n"
                      "[Printer%20Font]\n"
                      "PointHeight=2000000000\n"
                      "Italic=65537\n"
                      "FaceName=" +
                      QByteArray(10000, 'F') +
                      "\n"
                      "[Extensions]\n"
                      "Extension%20Count=2000000000\n"
                      "1.Name=c\n"
                      "1.Tabs=abc\n"
                      "[\xff\xfe\x01]\n=\n==\n[\n]]]\n\\\\\\\n";
    // Deterministic binary noise, NULs and stray brackets included.
    unsigned state = 12345;
    // A fixed start value gives the same bytes in every run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition, and the top byte is taken because the low bits of
    // such a generator repeat after a short cycle.
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        junk += static_cast<char>(state >> 24);
    }
    const QString file = Path("garbage.ini");
    WriteAll(file, junk);

    CStore store(file);
    FakePrinter printer;
    CQuenderlyDoc doc(&store, &printer);
    EXPECT_TRUE(doc.LoadSettings());
    EXPECT_EQ(ReadAll(file), junk); // loading writes nothing
    // Text that is not a whole number leaves the default in place: one row here, two columns and
    // 0x103 for the header options below.
    EXPECT_EQ(doc.m_rows, 1);
    EXPECT_EQ(doc.m_columns, 2);
    EXPECT_EQ(doc.m_headerOptions, 0x103);
    EXPECT_EQ(doc.m_topMargin, 0.0);      // no number in "nan"
    EXPECT_EQ(doc.m_bottomMargin, 1e300); // kept; made safe where it is used
    EXPECT_EQ(doc.m_leftMargin, 0.0);     // "@Size(1 2)" is text without a number
    EXPECT_EQ(doc.m_pointHeight, 2000000000);
    EXPECT_EQ(doc.m_printerFont.italic, 1);
    // Of the 10000 letters in the file, 31 are kept.
    EXPECT_EQ(doc.m_printerFont.FaceName(), std::string(31, 'F'));
    ASSERT_GE(doc.m_extensions.size(), 2u);
    // The file claims 2000000000 extensions. The list is bounded by the values really present, so
    // a false count cannot make the loader build billions of entries.
    EXPECT_LE(doc.m_extensions.size(), store.ValueCount("Extensions") + 1);
    EXPECT_EQ(doc.m_extensions[1].m_name, "c");
    // "abc" is no number, so the spacing of this extension falls back to 4.
    EXPECT_EQ(doc.m_extensions[1].m_tabSpacing, 4);

    // Saving over it gives a file that loads back to what was saved.
    doc.SaveSettings();
    CQuenderlyDoc again(&store, &printer);
    again.LoadSettings();
    EXPECT_EQ(again.m_rows, 1);
    EXPECT_EQ(again.m_printerFont.FaceName(), std::string(31, 'F'));
    EXPECT_EQ(again.m_extensions.size(), doc.m_extensions.size());
}

// A save has to put its new file into the folder and fail if it cannot, leaving the old contents
// as they were. The folder is closed to writing while the file stays open to it, which tells this
// way of saving from one that overwrites the file directly.
TEST_F(SettingsStoreTest, SaveIntoAnUnwritableFolderLeavesTheFileAlone) {
    const QString folder = Path("locked");
    const QString file = folder + "/settings.ini";
    WriteAll(file, "[Misc%20settings]\nRows=4\n");
    const QByteArray before = ReadAll(file);
    // The file itself stays writable: only a write in place could change it.
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0666), 0);
    // A temporary folder is open to its owner alone, so without this "nobody" could not get as far
    // as the file.
    ASSERT_EQ(chmod(QFile::encodeName(m_home.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);

    // Returns true if the last write got through, which is the bad outcome here. A failed
    // precondition returns true as well, so that it cannot pass for success.
    auto attempt = [&file]() {
        CStore store(file);
        if (store.GetProfileInt("Misc settings", "Rows", 0) != 4)
            return true; // cannot even read it: the check would prove nothing
        CQuenderlyDoc doc(&store, nullptr);
        doc.LoadSettings();
        // Two ways of writing are tried with different numbers, 9 through the document and 8
        // straight through the store. The lambda returns the outcome of the second; the first is
        // caught by comparing the file's bytes at the end.
        doc.m_rows = 9;
        doc.SaveSettings();
        return store.WriteProfileInt("Misc settings", "Rows", 8);
    };

    bool wrote = true;
    if (geteuid() != 0) {
        wrote = attempt();
    } else {
        // Root writes anywhere; the attempt runs as "nobody" in a child process.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            // The exit status carries the answer: 1 if something was written, 0 if not, and 2
            // above if the child could not give up root.
            _exit(attempt() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2) << "could not become nobody";
        wrote = WEXITSTATUS(status) == 1;
    }
    chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(ReadAll(file), before);
    // The settings file itself is the one entry. Hidden files are counted too, so a temporary or
    // lock file left by the failed save would raise the number.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
}
