// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fonts/FontChoiceFile.h"
#include "fonts/FontResolver.h"
#include "tests/fonts/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// A query for AskAll together with the answer it must get. The first four members go to
// CFontResolver::Resolve in this order, and a null `file` means that a face is required but its
// name is left open.
struct Question {
    const char* family;
    int weight;
    bool italic;
    bool monospaceHint;
    const char* file; // ends the path
};

// Order matters: AskAll pairs these by position with an earlier list of answers, and later tests
// take answers[0] as the regular Courier New face. Italic Arial has to stay out, because
// SecondResolverAnswersWithoutFontconfig uses it as the question that the file lacks.
constexpr Question kQuestions[] = {
    {"Courier New", 400, false, false, "LiberationMono-Regular.ttf"},
    {"Courier New", 700, false, false, "LiberationMono-Bold.ttf"},
    {"Courier New", 400, true, false, "LiberationMono-Italic.ttf"},
    {"Arial", 400, false, false, "LiberationSans-Regular.ttf"},
    {"Arial", 700, false, false, "LiberationSans-Bold.ttf"},
    {"Liberation Mono", 400, false, false, "LiberationMono-Regular.ttf"},
    {"No Such Family 123", 400, false, true, nullptr}, // whatever fixed-pitch face is first
};

// Gives the part after the last slash, so "/a/b.ttf" becomes "b.ttf". Without a slash, rfind
// returns npos, npos + 1 wraps to 0 and the whole path comes back. A null face gets a readable
// name, so a comparison fails with a message and not a crash.
std::string FileName(const FacePtr& face) {
    if (!face)
        return "(none)";
    const std::string& path = face->FilePath();
    return path.substr(path.rfind('/') + 1);
}

// Runs against a private configuration that includes the system one, with the per-user
// places inside the temporary folder, so the tests can change what fontconfig reads.
class RememberedFontChoicesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        // m_config lies in this folder, so it must exist before the configuration is written.
        fs::create_directory(m_folder / "etc");
        WriteConfig(m_config);
        m_folder.SetEnv("FONTCONFIG_FILE", m_config.c_str());
        m_folder.SetEnv("XDG_CONFIG_HOME", (m_folder / "config").c_str());
        m_folder.SetEnv("XDG_DATA_HOME", (m_folder / "data").c_str());
        m_folder.SetEnv("XDG_CACHE_HOME", (m_folder / "cache").c_str());
        m_folder.SetEnv("FC_LANG", nullptr);
    }

    // Takes the path so that a test can write the same contents under another name: the
    // configuration then differs by its path while the expected answers stay the same.
    static void WriteConfig(const std::string& path) {
        CTemporaryFolder::Write(path, "<?xml version=\"1.0\"?>\n<fontconfig><include>"
                                      "/etc/fonts/fonts.conf</include></fontconfig>\n");
    }

    // Asks every question; each answer has the expected file and equals `same` if given.
    static std::vector<FacePtr> AskAll(CFontResolver& fonts,
                                       const std::vector<FacePtr>& same = {}) {
        // Uses EXPECT throughout, since ASSERT cannot be used in a function that returns a value.
        // `same` must be the result of an earlier AskAll, as it is indexed by question.
        std::vector<FacePtr> answers;
        for (const Question& q : kQuestions) {
            SCOPED_TRACE(testing::Message() << q.family << " " << q.weight << " " << q.italic);
            const FacePtr face = fonts.Resolve(q.family, q.weight, q.italic, q.monospaceHint);
            EXPECT_NE(face, nullptr);
            if (q.file) {
                EXPECT_EQ(FileName(face), q.file);
            }
            if (!same.empty() && face) {
                // The current answer is not pushed yet, so the size of `answers` is the index of
                // this question: 0 for the first, 6 for the last.
                const FacePtr& expected = same[answers.size()];
                // Path, index and family are compared, not the pointers, because the two lists
                // come from different resolvers.
                EXPECT_EQ(face->FilePath(), expected->FilePath());
                EXPECT_EQ(face->FaceIndex(), expected->FaceIndex());
                EXPECT_EQ(face->Family(), expected->Family());
            }
            // A null answer is pushed too, which keeps the positions in step with kQuestions.
            answers.push_back(face);
        }
        return answers;
    }

    // Answers from fontconfig, written to the file, which the next resolver then uses alone.
    std::vector<FacePtr> Remember() {
        // With a usable file left in place the resolver could answer from it, and the check for
        // fontconfig below would fail. On a first call there is nothing to remove, which
        // fs::remove reports by returning false, without an error.
        fs::remove(m_choices);
        CFontResolver first(m_choices);
        std::vector<FacePtr> answers = AskAll(first);
        EXPECT_TRUE(first.FontconfigLoaded());
        return answers;
    }
    // A new resolver has to answer all of kQuestions from the file. The flag is read after the
    // questions because one that the file cannot answer loads fontconfig at that point.
    void ExpectAnsweredFromFile(const std::vector<FacePtr>& same) {
        CFontResolver next(m_choices);
        AskAll(next, same);
        EXPECT_FALSE(next.FontconfigLoaded());
    }

    // Points the file's entry for key at path, as if fontconfig had chosen it from a folder
    // it scanned (the folder joins the stamp).
    void PointAt(const FontChoiceKey& key, const std::string& path, bool listed = true) {
        // Needs a file that Remember has already written. The entry is changed through the file's
        // own reader and writer, so the result is well formed and a refusal comes from the entry,
        // not from damage. A failed ASSERT here leaves only this helper, not the calling test.
        std::optional<FontChoices> choices = ReadFontChoiceFile(m_choices);
        ASSERT_TRUE(choices.has_value());
        if (listed)
            choices->stamp.files.push_back(StateOf(fs::path(path).parent_path()));
        // Size and time are taken now, so the entry matches the face file until a test alters it.
        // `path` must therefore have its final contents before this call.
        const FileState state = StateOf(path);
        choices->choices[key] = {path, 0, "Liberation Mono", state.size, state.mtimeNs};
        ASSERT_TRUE(WriteFontChoiceFile(m_choices, *choices));
    }

    // Declared before the two paths below, which are built from it: members are initialised in
    // order of declaration.
    CTemporaryFolder m_folder;
    // Apart from the files the tests make, whose folder would then look changed.
    const std::string m_config = m_folder / "etc/fonts.conf";
    const std::string m_choices = m_folder / "cache/quenderly/font-choices";
};

