// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/SystemPaper.h"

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

    const struct {
        const char* papersize;
        const std::string* paperconf;
        QPageSize::PageSizeId want;
    } cases[] = {
        {"letter", &missing, QPageSize::Letter},
        {"a5", &conf, QPageSize::A5},       // the variable wins over the file
        {nullptr, &conf, QPageSize::Legal}, // then the file
        {"", &conf, QPageSize::Legal},      // an empty variable says nothing
        {nullptr, &missing, QPageSize::B5}, // neither: the locale's (here B5)
    };
    for (const auto& c : cases) {
        const ScopedEnv size("PAPERSIZE", c.papersize);
        const ScopedEnv file("PAPERCONF", c.paperconf->c_str());
        EXPECT_EQ(DefaultPaper(QPageSize::B5).id(), c.want)
            << (c.papersize ? c.papersize : "(unset)") << " " << *c.paperconf;
    }
}

TEST(SystemPaper, NoChoiceGivesNone) {
    QTemporaryDir dir;
    const ScopedEnv size("PAPERSIZE", nullptr);
    const ScopedEnv file("PAPERCONF", dir.filePath("none").toStdString().c_str());
    EXPECT_FALSE(SystemPaper().has_value());
}
