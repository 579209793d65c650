// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

// Exercises how CQuenderlyDoc loads, saves and removes its settings, with an in-memory store and a
// fake printer in place of the real ones. A typical test loads first, changes fields, saves, and
// then looks at the store's values and its logs of writes and deletes, or loads a second document
// from the same store. Orientation is the one setting that also passes through the printer, in
// both directions. This printer for rows makes failed comparisons readable; it stands outside the
// unnamed namespace so that gtest finds it by argument-dependent lookup.
void PrintTo(const ExtensionEntry& e, std::ostream* os) {
    *os << "{\"" << e.m_name << "\", " << e.m_tabSpacing << ", \"" << e.m_language << "\"}";
}

namespace {

// The document holds pointers to the store and the printer, so both are declared before it: they
// are built first and destroyed last.
struct Fixture : testing::Test {
    MemoryStore store;
    FakePrinter printer;
    CQuenderlyDoc doc{&store, &printer};
};

using PersistenceTest = Fixture;

// The table a load must give when no extension count is stored. The language is left out of each
// row and so stays empty, which means automatic.
std::vector<ExtensionEntry> BuiltInRows() {
    return {{"Default", 8}, {"h", 4},   {"c", 4},   {"cpp", 4},
            {"ads", 4},     {"adb", 4}, {"pas", 4}, {"txt", 8}};
}

// Gives the fields values that differ from their defaults, so a test that finds defaults
// afterwards knows the load has set them and not merely left them alone. A default that ever
// becomes 9 would need another value here. The orientation is not touched.
void ScrambleRecord(CQuenderlyDoc& d) {
    d.m_topMargin = d.m_bottomMargin = d.m_leftMargin = d.m_rightMargin = -1;
    d.m_useDefaultOrientation = d.m_printOddPages = d.m_printEvenPages = d.m_reverseOrder = 9;
    d.m_swapMargins = d.m_columns = d.m_rows = d.m_pageBreakOption = d.m_headerOptions = 9;
    d.m_footerOptions = d.m_lineWrapOption = d.m_printWrapArrow = d.m_onlyFixedPitch = 9;
    d.m_onlyDefaultTab = d.m_viewWarnings = d.m_printRowNumbers = d.m_rowNumbersGray = 9;
    d.m_pointHeight = d.m_pointWidth = 9;
    d.m_printerFont.escapement = d.m_printerFont.orientation = d.m_printerFont.weight = 9;
    d.m_printerFont.italic = d.m_printerFont.underline = d.m_printerFont.strikeOut = 9;
    d.m_printerFont.charSet = d.m_printerFont.outPrecision = d.m_printerFont.clipPrecision = 9;
    d.m_printerFont.quality = d.m_printerFont.pitchAndFamily = 9;
    d.m_printerFont.SetFaceName("Scrambled");
    d.m_extensions = {{"x", 1}};
}

} // namespace

