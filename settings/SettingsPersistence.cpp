// SPDX-License-Identifier: GPL-3.0-or-later
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "resources/StringTable.h"
#include "settings/QuenderlyDoc.h"
#include "settings/SettingsStore.h"

namespace {

constexpr const char* kMisc = "Misc settings";
constexpr const char* kFont = "Printer Font";
constexpr const char* kExtensions = "Extensions";
constexpr const char* kPlacement = "Window Placement";
constexpr const char* kCount = "Extension Count";

// Where a row of the table is read: with the rest, or first, since the orientation is
// handed to the printer as it is read.
enum class ReadAs { InOrder, UseDefaultOrientation, Orientation };

struct IntSetting {
    const char* section;
    const char* name;
    int CQuenderlyDoc::*field;
    int defaultValue;
    ReadAs readAs = ReadAs::InOrder;
};

// The integers of the record with their defaults, in the order they are saved.
constexpr IntSetting kInts[] = {
    {kMisc, "Print odd pages", &CQuenderlyDoc::m_printOddPages, 1},
    {kMisc, "Print even pages", &CQuenderlyDoc::m_printEvenPages, 1},
    {kMisc, "Reverse printing order", &CQuenderlyDoc::m_reverseOrder, 0},
    {kMisc, "Swap Margins", &CQuenderlyDoc::m_swapMargins, 0},
    {kMisc, "Columns", &CQuenderlyDoc::m_columns, 2},
    {kMisc, "Rows", &CQuenderlyDoc::m_rows, 1},
    {kMisc, "Page Break Option", &CQuenderlyDoc::m_pageBreakOption, 1},
    {kMisc, "Header Options", &CQuenderlyDoc::m_headerOptions, 0x103},
    {kMisc, "Footer Options", &CQuenderlyDoc::m_footerOptions, 0x0FC},
    {kMisc, "Line Wrap Option", &CQuenderlyDoc::m_lineWrapOption, 2},
    {kMisc, "Print wrap arrow", &CQuenderlyDoc::m_printWrapArrow, 1},
    {kMisc, "Only Fixed Pitch", &CQuenderlyDoc::m_onlyFixedPitch, 1},
    {kMisc, "Use default Orientation", &CQuenderlyDoc::m_useDefaultOrientation, 0,
     ReadAs::UseDefaultOrientation},
    {kMisc, "Orientation", &CQuenderlyDoc::m_orientation, ORIENT_LANDSCAPE, ReadAs::Orientation},
    {kMisc, "Only Default Tab", &CQuenderlyDoc::m_onlyDefaultTab, 0},
    {kMisc, "View warnings", &CQuenderlyDoc::m_viewWarnings, 1},
    {kMisc, "Print row numbers", &CQuenderlyDoc::m_printRowNumbers, 1},
    {kMisc, "Row numbers gray background", &CQuenderlyDoc::m_rowNumbersGray, 1},
    {kMisc, "Highlighting", &CQuenderlyDoc::m_highlighting, 0},
    {kMisc, "Numbers", &CQuenderlyDoc::m_numbers, NUMBERS_ROWS},
    {kMisc, "Form feed", &CQuenderlyDoc::m_formFeed, FORMFEED_SHOW},
    {kMisc, "Contents", &CQuenderlyDoc::m_contents, 0},
    {kFont, "PointHeight", &CQuenderlyDoc::m_pointHeight, 8},
    {kFont, "PointWidth", &CQuenderlyDoc::m_pointWidth, 0},
};

// The row read as `readAs`. It runs while compiling, so a missing row stops the build.
consteval const IntSetting& RowReadAs(ReadAs readAs) {
    for (const IntSetting& row : kInts) {
        if (row.readAs == readAs)
            return row;
    }
    throw "no row is read that way";
}

int Read(ISettingsStore& store, const IntSetting& row) {
    return store.GetProfileInt(row.section, row.name, row.defaultValue);
}

struct MarginValue {
    const char* name;
    double CQuenderlyDoc::*field;
    const char* defaultText;
};

constexpr MarginValue kMargins[] = {
    {"Top Margin", &CQuenderlyDoc::m_topMargin, "20.0"},
    {"Bottom Margin", &CQuenderlyDoc::m_bottomMargin, "15.0"},
    {"Left Margin", &CQuenderlyDoc::m_leftMargin, "15.0"},
    {"Right Margin", &CQuenderlyDoc::m_rightMargin, "15.0"},
};

struct FontWord {
    const char* name;
    std::int32_t LogFont::*field;
    int defaultValue;
};

struct FontByte {
    const char* name;
    std::uint8_t LogFont::*field;
    int defaultValue;
};

// The font fields in their stored order: the three words, then the eight bytes.
constexpr FontWord kFontWords[] = {
    {"Escapement", &LogFont::escapement, 0},
    {"Orientation", &LogFont::orientation, 0},
    {"Weight", &LogFont::weight, 400},
};
constexpr FontByte kFontBytes[] = {
    {"Italic", &LogFont::italic, 0},
    {"Underline", &LogFont::underline, 0},
    {"StrikeOut", &LogFont::strikeOut, 0},
    {"CharSet", &LogFont::charSet, 0},
    {"OutPrecision", &LogFont::outPrecision, 2},
    {"ClipPrecision", &LogFont::clipPrecision, 1},
    {"Quality", &LogFont::quality, 2},
    {"PitchAndFamily", &LogFont::pitchAndFamily, 1},
};

std::string RowValue(std::size_t row, const char* what) {
    char name[32];
    std::snprintf(name, sizeof name, "%zu.%s", row, what);
    return name;
}

// Whether a string value exists; two reads with different defaults tell an absent value
// from a stored one, whatever it holds.
bool HasString(ISettingsStore& store, const char* section, const std::string& entry) {
    return store.GetProfileString(section, entry, "") != "" ||
           store.GetProfileString(section, entry, "-") != "-";
}

// Stands in when the document has no store: everything is absent, nothing is kept.
class NoStore : public ISettingsStore {
public:
    int GetProfileInt(std::string_view, std::string_view, int def) override { return def; }
    std::string GetProfileString(std::string_view, std::string_view,
                                 std::string_view def) override {
        return std::string(def);
    }
    bool WriteProfileInt(std::string_view, std::string_view, int) override { return false; }
    bool WriteProfileString(std::string_view, std::string_view, std::string_view) override {
        return false;
    }
    bool DeleteSection(std::string_view) override { return false; }
    std::size_t ValueCount(std::string_view) const override { return 0; }
};

ISettingsStore& StoreOf(ISettingsStore* store) {
    static NoStore none;
    return store != nullptr ? *store : none;
}

} // namespace

