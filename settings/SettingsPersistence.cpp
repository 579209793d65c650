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

struct IntValue {
    const char* name;
    int CQuenderlyDoc::*field;
};

// "Misc settings" integers loaded after the orientation, in the order they are read.
constexpr IntValue kMiscLoaded[] = {
    {"Print odd pages", &CQuenderlyDoc::m_printOddPages},
    {"Print even pages", &CQuenderlyDoc::m_printEvenPages},
    {"Reverse printing order", &CQuenderlyDoc::m_reverseOrder},
    {"Swap Margins", &CQuenderlyDoc::m_swapMargins},
    {"Columns", &CQuenderlyDoc::m_columns},
    {"Rows", &CQuenderlyDoc::m_rows},
    {"Page Break Option", &CQuenderlyDoc::m_pageBreakOption},
    {"Header Options", &CQuenderlyDoc::m_headerOptions},
    {"Footer Options", &CQuenderlyDoc::m_footerOptions},
    {"Line Wrap Option", &CQuenderlyDoc::m_lineWrapOption},
    {"Print wrap arrow", &CQuenderlyDoc::m_printWrapArrow},
    {"Only Fixed Pitch", &CQuenderlyDoc::m_onlyFixedPitch},
    {"Only Default Tab", &CQuenderlyDoc::m_onlyDefaultTab},
    {"View warnings", &CQuenderlyDoc::m_viewWarnings},
    {"Print row numbers", &CQuenderlyDoc::m_printRowNumbers},
    {"Row numbers gray background", &CQuenderlyDoc::m_rowNumbersGray},
};

// Defaults of the values above, in the same order.
constexpr int kMiscDefaults[] = {1, 1, 0, 0, 2, 1, 1, 0x103, 0x0FC, 2, 1, 1, 0, 1, 1, 1};
static_assert(std::size(kMiscDefaults) == std::size(kMiscLoaded));

// Saving writes the same values in two runs around "Orientation".
constexpr IntValue kMiscSavedBefore[] = {
    {"Print odd pages", &CQuenderlyDoc::m_printOddPages},
    {"Print even pages", &CQuenderlyDoc::m_printEvenPages},
    {"Reverse printing order", &CQuenderlyDoc::m_reverseOrder},
    {"Swap Margins", &CQuenderlyDoc::m_swapMargins},
    {"Columns", &CQuenderlyDoc::m_columns},
    {"Rows", &CQuenderlyDoc::m_rows},
    {"Page Break Option", &CQuenderlyDoc::m_pageBreakOption},
    {"Header Options", &CQuenderlyDoc::m_headerOptions},
    {"Footer Options", &CQuenderlyDoc::m_footerOptions},
    {"Line Wrap Option", &CQuenderlyDoc::m_lineWrapOption},
    {"Print wrap arrow", &CQuenderlyDoc::m_printWrapArrow},
    {"Only Fixed Pitch", &CQuenderlyDoc::m_onlyFixedPitch},
    {"Use default Orientation", &CQuenderlyDoc::m_useDefaultOrientation},
};
constexpr IntValue kMiscSavedAfter[] = {
    {"Only Default Tab", &CQuenderlyDoc::m_onlyDefaultTab},
    {"View warnings", &CQuenderlyDoc::m_viewWarnings},
    {"Print row numbers", &CQuenderlyDoc::m_printRowNumbers},
    {"Row numbers gray background", &CQuenderlyDoc::m_rowNumbersGray},
};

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

    m_useDefaultOrientation = store.GetProfileInt(kMisc, "Use default Orientation", 0);
    if (m_useDefaultOrientation != 0) {
        GetOrientation(&m_orientation);
    } else {
        m_orientation = store.GetProfileInt(kMisc, "Orientation", ORIENT_LANDSCAPE);
        SetOrientation(m_orientation);
    }

    for (std::size_t i = 0; i < std::size(kMiscLoaded); ++i)
        this->*kMiscLoaded[i].field =
            store.GetProfileInt(kMisc, kMiscLoaded[i].name, kMiscDefaults[i]);

    m_pointHeight = store.GetProfileInt(kFont, "PointHeight", 8);
    m_pointWidth = store.GetProfileInt(kFont, "PointWidth", 0);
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
        m_extensions.push_back(
            ExtensionEntry{store.GetProfileString(kExtensions, nameKey, "txt"),
                           store.GetProfileInt(kExtensions, RowValue(i, "Tabs"), 4)});
    }
}

bool CQuenderlyDoc::SaveSettings() {
    ISettingsStore& store = StoreOf(m_store);
    // One replacement of the stored record instead of a write per value.
    store.BeginBatch();

    for (const MarginValue& m : kMargins)
        store.WriteProfileString(kMisc, m.name, FormatMargin(this->*m.field));
    for (const IntValue& v : kMiscSavedBefore)
        store.WriteProfileInt(kMisc, v.name, this->*v.field);
    GetOrientation(&m_orientation);
    store.WriteProfileInt(kMisc, "Orientation", m_orientation);
    for (const IntValue& v : kMiscSavedAfter)
        store.WriteProfileInt(kMisc, v.name, this->*v.field);

    store.WriteProfileInt(kFont, "PointHeight", m_pointHeight);
    store.WriteProfileInt(kFont, "PointWidth", m_pointWidth);
    for (const FontWord& w : kFontWords)
        store.WriteProfileInt(kFont, w.name, m_printerFont.*w.field);
    for (const FontByte& b : kFontBytes)
        store.WriteProfileInt(kFont, b.name, m_printerFont.*b.field);
    store.WriteProfileString(kFont, "FaceName", m_printerFont.FaceName());

    // Deleted first so that rows of a longer, older table do not survive.
    store.DeleteSection(kExtensions);
    const std::size_t rows = m_extensions.size() < INT_MAX ? m_extensions.size() : INT_MAX;
    store.WriteProfileInt(kExtensions, kCount, static_cast<int>(rows));
    for (std::size_t i = 0; i < rows; ++i) {
        store.WriteProfileString(kExtensions, RowValue(i, "Name"), m_extensions[i].m_name);
        store.WriteProfileInt(kExtensions, RowValue(i, "Tabs"), m_extensions[i].m_tabSpacing);
    }
    store.EndBatch();
    return true;
}

bool CQuenderlyDoc::RemoveSettings() {
    ISettingsStore& store = StoreOf(m_store);
    store.BeginBatch();
    for (const char* section : {kMisc, kFont, kExtensions, kPlacement})
        store.DeleteSection(section);
    store.EndBatch();
    return true;
}