TEST_F(PersistenceTest, EmptyStoreGivesTheDefaults) {
    ScrambleRecord(doc);
    // Both flags are raised so that the load's different treatment shows: this one survives, while
    // the metrics flag must be cleared, since a loaded font makes old measurements stale.
    doc.m_extensionsChanged = 1;
    doc.SetMetricsValid(1);
    EXPECT_TRUE(doc.LoadSettings());

    EXPECT_EQ(doc.m_topMargin, 20.0);
    EXPECT_EQ(doc.m_bottomMargin, 15.0);
    EXPECT_EQ(doc.m_leftMargin, 15.0);
    EXPECT_EQ(doc.m_rightMargin, 15.0);
    EXPECT_EQ(doc.m_useDefaultOrientation, 0);
    // Without a stored value the orientation is landscape, and the load also hands it on to the
    // printer.
    EXPECT_EQ(doc.m_orientation, ORIENT_LANDSCAPE);
    EXPECT_TRUE(printer.landscape);
    const int misc[] = {
        doc.m_printOddPages,  doc.m_printEvenPages, doc.m_reverseOrder,    doc.m_swapMargins,
        doc.m_columns,        doc.m_rows,           doc.m_pageBreakOption, doc.m_headerOptions,
        doc.m_footerOptions,  doc.m_lineWrapOption, doc.m_printWrapArrow,  doc.m_onlyFixedPitch,
        doc.m_onlyDefaultTab, doc.m_viewWarnings,   doc.m_printRowNumbers, doc.m_rowNumbersGray};
    // Matched by position with the array above: columns 2, rows 1, header options 0x103, footer
    // options 0x0FC, line wrap 2. A field added to one list needs its value at the same place in
    // the other.
    const int expected[] = {1, 1, 0, 0, 2, 1, 1, 0x103, 0x0FC, 2, 1, 1, 0, 1, 1, 1};
    EXPECT_THAT(misc, testing::ElementsAreArray(expected));
    EXPECT_EQ(doc.m_pointHeight, 8);
    EXPECT_EQ(doc.m_pointWidth, 0);
    const LogFont& f = doc.m_printerFont;
    EXPECT_EQ(f.escapement, 0);
    EXPECT_EQ(f.orientation, 0);
    EXPECT_EQ(f.weight, 400);
    EXPECT_EQ((std::vector<int>{f.italic, f.underline, f.strikeOut, f.charSet, f.outPrecision,
                                f.clipPrecision, f.quality, f.pitchAndFamily}),
              (std::vector<int>{0, 0, 0, 0, 2, 1, 2, 1}));
    EXPECT_EQ(f.FaceName(), "Courier New");
    EXPECT_EQ(doc.m_extensions, BuiltInRows());

    EXPECT_EQ(doc.m_extensionsChanged, 1); // loading leaves it alone
    EXPECT_FALSE(doc.IsMetricsValid());
    // Defaults stay in memory; a load must not put them into the store.
    EXPECT_TRUE(store.writes.empty());
}

// The log of writes holds section and entry joined by a slash, so a renamed, missing, extra or
// moved entry fails the comparison. Two rows are enough to show the numbering from 0. They have no
// language, so no Language entry is expected.
TEST_F(PersistenceTest, SaveWritesEveryValueInItsOrder) {
    doc.LoadSettings();
    doc.m_extensions = {{"Default", 8}, {"c", 4}};
    doc.SaveSettings();
    const std::vector<std::string> expected = {
        "Misc settings/Top Margin",
        "Misc settings/Bottom Margin",
        "Misc settings/Left Margin",
        "Misc settings/Right Margin",
        "Misc settings/Print odd pages",
        "Misc settings/Print even pages",
        "Misc settings/Reverse printing order",
        "Misc settings/Swap Margins",
        "Misc settings/Columns",
        "Misc settings/Rows",
        "Misc settings/Page Break Option",
        "Misc settings/Header Options",
        "Misc settings/Footer Options",
        "Misc settings/Line Wrap Option",
        "Misc settings/Print wrap arrow",
        "Misc settings/Only Fixed Pitch",
        "Misc settings/Use default Orientation",
        "Misc settings/Orientation",
        "Misc settings/Only Default Tab",
        "Misc settings/View warnings",
        "Misc settings/Print row numbers",
        "Misc settings/Row numbers gray background",
        "Misc settings/Highlighting",
        "Misc settings/Numbers",
        "Misc settings/Form feed",
        "Misc settings/Contents",
        "Printer Font/PointHeight",
        "Printer Font/PointWidth",
        "Printer Font/Escapement",
        "Printer Font/Orientation",
        "Printer Font/Weight",
        "Printer Font/Italic",
        "Printer Font/Underline",
        "Printer Font/StrikeOut",
        "Printer Font/CharSet",
        "Printer Font/OutPrecision",
        "Printer Font/ClipPrecision",
        "Printer Font/Quality",
        "Printer Font/PitchAndFamily",
        "Printer Font/FaceName",
        "Extensions/Extension Count",
        "Extensions/0.Name",
        "Extensions/0.Tabs",
        "Extensions/1.Name",
        "Extensions/1.Tabs",
    };
    EXPECT_EQ(store.writes, expected);
    // The old rows go with their whole section. That has to happen before the new rows are
    // written, or the delete would take those as well.
    EXPECT_EQ(store.deletes, std::vector<std::string>{"Extensions"});
    // Margins are stored as text with their unit, not as numbers.
    EXPECT_EQ(store.Get("Misc settings", "Top Margin"), MemoryStore::Value{"20mm"});
}

