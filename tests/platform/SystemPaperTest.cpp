// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "paper/SystemPaper.h"

namespace {

// Sets an environment variable for one scope, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace

// PAPERSIZE, else the file PAPERCONF names, decide the paper before the locale does.
TEST(SystemPaper, PapersizeAndPaperconfComeBeforeTheLocale) {
    QTemporaryDir dir;
    const std::string conf = dir.filePath("papersize").toStdString();
    std::ofstream(conf) << "# the system's paper\nlegal\n";
    const std::string missing = dir.filePath("none").toStdString();

    // The locale's paper here is Letter, so A4's cases cannot be mistaken for it.
    const ScopedEnv all("LC_ALL", "en_US.UTF-8");
    const struct {
        const char* papersize;
        const std::string* paperconf;
        int widthPt, heightPt; // whole points, as Qt rounds the standard sizes
    } cases[] = {
        {"a4", &conf, 595, 842},       {"a5", &conf, 420, 595}, // the variable wins over the file
        {nullptr, &conf, 612, 1008},                            // then the file (legal)
        {"", &conf, 612, 1008},                                 // an empty variable says nothing
        {"a4", &missing, 595, 842},    // libpaper's 595.28 x 841.89, rounded
        {nullptr, &missing, 612, 792}, // neither: the locale's
    };
    for (const auto& c : cases) {
        const ScopedEnv size("PAPERSIZE", c.papersize);
        const ScopedEnv file("PAPERCONF", c.paperconf->c_str());
        const JobPaper paper = DefaultPaper();
        EXPECT_EQ(std::make_pair(paper.widthPt, paper.heightPt),
                  std::make_pair(c.widthPt, c.heightPt))
            << (c.papersize ? c.papersize : "(unset)") << " " << *c.paperconf;
    }
}

TEST(SystemPaper, NoChoiceGivesNone) {
    QTemporaryDir dir;
    const ScopedEnv size("PAPERSIZE", nullptr);
    const ScopedEnv file("PAPERCONF", dir.filePath("none").toStdString().c_str());
    EXPECT_FALSE(SystemPaper().has_value());
}

// Without a system paper, both programs take the locale's paper from LC_PAPER.
TEST(SystemPaper, LocalePaperIsLetterWhereTheLocaleSaysSo) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "Letter"}, {"es_US.UTF-8", "Letter"}, {"en_CA.UTF-8", "Letter"},
        {"fr_CA.UTF-8", "Letter"}, {"en_GB.UTF-8", "A4"},     {"de_DE.UTF-8", "A4"},
        {"fr_FR.UTF-8", "A4"},     {"ja_JP.UTF-8", "A4"},     {"C", "A4"},
        {"xx_NOWHERE", "A4"}, // not installed
    };
    for (const auto& [name, paper] : cases)
        EXPECT_EQ(LocalePaper(name).key, paper) << name;
    // The user's locale: LC_PAPER over LANG, LC_ALL over both.
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv lang("LANG", "de_DE.UTF-8");
    const ScopedEnv paper("LC_PAPER", "en_CA.UTF-8");
    EXPECT_EQ(LocalePaper().key, "Letter");
    const ScopedEnv override("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(LocalePaper().key, "A4");
}
