// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "job/FileListModel.h"
#include "job/PrintJob.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

// A job over real files in a temporary folder, on a recording surface whose geometry makes
// every line of a file one virtual page: no margins and no unprintable border, 72 dpi and
// 16 point text (rows 18 units apart, characters 8 wide), no bands, row numbers or wrap
// arrows, virtual pages of 200 x 40 units.
class JobTest : public testing::Test {
protected:
    static constexpr int kPageWidth = 200;
    static constexpr int kPageHeight = 40;

    JobTest();
    ~JobTest() override;

    // Writes a file into the temporary folder and returns its path.
    std::string Write(const std::string& name, const std::string& text);
    // Adds a file of `lines` lines ("<name> 1", "<name> 2", ...) to the list.
    std::string Add(const std::string& name, int lines);

    // Sets the grid and sizes the surface to hold it exactly.
    void SetGrid(int rows, int columns);

    bool Begin(bool direct = false);
    // Prepares and draws job page n; false when the job would not go on to it.
    bool PrintPage(int n);
    // The texts drawn since the calls were last cleared, joined by '|'.
    std::string DrawnText() const;
    // Each sheet of the plan as "file:page" entries in cell order.
    std::vector<std::vector<std::string>> PlannedSheets() const;

    std::filesystem::path dir;
    MemoryStore store;
    FakePrinter printer;
    CQuenderlyDoc doc{&store, &printer};
    FakeMessageBox messages;
    CFileListModel list{doc};
    RecordingSurface dc;
    CPrintInfo info;
    CPrintJob job{doc, list, messages};
};
