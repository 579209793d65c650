// SPDX-License-Identifier: GPL-3.0-or-later
// Settings loading: arbitrary text as the INI settings file, read through the store into
// the settings record. What was loaded is then saved and loaded again, through
// memory and through a real file, and must come back the same.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzInput.h"
#include "settings/IniStore.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// NaN compares unequal to itself, so without the second test a NaN margin would fail the round
// trip even when it was kept.
bool SameMargin(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Compares member by member, so a new setting has to be added here before the round trip checks
// it. The printer font's height and width are not among the members compared.
bool SameRecord(const CQuenderlyDoc& a, const CQuenderlyDoc& b) {
    if (!SameMargin(a.m_topMargin, b.m_topMargin) ||
        !SameMargin(a.m_bottomMargin, b.m_bottomMargin) ||
        !SameMargin(a.m_leftMargin, b.m_leftMargin) ||
        !SameMargin(a.m_rightMargin, b.m_rightMargin))
        return false;
    const int CQuenderlyDoc::*ints[] = {
        &CQuenderlyDoc::m_lineWrapOption,  &CQuenderlyDoc::m_printWrapArrow,
        &CQuenderlyDoc::m_headerOptions,   &CQuenderlyDoc::m_footerOptions,
        &CQuenderlyDoc::m_swapMargins,     &CQuenderlyDoc::m_rows,
        &CQuenderlyDoc::m_columns,         &CQuenderlyDoc::m_pageBreakOption,
        &CQuenderlyDoc::m_pointHeight,     &CQuenderlyDoc::m_pointWidth,
        &CQuenderlyDoc::m_onlyFixedPitch,  &CQuenderlyDoc::m_useDefaultOrientation,
        &CQuenderlyDoc::m_orientation,     &CQuenderlyDoc::m_printOddPages,
        &CQuenderlyDoc::m_printEvenPages,  &CQuenderlyDoc::m_reverseOrder,
        &CQuenderlyDoc::m_onlyDefaultTab,  &CQuenderlyDoc::m_viewWarnings,
        &CQuenderlyDoc::m_printRowNumbers, &CQuenderlyDoc::m_rowNumbersGray,
        &CQuenderlyDoc::m_highlighting,
    };
    // Each entry is a pointer to member, applied to both records, so an integer setting needs only
    // a line in the table.
    for (const auto field : ints)
        if (a.*field != b.*field)
            return false;
    const LogFont& fa = a.m_printerFont;
    const LogFont& fb = b.m_printerFont;
    if (fa.escapement != fb.escapement || fa.orientation != fb.orientation ||
        fa.weight != fb.weight || fa.italic != fb.italic || fa.underline != fb.underline ||
        fa.strikeOut != fb.strikeOut || fa.charSet != fb.charSet ||
        fa.outPrecision != fb.outPrecision || fa.clipPrecision != fb.clipPrecision ||
        fa.quality != fb.quality || fa.pitchAndFamily != fb.pitchAndFamily ||
        fa.FaceName() != fb.FaceName())
        return false;
    // Equal sizes are settled first because the loop indexes both tables by the size of a. Rows
    // are compared by position, so the same rows in another order count as different.
    if (a.m_extensions.size() != b.m_extensions.size())
        return false;
    for (std::size_t i = 0; i < a.m_extensions.size(); ++i)
        if (a.m_extensions[i].m_name != b.m_extensions[i].m_name ||
            a.m_extensions[i].m_tabSpacing != b.m_extensions[i].m_tabSpacing)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchPath("settings.ini");
    const std::string copy = ScratchPath("resaved.ini");
    // The whole input is the file's text; no parameters are taken from its front.
    if (!WriteWhole(path, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    // The name is the same for every input of this process, so a leftover file could feed old keys
    // into the reread record.
    std::remove(copy.c_str());

    FakePrinter printer;
    CIniStore fuzzed(path);
    CQuenderlyDoc loaded(&fuzzed, &printer);
    Require(loaded.LoadSettings(), "loading succeeds");
    Require(!loaded.m_extensions.empty(), "the table keeps its Default row");

    // Whatever was read is a record the program can keep: saving and loading it again
    // changes nothing once the values went through the store's forms once.
    MemoryStore memory;
    // Redirects the save into memory, leaving the fuzzed file as it was read.
    loaded.SetStore(&memory);
    loaded.SaveSettings();
    // The first trip may still change values, as arbitrary text can hold ones the store writes
    // differently. That is why the comparison below starts from settled and not from loaded.
    CQuenderlyDoc settled(&memory, &printer);
    settled.LoadSettings();

    // The second trip goes through INI text on disk, so it also covers writing and parsing the
    // file format, which the memory store bypasses.
    CIniStore file(copy);
    settled.SetStore(&file);
    settled.SaveSettings();
    CQuenderlyDoc reread(&file, &printer);
    reread.LoadSettings();
    Require(SameRecord(settled, reread), "a saved record loads back unchanged");

    std::remove(path.c_str());
    std::remove(copy.c_str());
    return 0;
}
