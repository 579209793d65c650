// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/PrintFile.h"
#include "settings/Options.h"
#include "tests/support/Fakes.h"

// Files in a temporary folder, printed on a recording surface with a text font 10 units
// wide whose rows are 11 units apart (height 10, leading 1). The settings below choose
// the virtual page so that it holds exactly `chars` characters per row and `lines` rows
// when it has no bands.
struct EngineSettings {
    int chars = 20;
    int lines = 10;
    int wrap = WRAP_CHARACTERS;
    int arrows = 1;
    int rowNumbers = 0;
    int gray = 0;
    int header = 0;
    int footer = 0;
    int tab = 8;
    int pageHeight = 0; // when not 0, replaces the height computed from `lines`
    int numbers = NUMBERS_ROWS;
    int formFeed = FORMFEED_SHOW;
};

// One drawn row as the renderer produced it.
struct DrawnRow {
    std::string text;
    int x = 0;
    int y = 0;
    bool startArrow = false;
    bool endArrow = false;
    bool operator==(const DrawnRow&) const = default;
};

class EngineTest : public testing::Test {
protected:
    static constexpr int kCharWidth = 10;
    static constexpr int kLineHeight = 11;

    EngineTest();
    ~EngineTest() override;

    std::string Write(const std::string& name, const std::string& bytes);
    static LogFont TextFont();
    static int PageWidth(const EngineSettings& s);
    static int PageHeight(const EngineSettings& s);
    // What Prepare is given for the settings.
    static PageSettings PageFor(const EngineSettings& s);

    // Prepares `path` (which stays the file under test) with the settings.
    bool Prepare(const std::string& path, const EngineSettings& s);
    // Writes the text to a file, prepares it, and returns every row of every page.
    std::vector<DrawnRow> Layout(const std::string& text, const EngineSettings& s);
    // Draws one page at (x, y) and returns its rows, after clearing the recorded calls.
    std::vector<DrawnRow> Draw(int page, int x = 0, int y = 0);
    // The rows in the calls recorded so far.
    std::vector<DrawnRow> Rows() const;
    int Pages() const;

    std::filesystem::path dir;
    RecordingSurface dc;
    FakeMessageBox messages;
    std::unique_ptr<CPrintFile> file;
    bool lastDraw = false;
};

// A row's text as a short string for tables: the text, then ">" when the row carries an
// end arrow and a leading "<" for a start arrow.
std::string Brief(const DrawnRow& row);
std::vector<std::string> Brief(const std::vector<DrawnRow>& rows);