// Goes from no file, to a remembered one, to a question that the file lacks. The flag is checked
// between the steps to show which of them loads fontconfig.
TEST_F(RememberedFontChoicesTest, SecondResolverAnswersWithoutFontconfig) {
    CFontResolver empty(m_choices);
    empty.Prepare(); // no file yet: fontconfig is loaded
    EXPECT_TRUE(empty.FontconfigLoaded());

    const std::vector<FacePtr> answers = Remember();
    struct stat info {};
    ASSERT_EQ(stat(m_choices.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions. Group and others must have
    // none, which fits FileOthersMayWriteIsNotBelieved, where a file writable by either is
    // refused.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((m_folder / "cache/quenderly").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    CFontResolver fonts(m_choices);
    fonts.Prepare();
    EXPECT_FALSE(fonts.FontconfigLoaded());
    AskAll(fonts, answers);
    EXPECT_FALSE(fonts.FontconfigLoaded());
    // One face object per file still, whichever question led to it.
    EXPECT_EQ(fonts.Resolve("Courier New", 400, false),
              fonts.Resolve("Liberation Mono", 400, false));
    // Compares pointers: loading by path must give the very object that the question gave. Only
    // the path is taken from answers[0], which belongs to another resolver.
    EXPECT_EQ(fonts.Load(answers[0]->FilePath(), 0), fonts.Resolve("Courier New", 400, false));
    // AskAll checks no file name for this question, so the effect of the fixed-pitch hint is
    // checked here.
    EXPECT_TRUE(fonts.Resolve("No Such Family 123", 400, false, true)->IsFixedPitch());
    EXPECT_FALSE(fonts.FontconfigLoaded());

    // A question the file lacks goes to fontconfig and is added for the next run.
    EXPECT_EQ(FileName(fonts.Resolve("Arial", 400, true)), "LiberationSans-Italic.ttf");
    EXPECT_TRUE(fonts.FontconfigLoaded());
    // `fonts` still exists here, so the new answer must reach the file when it is given, not when
    // the resolver is destroyed.
    CFontResolver later(m_choices);
    EXPECT_EQ(FileName(later.Resolve("Arial", 400, true)), "LiberationSans-Italic.ttf");
    AskAll(later, answers);
    EXPECT_FALSE(later.FontconfigLoaded());
    // Fallbacks and family lists are never remembered.
    EXPECT_NE(later.FallbackFor(0x4E2D, 400, false), nullptr);
    // This comes last because the fallback loads fontconfig, after which the flag could no longer
    // show that the questions above were answered from the file.
    EXPECT_TRUE(later.FontconfigLoaded());
}

// The changes pile up: FC_LANG is still "de" when FONTCONFIG_FILE moves. Remember runs before each
// change and records the state reached so far, so only the newest change separates the file from
// the environment.
TEST_F(RememberedFontChoicesTest, ChangedConfigurationOrEnvironmentIsNotTrusted) {
    const std::string other = m_folder / "etc/other.conf";
    struct Case {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"configuration file's time",
         [&] {
             // Leaves the access time alone and sets the modification time to 1,000,000,000
             // seconds after the epoch. Contents and size stay the same, so only the time tells.
             const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, m_config.c_str(), times, 0), 0);
         }},
        {"user configuration created",
         [&] {
             // The file did not exist when the choices were written, so its mere appearance must
             // count as a change. It holds no settings, and the answers stay the same.
             fs::create_directories(m_folder / "config/fontconfig");
             CTemporaryFolder::Write(m_folder / "config/fontconfig/fonts.conf",
                                     "<?xml version=\"1.0\"?>\n<fontconfig/>\n");
         }},
        {"FC_LANG", [&] { m_folder.SetEnv("FC_LANG", "de"); }},
        {"another FONTCONFIG_FILE",
         [&] {
             WriteConfig(other);
             m_folder.SetEnv("FONTCONFIG_FILE", other.c_str());
         }},
        {"HOME", [&] { m_folder.SetEnv("HOME", m_folder.Path().c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::vector<FacePtr> answers = Remember();
        c.apply();
        CFontResolver changed(m_choices);
        // Prepare alone has to notice the change, before any question is asked.
        changed.Prepare();
        EXPECT_TRUE(changed.FontconfigLoaded());
        AskAll(changed, answers);
        // Rewritten under the new state.
        ExpectAnsweredFromFile(answers);
    }
}

TEST_F(RememberedFontChoicesTest, DamagedFileIsIgnoredAndReplaced) {
    const std::vector<FacePtr> answers = Remember();
    const std::string good = CTemporaryFolder::Read(m_choices);
    ASSERT_FALSE(good.empty());
    std::string flipped = good;
    // Flips the lowest bit of the middle byte, turning '0' into '1' for example. The length stays
    // the same, so size cannot reveal the damage.
    flipped[good.size() / 2] ^= 1;
    // Covers an empty file, foreign text, cuts at half and at one byte short, the flipped bit,
    // another first line above intact entries, and binary data. The last one states its length of
    // 4, since a string built from the literal alone would end at the leading zero byte.
    const std::string contents[] = {
        "",
        "garbage\n",
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 1),
        flipped,
        "quenderly-font-choices 0" + good.substr(good.find('\n')),
        std::string("\0\x01\xfe\xff", 4),
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(testing::Message() << content.size() << " bytes");
        CTemporaryFolder::Write(m_choices, content);
        CFontResolver fonts(m_choices);
        AskAll(fonts, answers);
        EXPECT_TRUE(fonts.FontconfigLoaded());
        ExpectAnsweredFromFile(answers);
    }
    // A file that cannot be written is only a slower next run.
    CTemporaryFolder::Write(m_folder / "plain", "x");
    // "plain" is a regular file, so no path below it can be opened or created. Unlike a folder
    // without write permission, this holds for root as well.
    CFontResolver unwritable(m_folder / "plain/font-choices");
    AskAll(unwritable, answers);
    EXPECT_TRUE(unwritable.FontconfigLoaded());
}

TEST_F(RememberedFontChoicesTest, ChangedFaceFileIsNotTrusted) {
    const std::vector<FacePtr> answers = Remember();
    const std::string copy = m_folder / "copy.ttf";
    const std::string notFont = m_folder / "not-a-font.ttf";
    CTemporaryFolder::Write(notFont, "not a font");
    // The last case changes nothing: the entry's size and time match the file, so only loading it
    // shows that it is no font.
    struct Case {
        const char* change;
        std::string path;
        std::function<void()> apply;
    } cases[] = {
        {"grown", copy, [&] { std::ofstream(copy, std::ios::app) << "x"; }},
        {"same size, other time", copy,
         [&] {
             const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
         }},
        {"removed", copy, [&] { fs::remove(copy); }},
        {"does not load", notFont, [] {}},
    };
    const FontChoiceKey key{"Courier New", 400, false, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Restores a fresh copy after the previous case grew, re-dated or removed it. This
        // precedes PointAt, which records the state of the copy and its folder.
        fs::copy_file(answers[0]->FilePath(), copy, fs::copy_options::overwrite_existing);
        PointAt(key, c.path);
        // Shows that the entry is believed before the change, so the refusal below is due to the
        // change. The file that is no font is left out, as it would not load here either.
        if (c.path == copy) {
            CFontResolver trusting(m_choices);
            EXPECT_EQ(trusting.Resolve("Courier New", 400, false)->FilePath(), copy);
            EXPECT_FALSE(trusting.FontconfigLoaded());
        }

        c.apply();
        CFontResolver fonts(m_choices);
        EXPECT_EQ(fonts.Resolve("Courier New", 400, false)->FilePath(), answers[0]->FilePath());
        EXPECT_TRUE(fonts.FontconfigLoaded());
        // Fontconfig's answer takes the entry's place.
        CFontResolver next(m_choices);
        EXPECT_EQ(next.Resolve("Courier New", 400, false)->FilePath(), answers[0]->FilePath());
        EXPECT_FALSE(next.FontconfigLoaded());
    }
}

// Anyone can compute the file's checksum: a file that others may have written, or a link
// to one, is not believed, and fontconfig answers instead.
TEST_F(RememberedFontChoicesTest, FileOthersMayWriteIsNotBelieved) {
    const std::vector<FacePtr> answers = Remember();
    const std::string good = CTemporaryFolder::Read(m_choices);
    const std::string elsewhere = m_folder / "elsewhere";
    // In the first two cases the owner keeps read and write access, and 0602 or 0620 adds a write
    // bit for others or the group. In the third, the target has the good contents, the same owner
    // and mode 0600, so only the link differs.
    const struct {
        const char* what;
        std::function<void()> apply;
    } cases[] = {
        {"writable by others", [&] { ASSERT_EQ(chmod(m_choices.c_str(), 0602), 0); }},
        {"writable by its group", [&] { ASSERT_EQ(chmod(m_choices.c_str(), 0620), 0); }},
        {"a link to the user's own file",
         [&] {
             CTemporaryFolder::Write(elsewhere, good);
             ASSERT_EQ(chmod(elsewhere.c_str(), 0600), 0);
             fs::remove(m_choices);
             fs::create_symlink(elsewhere, m_choices);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing first gives a new file with neither the mode of the previous case nor a link
        // that the write would follow.
        fs::remove(m_choices);
        CTemporaryFolder::Write(m_choices, good);
        ASSERT_EQ(chmod(m_choices.c_str(), 0600), 0);
        // With the same contents and mode 0600 the file is believed, so what `apply` does is the
        // cause of the refusal below.
        ExpectAnsweredFromFile(answers);
        c.apply();
        CFontResolver fonts(m_choices);
        fonts.Prepare();
        EXPECT_TRUE(fonts.FontconfigLoaded());
        AskAll(fonts, answers);
    }
}

TEST_F(RememberedFontChoicesTest, FileOfAnotherUserIsNotBelieved) {
    // Without root the chown below would fail its ASSERT. Root can read the file whoever owns it,
    // so the refusal must come from the owner, not from a failed open.
    if (geteuid() != 0)
        GTEST_SKIP() << "giving the file to another account needs root (as in CI)";
    Remember();
    ASSERT_EQ(chown(m_choices.c_str(), 65534, 65534), 0); // nobody
    CFontResolver fonts(m_choices);
    fonts.Prepare();
    EXPECT_TRUE(fonts.FontconfigLoaded());
}

// An entry naming a face that fontconfig never scanned, or something that is no regular
// file, is not used: the run neither embeds another face nor waits on a FIFO.
TEST_F(RememberedFontChoicesTest, EntryOutsideFontconfigsFacesIsNotUsed) {
    const std::vector<FacePtr> answers = Remember();
    const FontChoiceKey key{"Courier New", 400, false, false};
    const std::string unlisted = m_folder / "copy.ttf";
    fs::copy_file(answers[0]->FilePath(), unlisted);
    // Passing false keeps the copy's folder out of the stamp. The copy is a sound font with the
    // recorded size and time, so its place is the only ground for refusing it.
    PointAt(key, unlisted, false);
    {
        CFontResolver fonts(m_choices);
        EXPECT_EQ(fonts.Resolve("Courier New", 400, false)->FilePath(), answers[0]->FilePath());
        EXPECT_TRUE(fonts.FontconfigLoaded());
    }

    fs::create_directory(m_folder / "faces");
    const std::string fifo = m_folder / "faces/face.ttf";
    // Opening a FIFO to read blocks until something opens it to write, so a resolver that simply
    // opened this path would hang. Its folder is listed by PointAt, which leaves the kind of file
    // as the reason to refuse it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Remember();
    PointAt(key, fifo);
    // Runs on another thread so that a hang becomes a reported failure after 20 seconds.
    auto answer = std::async(std::launch::async, [this] {
        CFontResolver fonts(m_choices);
        return fonts.Resolve("Courier New", 400, false);
    });
    // Opening the write end releases a reader stuck in open, and closing it gives that reader end
    // of file. Without this, get() below would wait forever. O_NONBLOCK makes the open fail at
    // once, not block, if no reader is there.
    if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Free the waiting open so the test can end.
        close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "the face file, a FIFO, held the run";
    }
    const FacePtr face = answer.get();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->FilePath(), answers[0]->FilePath());
}

} // namespace