// The values differ from the defaults, so a field that is not saved or not read shows up. The
// zeros matter too: a right margin of 0 and 0 columns must come back as they are and not be taken
// for missing values, which would give 15 and 2.
TEST_F(PersistenceTest, SaveThenLoadRestoresTheRecord) {
    doc.LoadSettings();
    doc.m_topMargin = 12.25;
    doc.m_bottomMargin = 12.3456789;
    doc.m_leftMargin = 0.3;
    doc.m_rightMargin = 0;
    doc.m_rows = 3;
    doc.m_columns = 0; // stored unchecked
    doc.m_headerOptions = 0x7FF;
    doc.m_rowNumbersGray = 0;
    doc.m_pointHeight = 11;
    doc.m_printerFont.weight = 700;
    doc.m_printerFont.italic = 1;
    doc.m_printerFont.charSet = 238;
    doc.m_printerFont.SetFaceName("DejaVu Sans Mono");
    doc.m_extensions = {{"Default", 3}, {"md", 2}, {"rs", 4}};
    // Saving asks the printer for the orientation, so it is set there and not in the document's
    // field.
    printer.landscape = false;
    doc.SaveSettings();
    EXPECT_EQ(doc.m_orientation, ORIENT_PORTRAIT); // taken from the printer when saving
    EXPECT_EQ(store.Get("Extensions", "0.Tabs"), MemoryStore::Value{3});

    CQuenderlyDoc loaded(&store, &printer);
    // Turned the other way after the save, so that only the load can bring portrait back.
    printer.landscape = true;
    loaded.LoadSettings();
    EXPECT_FALSE(printer.landscape); // the saved orientation applied
    EXPECT_EQ(loaded.m_topMargin, 12.25);
    // Saved as "12.3457mm", so the digits beyond the sixth are gone after one round trip.
    EXPECT_EQ(loaded.m_bottomMargin, 12.3457);
    EXPECT_EQ(loaded.m_leftMargin, 0.3);
    EXPECT_EQ(loaded.m_rightMargin, 0.0);
    EXPECT_EQ(loaded.m_rows, 3);
    EXPECT_EQ(loaded.m_columns, 0);
    EXPECT_EQ(loaded.m_headerOptions, 0x7FF);
    EXPECT_EQ(loaded.m_rowNumbersGray, 0);
    EXPECT_EQ(loaded.m_pointHeight, 11);
    EXPECT_EQ(loaded.m_printerFont.weight, 700);
    EXPECT_EQ(loaded.m_printerFont.italic, 1);
    EXPECT_EQ(loaded.m_printerFont.charSet, 238);
    EXPECT_EQ(loaded.m_printerFont.FaceName(), "DejaVu Sans Mono");
    // Row 0 is rebuilt, not read: the Default entry's spacing returns to 8.
    EXPECT_EQ(loaded.m_extensions,
              (std::vector<ExtensionEntry>{{"Default", 8}, {"md", 2}, {"rs", 4}}));
}

// Rows are numbered entries, so a shorter table does not overwrite the higher numbers. Without the
// delete before writing, rows 1 to 7 of the first save would remain in the store.
TEST_F(PersistenceTest, SavingAShorterTableDropsTheOldRows) {
    doc.LoadSettings();
    doc.SaveSettings(); // eight rows
    ASSERT_TRUE(store.Get("Extensions", "7.Name").has_value());
    doc.m_extensions.resize(1);
    doc.SaveSettings();
    // What is left is the count, 0.Name and 0.Tabs.
    EXPECT_EQ(store.ValueCount("Extensions"), 3u);
    EXPECT_EQ(store.Get("Extensions", "Extension Count"), MemoryStore::Value{1});
    EXPECT_FALSE(store.Get("Extensions", "7.Name").has_value());

    doc.LoadSettings();
    EXPECT_EQ(doc.m_extensions, (std::vector<ExtensionEntry>{{"Default", 8}}));
}

