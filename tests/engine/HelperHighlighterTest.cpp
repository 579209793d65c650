// SPDX-License-Identifier: GPL-3.0-or-later
// The highlighting helper for real: languages by name and content, the same runs at any
// thread count, pages drawn alone as in a front-to-back pass, and a helper that stays
// silent.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "highlight/HelperHighlighter.h"
#include "tests/engine/EngineFixture.h"

namespace {

std::string Helper() {
    const char* named = std::getenv("QUENDERLY_HIGHLIGHT_HELPER");
    return named != nullptr ? named : "";
}

class HelperTest : public EngineTest {
protected:
    void SetUp() override {
        if (Helper().empty() || access(Helper().c_str(), X_OK) != 0)
            GTEST_SKIP() << "no highlighting helper";
    }

    // Highlights a prepared file.
    std::shared_ptr<const IFileHighlight> Highlight(CHelperHighlighter& helper,
                                                    const std::string& name,
                                                    const std::string& language = {}) {
        HighlightSource source{(dir / name).string(), name, language,
                               [this](const auto& line) { return file->ReadSourceLines(line); }};
        return helper.Highlight(source, HighlightMode::Print);
    }
};

TEST_F(HelperTest, LanguagesComeFromTheNameThenTheFirstLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* language; // "" for none
    };
    const Case cases[] = {
        {"a.c", "int x;\n", "C"},
        {"a.py", "x = 1\n", "Python"},
        {"Makefile", "all:\n\ttrue\n", "Makefile"},
        {"a.sh", "echo hi\n", "Bash"},
        {"run", "#!/usr/bin/env python3\nx = 1\n", "Python"},
        {"run2", "#! /bin/sh\necho hi\n", "Bash"},
        {"run3", "#!/bin/bash -e\necho hi\n", "Bash"},
        {"run4", "#!/usr/bin/perl -w\nprint 1;\n", "Perl"},
        {"run5", "#!/usr/bin/env node\nlet x = 1;\n", "JavaScript"},
        {"notes.xyz", "int x;\n", ""},
        {"README", "just words\n", ""},
    };
    CHelperHighlighter helper(Helper());
    for (const Case& c : cases) {
        EngineSettings s;
        ASSERT_TRUE(Prepare(Write(c.name, c.text), s));
        const auto highlight = Highlight(helper, c.name);
        EXPECT_EQ(highlight ? highlight->Language() : "", c.language) << c.name;
    }
    EXPECT_EQ(helper.Warning(), "");
    const std::vector<std::string> names = helper.Languages();
    EXPECT_GT(names.size(), 100u);
    EXPECT_NE(std::find(names.begin(), names.end(), "Python"), names.end());
}

// The runs of every line, as text, of a highlighted file.
std::vector<std::string> AllRuns(const IFileHighlight& highlight, int lines) {
    std::vector<std::string> out;
    for (int line = 1; line <= lines; ++line) {
        std::string text;
        for (const SourceRun& run : highlight.LineRuns(line))
            text += std::to_string(run.offset) + "+" + std::to_string(run.length) + ":" +
                    std::to_string(run.look) + " ";
        out.push_back(text);
    }
    return out;
}

// Where two passes part: the first line (1-based) whose runs differ and a few from there on,
// since gtest cuts a long vector short before it gets there.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;
    if (line == a.size() && line == b.size())
        return "the same";
    std::string out = "lines differ from " + std::to_string(line + 1) + ":";
    for (std::size_t i = line; i < line + 3 && (i < a.size() || i < b.size()); ++i)
        out += "\n  " + std::to_string(i + 1) + ": [" + (i < a.size() ? a[i] : "-") + "] vs [" +
               (i < b.size() ? b[i] : "-") + "]";
    return out;
}

