// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/PrintFile.h"
#include "job/FileListModel.h"
#include "settings/QuenderlyDoc.h"

namespace {

// Checks how CFileListModel orders, selects and removes its rows. The fixture gives a document the
// extension table from DefaultTable() and builds the model on that document, so the model sees
// later changes to the table. Adding files puts the new rows in their sorted places at once, while
// a change of table or locale shows only after Sort(). Paths() turns the rows into a list, so that
// the tests can compare whole orders.
std::vector<ExtensionEntry> DefaultTable() {
    // The order of the rows is the sort rank of the extensions: "h" comes before "c", and "txt"
    // last.
    return {{"Default", 8}, {"h", 4},   {"c", 4},   {"cpp", 4},
            {"ads", 4},     {"adb", 4}, {"pas", 4}, {"txt", 8}};
}

class FileListModelTest : public testing::Test {
protected:
    // The model already exists when this body runs, so it has to read the table from the document
    // later, when it sorts.
    FileListModelTest() { doc.m_extensions = DefaultTable(); }

    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (int row = 0; row < model.GetRowCount(); ++row)
            out.push_back(model.GetFile(row)->GetPath());
        return out;
    }

    // Must stay above the model, which is built from it and has to be destroyed first.
    CQuenderlyDoc doc;
    CFileListModel model{doc};
};

} // namespace

TEST_F(FileListModelTest, SortsByBaseNameThenTableOrderThenExtension) {
    struct Case {
        std::vector<std::string> added;
        std::vector<std::string> listed;
    } cases[] = {
        {{"/w/b.c", "/w/a.c", "/w/a.h"}, {"/w/a.h", "/w/a.c", "/w/b.c"}},
        {{"/w/x.doc", "/w/x.txt"}, {"/w/x.txt", "/w/x.doc"}}, // listed before unlisted
        {{"/w/x.doc", "/w/x.bak"}, {"/w/x.bak", "/w/x.doc"}}, // unlisted by collation
        {{"/w/x.txt", "/w/x.c", "/w/x.h"}, {"/w/x.h", "/w/x.c", "/w/x.txt"}},
        // The table's Default row counts as a listed extension named "Default".
        {{"/w/x.h", "/w/x.Default"}, {"/w/x.Default", "/w/x.h"}},
        // The folder does not take part; base names do.
        {{"/z/a.c", "/a/b.c"}, {"/z/a.c", "/a/b.c"}},
    };
    for (const Case& c : cases) {
        // One model serves all cases, so the rows of the case before must go.
        model.Clear();
        for (const std::string& path : c.added)
            model.AddFile(path);
        EXPECT_EQ(Paths(), c.listed);
    }
}

TEST_F(FileListModelTest, TheSameFileTwiceGivesTwoRowsWithTheirOwnFiles) {
    model.AddFile("/w/a.c");
    model.AddFile("/w/a.c");
    ASSERT_EQ(model.GetRowCount(), 2);
    // Each row owns a separate file object, even for the same path.
    EXPECT_NE(model.GetFile(0), model.GetFile(1));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/w/a.c", "/w/a.c"}));
}

// The folder does not take part in sorting, so the two rows are equal and the newer one comes
// first.
TEST_F(FileListModelTest, ANewRowGoesInFrontOfAnEqualOne) {
    model.AddFile("/one/a.c");
    model.AddFile("/two/a.c");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/two/a.c", "/one/a.c"}));
}

TEST_F(FileListModelTest, EqualRowsKeepTheirOrderAcrossManySorts) {
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        const std::string path = "/d" + std::to_string(i) + "/same.c";
        model.AddFile(path);
        // All these rows are equal, so each new one goes to the front and the expected order is
        // newest first.
        expected.insert(expected.begin(), path);
        // Runs for 14 values of i and adds 28 rows, with "a" names before "same" and "z" names
        // after it. The equal rows are thus moved about in a list of 68, where a sort that is not
        // stable would be likely to show.
        if (i % 3 == 0) { // interleave rows that sort elsewhere
            model.AddFile("/x/a" + std::to_string(i) + ".c");
            model.AddFile("/x/z" + std::to_string(i) + ".c");
        }
    }
    std::vector<std::string> same;
    for (const std::string& path : Paths()) {
        if (path.ends_with("/same.c"))
            same.push_back(path);
    }
    EXPECT_EQ(same, expected);
}

TEST_F(FileListModelTest, SelectionStaysWithItsRowAndDrivesNextSelected) {
    // Sorted, these become a, c, e, so rows 0 and 2 below are a.txt and e.txt.
    for (const char* path : {"/w/c.txt", "/w/a.txt", "/w/e.txt"})
        model.AddFile(path);
    model.SetSelected(0, true); // a.txt
    model.SetSelected(2, true); // e.txt
    model.AddFile("/w/b.txt");  // moves e.txt to row 3
    EXPECT_EQ(model.GetSelectedCount(), 2);
    EXPECT_TRUE(model.IsSelected(0));
    EXPECT_TRUE(model.IsSelected(3));
    // The search starts after the given row, so -1 finds the first selected row, and -1 as a
    // result ends the walk.
    EXPECT_EQ(model.GetNextSelected(-1), 0);
    EXPECT_EQ(model.GetNextSelected(0), 3);
    EXPECT_EQ(model.GetNextSelected(3), -1);
    model.SetSelected(99, true); // out of range: ignored
    EXPECT_EQ(model.GetSelectedCount(), 2);
    // There are four rows, so 4 is the first index past the end.
    EXPECT_EQ(model.GetFile(4), nullptr);
    EXPECT_EQ(model.GetFile(-1), nullptr);
}

