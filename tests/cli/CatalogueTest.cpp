// SPDX-License-Identifier: GPL-3.0-or-later
// The command's words through gettext, from the catalogue the build compiles from
// translations/*.ts.
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CommandLine.h"
#include "resources/StringTable.h"
#include "text/Catalogue.h"
#include "text/ShownText.h"
#include "text/Text.h"

#ifndef QUENDERLY_CATALOGUES
#error "QUENDERLY_CATALOGUES names the build's locale folder"
#endif

namespace {

// The message variables of one case, set for the test's length and put back after it.
class Session {
public:
    Session(const char* all, const char* lang, const char* language) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            const char* old = std::getenv(name);
            m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            ::unsetenv(name);
        }
        Set("LC_ALL", all);
        Set("LANG", lang);
        Set("LANGUAGE", language);
        std::setlocale(LC_MESSAGES, "");
        SetTextTranslator(nullptr);
        UseMessageCatalogue(QUENDERLY_CATALOGUES);
    }
    ~Session() {
        SetTextTranslator(nullptr);
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
        std::setlocale(LC_MESSAGES, "C");
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    static void Set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST(Catalogue, LooksSentencesUpByContextAndSource) {
    const Session german("de_DE.UTF-8", nullptr, nullptr);
    EXPECT_EQ(Translate("CommandLine", "Printing:"), "Drucken:");
    EXPECT_EQ(Translate("StringTable", "Cannot open file %1"),
              "Datei kann nicht geöffnet werden: %1");
    // The same source in a context that does not hold it, and a source nobody translated.
    EXPECT_EQ(Translate("StringTable", "Printing:"), "Printing:");
    EXPECT_EQ(Translate("CommandLine", "no such sentence"), "no such sentence");
    // The engine's own words follow the catalogue too.
    EXPECT_EQ(LoadResString(IDS_PAGE), "Seite");
}

// The highlighting helper's warnings come back from the core with a file name, and a
// language, put in the middle: the command shows them in German around what was put in.
TEST(Catalogue, HighlightWarningsReadInTheUsersLanguage) {
    const Session german("de_DE.UTF-8", nullptr, nullptr);
    EXPECT_EQ(ShownText("highlighting /tmp/a (b).c failed (the helper does not answer); it "
                        "prints plain"),
              "Hervorhebung von /tmp/a (b).c gescheitert (das Hilfsprogramm antwortet nicht); "
              "die Datei wird ohne Hervorhebung gedruckt");
    EXPECT_EQ(ShownText("no highlighting for x.c: no language is named 'Klingon'; it prints plain"),
              "Keine Hervorhebung für x.c: Keine Sprache heißt „Klingon“; die Datei wird ohne "
              "Hervorhebung gedruckt");
    EXPECT_EQ(ShownText("highlighting is unavailable: cannot start /x/quenderly-highlight: No "
                        "such file or directory"),
              "Hervorhebung nicht verfügbar, Start gescheitert: /x/quenderly-highlight: No such "
              "file or directory");
    // A text that only begins like a template is left alone.
    EXPECT_EQ(ShownText("highlighting something else"), "highlighting something else");
}

// The language as gettext picks it, but the C locale in any spelling is English whatever
// LANGUAGE says, as in the program with the window.
TEST(Catalogue, FollowsTheMessageLanguage) {
    struct Case {
        const char *all, *lang, *language, *shown;
    } cases[] = {
        {"de_DE.UTF-8", nullptr, nullptr, "Drucken:"},
        {nullptr, "de_DE.UTF-8", nullptr, "Drucken:"},
        {nullptr, "en_US.UTF-8", "de:en", "Drucken:"},
        {nullptr, "de_AT.UTF-8", nullptr, "Drucken:"},
        {nullptr, "de_DE.UTF-8", "fr", "Printing:"}, // no French catalogue
        {"C.UTF-8", nullptr, "de", "Printing:"},
        {"C", "de_DE.UTF-8", "de", "Printing:"},
        {nullptr, "POSIX", "de", "Printing:"},
        {nullptr, "en_GB.UTF-8", nullptr, "Printing:"},
    };
    for (const Case& c : cases) {
        const Session session(c.all, c.lang, c.language);
        EXPECT_EQ(Translate("CommandLine", "Printing:"), c.shown)
            << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-") << " "
            << (c.language ? c.language : "-");
    }
}

// Translations come in UTF-8 even where the locale's character set is ASCII.
TEST(Catalogue, TranslationsAreUtf8InAnAsciiLocale) {
    const Session german("de_DE.UTF-8", nullptr, nullptr);
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(Translate("StringTable", "Modified:"), "Geändert:");
}

std::string German(const char* english) {
    return Translate("CommandLine", english);
}

// A usage error line by line: the parser's reason stays, the pointer to --help is German;
// --help row by row.
TEST(Catalogue, TheCommandLineTextIsShownInTheLanguage) {
    const Session german("de_DE.UTF-8", nullptr, nullptr);
    const std::vector<std::string> wrong{"--rows=x"}, asked{"--help"};
    const CCommandLine error = CCommandLine::Parse(wrong, "/home/u");
    ASSERT_EQ(error.m_action, CCommandLine::Action::UsageError);
    const std::string shown = ShownLineText(error, German);
    EXPECT_NE(shown.find("--rows"), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("\nWeitere Informationen mit 'quenderly --help'.\n")) << shown;

    const CCommandLine help = CCommandLine::Parse(asked, "/home/u");
    const std::string rows = ShownLineText(help, German);
    EXPECT_TRUE(rows.starts_with("Aufruf: quenderly [OPTION]... [DATEI]...\n")) << rows;
    EXPECT_NE(rows.find("\nDrucken:\n"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("Printing:"), std::string::npos) << rows;
}

// Paragraphs of a text are looked up on their own, and the text's ending is kept.
TEST(Catalogue, ATextIsTranslatedPieceByPiece) {
    const auto upper = [](const char* english) {
        std::string text = english;
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return "<" + text + ">";
    };
    CCommandLine version;
    version.m_action = CCommandLine::Action::ShowText;
    version.m_text = "one\ntwo\n\nthree\n";
    EXPECT_EQ(ShownLineText(version, upper), "<ONE\nTWO>\n\n<THREE>\n");
    CCommandLine error;
    error.m_action = CCommandLine::Action::UsageError;
    error.m_text = "one\ntwo";
    EXPECT_EQ(ShownLineText(error, upper), "<ONE>\n<TWO>");
}

} // namespace
