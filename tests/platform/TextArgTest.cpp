// SPDX-License-Identifier: GPL-3.0-or-later
// The core's placeholders and its view of the message language, beside Qt's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "text/MessageLanguage.h"
#include "text/Text.h"

namespace {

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