// Row 0 is Default with 8 whatever the store says, so "Zero" and its spacing of 1 must not appear.
// Counts of 1 or less leave just that row. A missing name reads as txt and a missing spacing as 4:
// with a count of 3, row 2 becomes txt with its stored 6; with a count of 4, row 3 becomes txt
// with 4.
TEST_F(PersistenceTest, ExtensionCountRules) {
    struct Case {
        const char* what;
        int count;
        std::vector<ExtensionEntry> expected;
    } cases[] = {
        {"absent", -1, BuiltInRows()},
        {"one", 1, {{"Default", 8}}},
        {"zero", 0, {{"Default", 8}}},
        {"negative", -2, {{"Default", 8}}},
        {"most negative", INT_MIN, {{"Default", 8}}},
        {"three, 2.Name missing", 3, {{"Default", 8}, {"a", 5}, {"txt", 6}}},
        {"four, row 3 absent but within the values held",
         4,
         {{"Default", 8}, {"a", 5}, {"txt", 6}, {"txt", 4}}},
    };
    for (const Case& c : cases) {
        MemoryStore s;
        // Here -1 marks the case without a stored count, which is why the negative case uses -2.
        // The rows written below are then ignored in favour of the built-in table.
        if (c.count != -1)
            s.WriteProfileInt("Extensions", "Extension Count", c.count);
        s.WriteProfileString("Extensions", "0.Name", "Zero");
        s.WriteProfileInt("Extensions", "0.Tabs", 1);
        s.WriteProfileString("Extensions", "1.Name", "a");
        s.WriteProfileInt("Extensions", "1.Tabs", 5);
        // Row 2 deliberately gets a spacing but no name.
        s.WriteProfileInt("Extensions", "2.Tabs", 6);
        CQuenderlyDoc d(&s, &printer);
        d.LoadSettings();
        EXPECT_EQ(d.m_extensions, c.expected) << c.what;
    }
}

// A huge count must not produce two billion rows. Reading ends at a row that has no name and whose
// number has reached the number of values in the section. Both conditions count: the unnamed row 3
// in the test above is kept because six values are held there.
TEST_F(PersistenceTest, EnormousExtensionCountStopsWhereTheStoredRowsEnd) {
    store.WriteProfileInt("Extensions", "Extension Count", 2000000000);
    store.WriteProfileString("Extensions", "1.Name", "a");
    store.WriteProfileString("Extensions", "2.Name", "b");
    store.WriteProfileString("Extensions", "3.Name", "c");
    store.WriteProfileString("Extensions", "4.Name", "d");
    store.WriteProfileString("Extensions", "5.Name", ""); // present, though empty
    doc.LoadSettings();
    // Six values: rows 1 to 5 are read, row 6 has no name and lies beyond them.
    EXPECT_EQ(doc.m_extensions,
              (std::vector<ExtensionEntry>{
                  {"Default", 8}, {"a", 4}, {"b", 4}, {"c", 4}, {"d", 4}, {"", 4}}));

    // The count is the only value here, so the unnamed row 1 already reaches the limit.
    MemoryStore bare;
    bare.WriteProfileInt("Extensions", "Extension Count", 2000000000);
    CQuenderlyDoc d(&bare, &printer);
    d.LoadSettings();
    EXPECT_EQ(d.m_extensions, (std::vector<ExtensionEntry>{{"Default", 8}}));
}

// A margin that is present but has no leading number reads as 0, not as the default of 15, which
// is kept for a missing entry. The integer 33 must read like the text "33".
TEST_F(PersistenceTest, MarginsInTheStoreFollowTheTextRule) {
    struct Case {
        MemoryStore::Value stored;
        double mm;
    } cases[] = {
        {std::string("letters"), 0.0},   {std::string("  7.5 mm"), 7.5},
        {std::string("12,5mm"), 12.0},   {std::string("nan"), 0.0},
        {std::string("1e300mm"), 1e300}, {33, 33.0}, // an integer where text belongs
    };
    for (const Case& c : cases) {
        MemoryStore s;
        // Each alternative is written with its own method, so that the store holds the type the
        // case asks for.
        if (const auto* text = std::get_if<std::string>(&c.stored))
            s.WriteProfileString("Misc settings", "Left Margin", *text);
        else
            s.WriteProfileInt("Misc settings", "Left Margin", std::get<int>(c.stored));
        CQuenderlyDoc d(&s, &printer);
        d.LoadSettings();
        EXPECT_EQ(d.m_leftMargin, c.mm);
    }
}