TEST_F(FileListModelTest, RemoveSelectedTakesExactlyTheSelectedRows) {
    for (const char* path : {"/w/a.txt", "/w/b.txt", "/w/c.txt", "/w/d.txt", "/w/e.txt"})
        model.AddFile(path);
    model.RemoveSelected(); // nothing selected: nothing happens
    EXPECT_EQ(model.GetRowCount(), 5);
    // Rows 2 and 3 are neighbours: a loop that removed row 2 and then stepped on would miss the
    // next one, which has moved into its place.
    for (int row : {0, 2, 3})
        model.SetSelected(row, true);
    model.RemoveSelected();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/w/b.txt", "/w/e.txt"}));
    EXPECT_EQ(model.GetSelectedCount(), 0);
}

TEST_F(FileListModelTest, SortingFollowsTheTableWhenItChanges) {
    model.AddFile("/w/a.c");
    model.AddFile("/w/a.h");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/w/a.h", "/w/a.c"}));
    // Rows 1 and 2 of DefaultTable() are "h" and "c", so this test depends on their positions.
    std::swap(doc.m_extensions[1], doc.m_extensions[2]);                // "c" above "h"
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/w/a.h", "/w/a.c"})); // not before Sort
    model.Sort();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/w/a.c", "/w/a.h"}));
}

// This one is about the locale: base names collate in the current one.
TEST_F(FileListModelTest, BaseNamesCollateInTheCurrentLocale) {
    // Passing null only asks for the name. It is copied because a later setlocale() call may
    // overwrite the returned string.
    const std::string saved = std::setlocale(LC_COLLATE, nullptr);
    // A failed call leaves the locale as it was, so skipping here needs no restoring.
    if (!std::setlocale(LC_COLLATE, "en_US.UTF-8"))
        GTEST_SKIP() << "en_US.UTF-8 is not installed";
    model.AddFile("/w/Beta.txt");
    model.AddFile("/w/alpha.txt");
    const std::vector<std::string> inEnglish = Paths();
    // The "C" locale compares bytes, which puts "B" (0x42) before "a" (0x61).
    std::setlocale(LC_COLLATE, "C");
    model.Sort();
    const std::vector<std::string> inC = Paths();
    // The locale belongs to the whole process, so leaving it changed would affect later tests.
    std::setlocale(LC_COLLATE, saved.c_str());
    EXPECT_EQ(inEnglish, (std::vector<std::string>{"/w/alpha.txt", "/w/Beta.txt"}));
    EXPECT_EQ(inC, (std::vector<std::string>{"/w/Beta.txt", "/w/alpha.txt"}));
}

// Adding many files at once lists them exactly as adding them one by one does, equal names
// included (a later one in front of an earlier one, and in front of rows listed before).
TEST_F(FileListModelTest, AddingFilesAtOnceListsThemAsAddingThemOneByOne) {
    // The name a.c occurs here and twice among the added files, so equal rows meet both within the
    // batch and with older rows. The a.c rows must end up as /w, /u, /v, newest first.
    const std::vector<std::string> before{"/w/m.c", "/v/a.c"};
    const std::vector<std::string> added{"/w/b.c", "/v/b.c",   "/w/a.txt", "/w/a.h",
                                         "/u/a.c", "/w/z.doc", "/u/b.c",   "/w/a.c"};
    // The second model gets its own document with the same table, so the two share nothing.
    CQuenderlyDoc otherDoc;
    otherDoc.m_extensions = DefaultTable();
    CFileListModel oneByOne{otherDoc};
    for (const std::string& path : before) {
        model.AddFile(path);
        oneByOne.AddFile(path);
    }
    for (const std::string& path : added)
        oneByOne.AddFile(path);
    model.AddFiles(added);

    std::vector<std::string> expected;
    // Spelled out because Paths() reads only the fixture's model.
    for (int row = 0; row < oneByOne.GetRowCount(); ++row)
        expected.push_back(oneByOne.GetFile(row)->GetPath());
    EXPECT_EQ(Paths(), expected);
}

// A file added under a shown name sorts and shows by that name; its path stays the copy's.
TEST_F(FileListModelTest, AShownNameSortsAndShowsInPlaceOfThePath) {
    // The second list runs parallel to the first, and an empty entry means that the file has no
    // shown name.
    model.AddFiles({"/tmp/copy/1/stdin", "/w/a.txt", "/w/z.txt"}, {"stdin", "", ""});
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/w/a.txt", "/tmp/copy/1/stdin", "/w/z.txt"}));
    EXPECT_EQ(model.GetFile(1)->GetFileName(), "stdin");
    // Under a shown name the folder is empty, so the copy's location does not appear.
    EXPECT_EQ(model.GetFile(1)->GetFolder(), "");
    EXPECT_EQ(model.GetFile(0)->GetFolder(), "/w");
}
