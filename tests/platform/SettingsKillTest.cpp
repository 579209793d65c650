// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "settings/IniStore.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

namespace {

constexpr int kExtensions = 40;
constexpr int kLoads = 300;

// Every value of the record derived from one generation number, so a file mixing two
// saves (or cut off inside one) is told apart from a whole one.
void Fill(CQuenderlyDoc& doc, int generation) {
    doc.m_rows = generation;
    doc.m_columns = generation;
    doc.m_topMargin = generation % 100 + 0.5; // margins are kept to a few digits
    doc.m_pointHeight = generation;
    doc.m_extensions.assign(1, ExtensionEntry{"Default", 8});
    for (int i = 1; i < kExtensions; ++i)
        doc.m_extensions.push_back(
            ExtensionEntry{"g" + std::to_string(generation) + "x" + std::to_string(i), i});
}

// The generation the file holds whole, or -1 when it is empty, partial or mixed.
int WholeGeneration(const QString& path) {
    if (QFileInfo(path).size() == 0)
        return -1;
    CIniStore store(QFile::encodeName(path).toStdString());
    FakePrinter printer;
    CQuenderlyDoc doc(&store, &printer);
    doc.LoadSettings();
    const int g = doc.m_rows;
    if (doc.m_columns != g || doc.m_pointHeight != g || doc.m_topMargin != g % 100 + 0.5)
        return -1;
    if (static_cast<int>(doc.m_extensions.size()) != kExtensions)
        return -1;
    for (int i = 1; i < kExtensions; ++i)
        if (doc.m_extensions[i].m_name != "g" + std::to_string(g) + "x" + std::to_string(i) ||
            doc.m_extensions[i].m_tabSpacing != i)
            return -1;
    return g;
}

// Starts this test program again as a process that saves generations first, first + 1, ...
// into path until it is killed; it touches path + ".saved" after its first save.
pid_t StartSaver(const QString& path, int first) {
    const std::string file = path.toStdString();
    const std::string fileEnv = "QUENDERLY_SAVE_LOOP_FILE=" + file;
    const std::string firstEnv = "QUENDERLY_SAVE_LOOP_FIRST=" + std::to_string(first);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.push_back(*e);
    env.push_back(const_cast<char*>(fileEnv.c_str()));
    env.push_back(const_cast<char*>(firstEnv.c_str()));
    env.push_back(nullptr);
    std::string filter = "--gtest_filter=SettingsKill.DISABLED_SaveForever";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char self[] = "/proc/self/exe";
    char* argv[] = {self, filter.data(), disabled.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, env.data()) != 0)
        return -1;
    return pid;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

} // namespace

// The saving process of the tests below; it only runs when they start it.
TEST(SettingsKill, DISABLED_SaveForever) {
    const char* file = std::getenv("QUENDERLY_SAVE_LOOP_FILE");
    const char* first = std::getenv("QUENDERLY_SAVE_LOOP_FIRST");
    if (file == nullptr || first == nullptr)
        GTEST_SKIP() << "started by the tests below";
    // Never outlive the test that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return;
    const QString path = QString::fromUtf8(file);
    CIniStore store(QFile::encodeName(path).toStdString());
    FakePrinter printer;
    CQuenderlyDoc doc(&store, &printer);
    for (int g = std::atoi(first);; ++g) {
        Fill(doc, g);
        doc.SaveSettings();
        if (g == std::atoi(first))
            std::fclose(std::fopen((std::string(file) + ".saved").c_str(), "w"));
    }
}

// A process saving the settings over and over is killed at random moments: the file it
// leaves is always one whole save, never empty, cut short or a mix of two.
TEST(SettingsKill, KilledWhileSavingLeavesTheOldOrTheNewFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("settings.ini");
    const std::string saved = path.toStdString() + ".saved";
    {
        CIniStore store(QFile::encodeName(path).toStdString());
        FakePrinter printer;
        CQuenderlyDoc doc(&store, &printer);
        Fill(doc, 1);
        doc.SaveSettings();
    }
    ASSERT_EQ(WholeGeneration(path), 1);

    std::mt19937 random(20261222);
    std::set<int> seen;
    for (int round = 0; round < 25; ++round) {
        const int first = 2 + 1000 * round;
        std::remove(saved.c_str());
        const pid_t child = StartSaver(path, first);
        ASSERT_GT(child, 0);
        // Once the child has saved, kill it at a random moment of the saves that follow.
        for (int wait = 0; wait < 10000 && !Exists(saved); ++wait)
            usleep(1000);
        EXPECT_TRUE(Exists(saved)) << "round " << round << ": the child never saved";
        usleep(std::uniform_int_distribution<int>(0, 20000)(random));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended on its own";

        const int g = WholeGeneration(path);
        if (g == -1) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            ADD_FAILURE() << "round " << round << ": the file is not one whole save:\n"
                          << file.readAll().left(3000).toStdString();
            return;
        }
        EXPECT_GE(g, first) << "round " << round;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 25u);
}

// Another instance of the program loads the settings while this one saves them. Each
// snapshot of the file is one whole save, and loading straight from the file being
// replaced neither crashes nor reads anything but saved values.
TEST(SettingsKill, LoadingWhileAnotherProcessSavesSeesWholeFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("settings.ini");
    const QString snapshot = dir.filePath("snapshot.ini");
    const std::string saved = path.toStdString() + ".saved";
    const pid_t child = StartSaver(path, 2);
    ASSERT_GT(child, 0);
    for (int wait = 0; wait < 10000 && !Exists(saved); ++wait)
        usleep(1000);
    ASSERT_TRUE(Exists(saved));
    int whole = 0;
    int sane = 0;
    for (int i = 0; i < kLoads; ++i) {
        QFile::remove(snapshot);
        QFile::copy(path, snapshot);
        whole += WholeGeneration(snapshot) >= 2;

        CIniStore store(QFile::encodeName(path).toStdString());
        FakePrinter printer;
        CQuenderlyDoc doc(&store, &printer);
        doc.LoadSettings();
        sane += doc.m_rows >= 2 && doc.m_columns >= 2 &&
                static_cast<int>(doc.m_extensions.size()) == kExtensions;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(whole, kLoads);
    EXPECT_EQ(sane, kLoads);
}