bool CQuenderlyDoc::LoadSettings() {
    ISettingsStore& store = StoreOf(m_store);
    // One view of the store for the whole record.
    store.BeginBatch();
    LoadFrom(store);
    store.EndBatch();
    return true;
}

void CQuenderlyDoc::LoadFrom(ISettingsStore& store) {

    for (const MarginValue& m : kMargins)
        this->*m.field = ParseMargin(store.GetProfileString(kMisc, m.name, m.defaultText));

    const IntSetting& useDefault = RowReadAs(ReadAs::UseDefaultOrientation);
    const IntSetting& orientation = RowReadAs(ReadAs::Orientation);
    m_useDefaultOrientation = Read(store, useDefault);
    if (m_useDefaultOrientation != 0) {
        GetOrientation(&m_orientation);
    } else {
        m_orientation = Read(store, orientation);
        SetOrientation(m_orientation);
    }

    for (const IntSetting& row : kInts) {
        if (row.readAs == ReadAs::InOrder)
            this->*row.field = Read(store, row);
    }
    for (const FontWord& w : kFontWords)
        m_printerFont.*w.field = store.GetProfileInt(kFont, w.name, w.defaultValue);
    for (const FontByte& b : kFontBytes)
        m_printerFont.*b.field =
            static_cast<std::uint8_t>(store.GetProfileInt(kFont, b.name, b.defaultValue) & 0xFF);
    m_printerFont.SetFaceName(store.GetProfileString(kFont, "FaceName", "Courier New"));

    const int count = store.GetProfileInt(kExtensions, kCount, -1);
    m_extensions.clear();
    m_extensions.push_back(ExtensionEntry{LoadResString(IDS_DEFAULT_EXT), 8});
    if (count == -1) {
        for (const char* name : {"h", "c", "cpp", "ads", "adb", "pas"})
            m_extensions.push_back(ExtensionEntry{name, 4});
        m_extensions.push_back(ExtensionEntry{"txt", 8});
        return;
    }
    // A saved table of n rows holds 2n + 1 values, so a row whose number reaches the count
    // of values in the section can only be a default filler: the rows stop at the first
    // such row without a name. That keeps a count of 2000000000 from filling memory.
    const std::size_t values = store.ValueCount(kExtensions);
    for (std::size_t i = 1; count > 0 && i < static_cast<std::size_t>(count); ++i) {
        const std::string nameKey = RowValue(i, "Name");
        if (i >= values && !HasString(store, kExtensions, nameKey))
            break;
        // Files written before rows had a language leave it to be chosen.
        m_extensions.push_back(
            ExtensionEntry{store.GetProfileString(kExtensions, nameKey, "txt"),
                           store.GetProfileInt(kExtensions, RowValue(i, "Tabs"), 4),
                           store.GetProfileString(kExtensions, RowValue(i, "Language"), "")});
    }
}