// Byte-sized fields keep the low eight bits: 257 is 0x101 and gives 1, -1 gives 255, and 0x1234
// gives 0x34. The weight is a full integer and passes unchanged. A face name holds at most 31
// bytes, so 40 letters become 31.
TEST_F(PersistenceTest, FontBytesKeepTheirLowBitsAndTheFaceNameIsCut) {
    store.WriteProfileInt("Printer Font", "Italic", 257);
    store.WriteProfileInt("Printer Font", "CharSet", -1);
    store.WriteProfileInt("Printer Font", "Quality", 0x1234);
    store.WriteProfileInt("Printer Font", "Weight", 5000); // kept; clamped where used
    store.WriteProfileString("Printer Font", "FaceName", std::string(40, 'F'));
    doc.LoadSettings();
    EXPECT_EQ(doc.m_printerFont.italic, 1);
    EXPECT_EQ(doc.m_printerFont.charSet, 255);
    EXPECT_EQ(doc.m_printerFont.quality, 0x34);
    EXPECT_EQ(doc.m_printerFont.weight, 5000);
    EXPECT_EQ(doc.m_printerFont.FaceName(), std::string(31, 'F'));

    // 30 ASCII letters and a two-byte character: the character is dropped whole.
    store.WriteProfileString("Printer Font", "FaceName", std::string(30, 'a') + "\xC3\xA9xyz");
    doc.LoadSettings();
    EXPECT_EQ(doc.m_printerFont.FaceName(), std::string(30, 'a'));
    store.WriteProfileString("Printer Font", "FaceName", std::string(10000, 'Z'));
    doc.LoadSettings();
    EXPECT_EQ(doc.m_printerFont.FaceName().size(), 31u);
}

// With the default orientation in use, the stored landscape value must lose to the portrait the
// printer reports, and the printer must not be changed.
TEST_F(PersistenceTest, UseDefaultOrientationTakesThePrinters) {
    store.WriteProfileInt("Misc settings", "Use default Orientation", 1);
    store.WriteProfileInt("Misc settings", "Orientation", 1);
    printer.landscape = false;
    doc.LoadSettings();
    EXPECT_EQ(doc.m_orientation, ORIENT_PORTRAIT);
    EXPECT_FALSE(printer.landscape);

    printer.available = false;
    // Neither the store nor the printer holds 5, so finding it afterwards shows that the load did
    // not assign the field.
    doc.m_orientation = 5;
    doc.LoadSettings();
    EXPECT_EQ(doc.m_orientation, 5); // nothing to read: the field keeps its value
}

// Only 1 means landscape to the printer. A 2 sets portrait, yet the document keeps the 2 instead
// of turning it into 0.
TEST_F(PersistenceTest, StoredOrientationIsAppliedAndKeptAsStored) {
    struct Case {
        int stored;
        bool landscape;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        store.WriteProfileInt("Misc settings", "Orientation", c.stored);
        // Starts opposite to the expected result, so a load that leaves the printer alone fails.
        printer.landscape = !c.landscape;
        doc.LoadSettings();
        EXPECT_EQ(doc.m_orientation, c.stored);
        EXPECT_EQ(printer.landscape, c.landscape) << c.stored;
    }
    // The loop left 2 in the field, so the 0 below can only come from the store: the stored value
    // is read even when there is no printer to apply it to.
    printer.available = false;
    store.WriteProfileInt("Misc settings", "Orientation", 0);
    doc.LoadSettings();
    EXPECT_EQ(doc.m_orientation, 0);
}

// With no printer to ask, the save falls back on the document's own field, and portrait is stored
// as 0.
TEST_F(PersistenceTest, SaveWithoutPrinterKeepsTheOrientationField) {
    printer.available = false;
    doc.m_orientation = ORIENT_PORTRAIT;
    doc.SaveSettings();
    EXPECT_EQ(store.Get("Misc settings", "Orientation"), MemoryStore::Value{0});
}

TEST_F(PersistenceTest, RemoveDeletesTheFourSectionsAndLeavesTheRecord) {
    doc.LoadSettings();
    doc.SaveSettings();
    // Saving the document does not write this section, so the test adds it to see it removed. The
    // delete names it with a capital P; the store has to match section names without regard to
    // case for the check below to pass.
    store.WriteProfileInt("Window placement", "flags", 0);
    doc.m_rows = 4;
    EXPECT_TRUE(doc.RemoveSettings());
    // The first Extensions comes from the save, which clears the old rows; the other four come
    // from the removal.
    EXPECT_EQ(store.deletes,
              (std::vector<std::string>{"Extensions", "Misc settings", "Printer Font", "Extensions",
                                        "Window Placement"}));
    for (const char* s : {"Misc settings", "Printer Font", "Extensions", "Window placement"})
        EXPECT_FALSE(store.HasSection(s)) << s;
    EXPECT_EQ(doc.m_rows, 4);
}

