// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fonts/FontconfigStamp.h"
#include "tests/fonts/TemporaryFolder.h"

namespace {

// Checks the stamp that tells whether an earlier reading of the fontconfig setup still holds:
// StampOf records files, environment and library version, and IsCurrent compares them with the
// present state. The first test loads a real configuration and then changes one thing at a time;
// the second takes the environment variables one by one. Both change the environment through the
// temporary folder object. The helper here matches path and existence together, so a place
// recorded as absent differs from one not recorded.
bool Records(const FontconfigStamp& stamp, const std::string& path, bool exists) {
    return std::any_of(stamp.files.begin(), stamp.files.end(), [&](const FileState& file) {
        return file.path == path && file.exists == exists;
    });
}

TEST(FontconfigStampTest, RecordsWhatFontconfigReadAndWhereUserConfigWouldBe) {
    CTemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string conf = folder / "fonts.conf";
    CTemporaryFolder::Write(conf, "<?xml version=\"1.0\"?>\n<fontconfig><include>"
                                  "/etc/fonts/fonts.conf</include></fontconfig>\n");
    // The environment has to be in place before the configuration is loaded, since fontconfig
    // reads these variables while loading.
    folder.SetEnv("FONTCONFIG_FILE", conf.c_str());
    folder.SetEnv("HOME", folder.Path().c_str());
    // With these two unset, fontconfig falls back to .config and .local/share under HOME, which is
    // why the paths expected below lie there.
    folder.SetEnv("XDG_CONFIG_HOME", nullptr);
    folder.SetEnv("XDG_DATA_HOME", nullptr);
    folder.SetEnv("XDG_CACHE_HOME", (folder / "cache").c_str());

    // The caller owns the configuration this returns, so it is destroyed once the stamp is taken;
    // the stamp is used long after that.
    FcConfig* config = FcInitLoadConfigAndFonts();
    ASSERT_NE(config, nullptr);
    const FontconfigStamp stamp = StampOf(config);
    FcConfigDestroy(config);

    EXPECT_TRUE(Records(stamp, conf, true));
    EXPECT_TRUE(Records(stamp, folder.Path(), true)); // the folder holding it
    EXPECT_TRUE(Records(stamp, "/etc/fonts/conf.d", true));
    EXPECT_TRUE(Records(stamp, "/usr/share/fonts/truetype/liberation2", true)); // a subfolder
    // Absent places are recorded too, so that their later appearance makes the stamp stale.
    EXPECT_TRUE(Records(stamp, folder / "cache/fontconfig", false));
    EXPECT_TRUE(Records(stamp, folder / ".local/share/fonts", false));
    for (const char* place : {".config/fontconfig/fonts.conf", ".config/fontconfig/conf.d",
                              ".fonts.conf", ".fonts.conf.d"})
        EXPECT_TRUE(Records(stamp, folder / place, false)) << place;
    EXPECT_EQ(stamp.version, FcGetVersion());
    EXPECT_LT(stamp.files.size(), 1000u);
    EXPECT_TRUE(IsCurrent(stamp));

    // Each kind of change is seen.
    mkdir((folder / ".config").c_str(), 0700);
    EXPECT_FALSE(IsCurrent(stamp)) << "a user config folder appeared";
    FontconfigStamp later = stamp;
    // The new folder has made the full stamp stale for good, so the copy keeps one file and starts
    // out current again.
    later.files = {StateOf(conf)};
    EXPECT_TRUE(IsCurrent(later));
    // The first entry is the access time, left alone; the second sets the modification time to
    // 1,000,000,000 seconds and 5 nanoseconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 5}};
    ASSERT_EQ(utimensat(AT_FDCWD, conf.c_str(), times, 0), 0);
    EXPECT_FALSE(IsCurrent(later)) << "the configuration file's time changed";
    later.files = {StateOf(conf)};
    EXPECT_TRUE(IsCurrent(later));
    folder.SetEnv("FC_LANG", "de");
    EXPECT_FALSE(IsCurrent(later)) << "a variable changed";
    // Takes over the changed variable, so that the version is the only difference in the last
    // check.
    later.environment = StampOf(nullptr).environment;
    EXPECT_TRUE(IsCurrent(later));
    later.version += 1;
    EXPECT_FALSE(IsCurrent(later)) << "another fontconfig";
}

// Each variable that steers which files fontconfig reads or which language it ranks faces
// for makes a stamp stale when it changes, appears or goes: the locale's as well as FC_LANG.
TEST(FontconfigStampTest, EveryVariableThatSteersFontconfigIsPartOfIt) {
    CTemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    for (const char* name :
         {"FC_LANG", "LANG", "LC_ALL", "LC_CTYPE", "FONTCONFIG_FILE", "FONTCONFIG_PATH",
          "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        SCOPED_TRACE(name);
        // Starts from a known state, whatever the variable held in the shell running the test.
        folder.SetEnv(name, nullptr);
        FontconfigStamp stamp = StampOf(nullptr);
        stamp.files.clear(); // the variables alone
        ASSERT_TRUE(IsCurrent(stamp));
        folder.SetEnv(name, "de_DE.UTF-8");
        EXPECT_FALSE(IsCurrent(stamp)) << "set";
        // Refreshed after each change so that the next one is measured from the current value.
        // Otherwise the stamp would still record "unset", and the removal at the end would look
        // current.
        stamp.environment = StampOf(nullptr).environment;
        ASSERT_TRUE(IsCurrent(stamp));
        folder.SetEnv(name, "fr_FR.UTF-8");
        EXPECT_FALSE(IsCurrent(stamp)) << "changed";
        stamp.environment = StampOf(nullptr).environment;
        folder.SetEnv(name, nullptr);
        EXPECT_FALSE(IsCurrent(stamp)) << "removed";
    }
}

} // namespace