bool CQuenderlyDoc::SaveSettings() {
    ISettingsStore& store = StoreOf(m_store);
    // One replacement of the stored record instead of a write per value.
    store.BeginBatch();
    // A store that works at once reports each write; one that batches, at its end.
    bool written = true;
    const auto kept = [&written](bool ok) { written = written && ok; };

    for (const MarginValue& m : kMargins)
        kept(store.WriteProfileString(kMisc, m.name, FormatMargin(this->*m.field)));
    for (const IntSetting& row : kInts) {
        if (row.readAs == ReadAs::Orientation)
            GetOrientation(&m_orientation);
        kept(store.WriteProfileInt(row.section, row.name, this->*row.field));
    }
    for (const FontWord& w : kFontWords)
        kept(store.WriteProfileInt(kFont, w.name, m_printerFont.*w.field));
    for (const FontByte& b : kFontBytes)
        kept(store.WriteProfileInt(kFont, b.name, m_printerFont.*b.field));
    kept(store.WriteProfileString(kFont, "FaceName", m_printerFont.FaceName()));

    // Deleted first so that rows of a longer, older table do not survive.
    kept(store.DeleteSection(kExtensions));
    const std::size_t rows = m_extensions.size() < INT_MAX ? m_extensions.size() : INT_MAX;
    kept(store.WriteProfileInt(kExtensions, kCount, static_cast<int>(rows)));
    for (std::size_t i = 0; i < rows; ++i) {
        kept(store.WriteProfileString(kExtensions, RowValue(i, "Name"), m_extensions[i].m_name));
        kept(store.WriteProfileInt(kExtensions, RowValue(i, "Tabs"), m_extensions[i].m_tabSpacing));
        // Only a chosen language is written: a file of automatic rows stays as it was.
        if (!m_extensions[i].m_language.empty())
            kept(store.WriteProfileString(kExtensions, RowValue(i, "Language"),
                                          m_extensions[i].m_language));
    }
    // The batch reaches the store all at once, so its end says whether anything was kept.
    // Without a store there is nothing to keep, which is no failure.
    return store.EndBatch() && (written || m_store == nullptr);
}

bool CQuenderlyDoc::RemoveSettings() {
    ISettingsStore& store = StoreOf(m_store);
    store.BeginBatch();
    bool deleted = true;
    for (const char* section : {kMisc, kFont, kExtensions, kPlacement})
        deleted = store.DeleteSection(section) && deleted;
    return store.EndBatch() && (deleted || m_store == nullptr);
}