// A store that works at once and refuses its writes fails the save and the delete, as a
// batch that does not reach the store does; a document without a store loses nothing.
TEST_F(PersistenceTest, FailingStoreIsToldAndMissingStoreIsNoError) {
    // Refused writes and a failed batch are set one at a time, because either alone must make both
    // calls return false. Loading under refused writes still works, as it only reads.
    store.failWrites = true;
    doc.LoadSettings();
    EXPECT_FALSE(doc.SaveSettings());
    EXPECT_FALSE(doc.RemoveSettings());
    store.failWrites = false;
    store.failBatches = true;
    EXPECT_FALSE(doc.SaveSettings());
    EXPECT_FALSE(doc.RemoveSettings());
    store.failBatches = false;
    // An earlier failure leaves nothing behind: once the store works again, both calls succeed.
    EXPECT_TRUE(doc.SaveSettings());
    EXPECT_TRUE(doc.RemoveSettings());

    // Without a store or a printer, loading still has to replace the scrambled values with the
    // defaults, and every call reports success.
    CQuenderlyDoc alone;
    ScrambleRecord(alone);
    EXPECT_TRUE(alone.LoadSettings());
    EXPECT_EQ(alone.m_topMargin, 20.0);
    EXPECT_EQ(alone.m_extensions, BuiltInRows());
    EXPECT_TRUE(alone.SaveSettings());
    EXPECT_TRUE(alone.RemoveSettings());
}

// A row's language goes into the file beside its name and tabs, only where one is chosen,
// and comes back; a file from before rows had languages reads as automatic everywhere.
TEST_F(PersistenceTest, ExtensionLanguagesRoundTripAndOldFilesReadAsAutomatic) {
    doc.LoadSettings();
    doc.m_extensions = {{"Default", 8}, {"h", 4, "C++"}, {"txt", 8}, {"build", 2, "Python"}};
    store.writes.clear();
    doc.SaveSettings();
    EXPECT_EQ(store.Get("Extensions", "1.Language"), MemoryStore::Value{"C++"});
    EXPECT_EQ(store.Get("Extensions", "3.Language"), MemoryStore::Value{"Python"});
    // The two lookups above show that the chosen languages are stored; this loop shows that rows 0
    // and 2, which have none, do not get an empty Language entry.
    for (const std::string& key : store.writes)
        EXPECT_TRUE(key.find("Language") == std::string::npos || key == "Extensions/1.Language" ||
                    key == "Extensions/3.Language")
            << key;
    CQuenderlyDoc loaded(&store, &printer);
    loaded.LoadSettings();
    EXPECT_EQ(loaded.m_extensions, doc.m_extensions);
    EXPECT_EQ(loaded.FindLanguage("h"), "C++");
    // A row without a language and an extension without a row both give an empty string, so
    // callers cannot tell the two apart.
    EXPECT_EQ(loaded.FindLanguage("txt"), "");
    EXPECT_EQ(loaded.FindLanguage("rs"), "");

    // Set back to automatic, the row's language leaves the file.
    loaded.m_extensions[1].m_language.clear();
    // An empty language is not written, so the old entry disappears only because the save deletes
    // the section first.
    loaded.SaveSettings();
    EXPECT_FALSE(store.Get("Extensions", "1.Language").has_value());

    // Rows with names and tabs but no Language entries; the expected rows below leave the language
    // empty.
    MemoryStore old;
    old.WriteProfileInt("Extensions", "Extension Count", 3);
    old.WriteProfileString("Extensions", "0.Name", "Default");
    old.WriteProfileInt("Extensions", "0.Tabs", 8);
    old.WriteProfileString("Extensions", "1.Name", "c");
    old.WriteProfileInt("Extensions", "1.Tabs", 4);
    old.WriteProfileString("Extensions", "2.Name", "py");
    old.WriteProfileInt("Extensions", "2.Tabs", 4);
    CQuenderlyDoc fromOld(&old, &printer);
    fromOld.LoadSettings();
    EXPECT_EQ(fromOld.m_extensions,
              (std::vector<ExtensionEntry>{{"Default", 8}, {"c", 4}, {"py", 4}}));
}