// Long enough that the helper cuts it into chunks for its threads; the chunks begin inside
// a block comment, a triple-quoted string and a here-document.
TEST_F(HelperTest, TheRunsAreTheSameOnOneThreadAndOnMany) {
    struct Case {
        const char* name;
        const char* open;
        const char* body;
        const char* close;
    };
    const Case cases[] = {
        {"big.c", "/* begins\n", "int not_code = 1; // inside\n", "*/ int code;\n"},
        {"big.py", "s = \"\"\"\n", "def not_code(): return 1\n", "\"\"\"\ndef code(): pass\n"},
        {"big.sh", "cat <<END\n", "if not code; then fi\n", "END\nif true; then :; fi\n"},
    };
    for (const Case& c : cases) {
        std::string text;
        for (int block = 0; block < 4; ++block) {
            text += c.open;
            for (int i = 0; i < 9000; ++i)
                text += c.body;
            text += c.close;
        }
        EngineSettings s;
        s.chars = 60;
        s.lines = 70;
        ASSERT_TRUE(Prepare(Write(c.name, text), s));
        CHelperHighlighter one(Helper(), 1);
        CHelperHighlighter many(Helper(), 8);
        const auto a = Highlight(one, c.name);
        const auto b = Highlight(many, c.name);
        ASSERT_TRUE(a && b) << c.name << one.Warning() << many.Warning();
        const auto runsOne = AllRuns(*a, 4 * 9002);
        const auto runsMany = AllRuns(*b, 4 * 9002);
        EXPECT_TRUE(runsOne == runsMany) << c.name << ": " << FirstDifference(runsOne, runsMany);
        // Inside the opened construct nothing is highlighted as code.
        EXPECT_EQ(runsOne[5000], runsOne[9000 * 2 + 10]) << c.name;
    }
}

// Any page drawn alone, on a fresh surface, gives the calls it gets in a front-to-back
// pass.
TEST_F(HelperTest, APageDrawnAloneIsThePageOfAFullPass) {
    std::string text = "int a;\n/* a comment\n";
    for (int i = 0; i < 30; ++i)
        text += "still comment " + std::to_string(i) + "\n";
    text += "*/ int b = \"s\"[0];\n";
    EngineSettings s;
    s.lines = 8;
    ASSERT_TRUE(Prepare(Write("pages.c", text), s));
    CHelperHighlighter helper(Helper());
    const auto highlight = Highlight(helper, "pages.c");
    ASSERT_TRUE(highlight) << helper.Warning();
    file->SetHighlight(highlight);
    std::vector<std::vector<RecordingSurface::Call>> pass;
    for (int page = 1; page <= Pages(); ++page) {
        Draw(page);
        pass.push_back(dc.calls());
    }
    ASSERT_GE(pass.size(), 4u);
    for (int page = Pages(); page >= 1; --page) {
        RecordingSurface alone;
        const FontId font = alone.CreateFontIndirect(TextFont());
        alone.SelectFont(font);
        alone.ClearCalls();
        file->DrawPage(alone, 0, 0, page);
        const auto& want = pass[static_cast<std::size_t>(page - 1)];
        ASSERT_EQ(alone.calls().size(), want.size()) << page;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(alone.calls()[i].text, want[i].text) << page;
            EXPECT_EQ(alone.calls()[i].rgb, want[i].rgb) << page;
        }
    }
}

TEST_F(HelperTest, AHelperThatStaysSilentCostsTheColoursNotTheJob) {
    const std::string silent = Write("silent", "#!/bin/sh\nexec sleep 30\n");
    ASSERT_EQ(0, chmod(silent.c_str(), 0700));
    EngineSettings s;
    ASSERT_TRUE(Prepare(Write("a.c", "int x;\n"), s));
    CHelperHighlighter helper(silent);
    helper.SetPatience(200);
    EXPECT_EQ(Highlight(helper, "a.c"), nullptr);
    EXPECT_NE(helper.Warning().find("a.c"), std::string::npos) << helper.Warning();
    // The rest of the job asks no more of it.
    EXPECT_EQ(Highlight(helper, "a.c"), nullptr);
    EXPECT_TRUE(helper.Languages().empty());
}

} // namespace
