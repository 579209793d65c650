// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SettingNames.h"

#include <algorithm>
#include <vector>

#include "cli/OptionValues.h"
#include "interfaces/Escaped.h"

namespace {

// Checks settings given as text against a table of known names and accepted ranges, before they
// are held for a run. One entry point takes section and name apart, the other splits an assignment
// "NAME=VALUE" or "SECTION/NAME=VALUE" first. Both look up a table row and pass it to Check, which
// returns either the value under the table's own spelling or an error that says what is accepted.
// Nothing is written to a store here, and the table is constant, so calls don't depend on each
// other.
enum class Kind { Integer, Margin, Face };

// min and max matter for Kind::Integer alone; margins and face names have their limits in Check.
// The defaults make a row without bounds a 0 or 1 switch.
struct Entry {
    const char* section;
    const char* name;
    Kind kind;
    int min = 0;
    int max = 1;
};

constexpr int kFlags = 0x1FF; // every header and footer field bit

// A name may occur in both sections, as "Orientation" does with different ranges, but a section
// and name pair must stay unique: CheckSetting stops at the first match, while ParseSetting would
// call a duplicate ambiguous.
constexpr Entry kEntries[] = {
    {kMiscSection, "Top Margin", Kind::Margin},
    {kMiscSection, "Bottom Margin", Kind::Margin},
    {kMiscSection, "Left Margin", Kind::Margin},
    {kMiscSection, "Right Margin", Kind::Margin},
    {kMiscSection, "Use default Orientation", Kind::Integer},
    {kMiscSection, "Orientation", Kind::Integer},
    {kMiscSection, "Print odd pages", Kind::Integer},
    {kMiscSection, "Print even pages", Kind::Integer},
    {kMiscSection, "Reverse printing order", Kind::Integer},
    {kMiscSection, "Swap Margins", Kind::Integer},
    {kMiscSection, "Columns", Kind::Integer, 1, kMaxGrid},
    {kMiscSection, "Rows", Kind::Integer, 1, kMaxGrid},
    {kMiscSection, "Page Break Option", Kind::Integer, 0, 2},
    {kMiscSection, "Header Options", Kind::Integer, 0, kFlags},
    {kMiscSection, "Footer Options", Kind::Integer, 0, kFlags},
    {kMiscSection, "Line Wrap Option", Kind::Integer, 0, 2},
    {kMiscSection, "Print wrap arrow", Kind::Integer},
    {kMiscSection, "Only Fixed Pitch", Kind::Integer},
    {kMiscSection, "Only Default Tab", Kind::Integer},
    {kMiscSection, "View warnings", Kind::Integer},
    {kMiscSection, "Print row numbers", Kind::Integer},
    {kMiscSection, "Row numbers gray background", Kind::Integer},
    {kMiscSection, "Highlighting", Kind::Integer, 0, 2},
    {kMiscSection, "Numbers", Kind::Integer},
    {kMiscSection, "Form feed", Kind::Integer},
    {kMiscSection, "Contents", Kind::Integer},
    {kFontSection, "PointHeight", Kind::Integer, 1, kMaxPoints},
    {kFontSection, "PointWidth", Kind::Integer, 0, kMaxPoints},
    {kFontSection, "Escapement", Kind::Integer, -3600, 3600},
    {kFontSection, "Orientation", Kind::Integer, -3600, 3600},
    {kFontSection, "Weight", Kind::Integer, 0, 1000},
    {kFontSection, "Italic", Kind::Integer},
    {kFontSection, "Underline", Kind::Integer},
    {kFontSection, "StrikeOut", Kind::Integer},
    {kFontSection, "CharSet", Kind::Integer, 0, 255},
    {kFontSection, "OutPrecision", Kind::Integer, 0, 255},
    {kFontSection, "ClipPrecision", Kind::Integer, 0, 255},
    {kFontSection, "Quality", Kind::Integer, 0, 255},
    {kFontSection, "PitchAndFamily", Kind::Integer, 0, 255},
    {kFontSection, "FaceName", Kind::Face},
};

// Folds ASCII letters only, whatever the locale; other bytes pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The sizes are compared first because this form of std::equal takes no end for b and would read
// past a shorter one.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string Quoted(std::string_view text) {
    return "'" + Escaped(text) + "'";
}

// Words the limits for the error message. The margin and face limits are tested separately in
// Check, so a change there must be made here too.
std::string Accepted(const Entry& entry) {
    switch (entry.kind) {
    case Kind::Margin:
        return "a number of millimetres from 0 to " + std::to_string(kMaxMargin);
    case Kind::Face:
        return "a face name of 1 to 31 bytes";
    case Kind::Integer:
        break;
    }
    if (entry.min == 0 && entry.max == 1)
        return "0 or 1";
    return "a whole number from " + std::to_string(entry.min) + " to " + std::to_string(entry.max);
}

// Exactly one of result.value and result.error is filled in. The text is kept as given except for
// integers.
SettingLookup Check(const Entry& entry, std::string_view value) {
    SettingLookup result;
    bool valid = false;
    std::string stored(value);
    switch (entry.kind) {
    case Kind::Integer:
        if (const std::optional<long long> number = ParseInteger(value)) {
            // Compared as long long, so a number too large for int is refused rather than wrapped.
            // For "Columns", 1 to 999, "1000" parses but fails here.
            valid = *number >= entry.min && *number <= entry.max;
            // Stores the parsed number written out afresh, so different spellings of one number
            // are stored alike.
            stored = std::to_string(*number);
        }
        break;
    case Kind::Margin:
        if (const std::optional<double> mm = ParseDecimal(value))
            valid = *mm >= 0 && *mm <= kMaxMargin;
        break;
    case Kind::Face:
        // The size counts bytes, not characters, so a UTF-8 name with accented letters reaches the
        // limit sooner.
        valid = !value.empty() && value.size() <= 31;
        break;
    }
    if (!valid) {
        result.error = "invalid value " + Quoted(value) + " for " + Quoted(entry.name) +
                       " (accepted: " + Accepted(entry) + ")";
        return result;
    }
    // Takes section and name from the row, so a name typed in another case is still stored under
    // the table's spelling.
    result.value = SettingValue{entry.section, entry.name, stored};
    return result;
}

} // namespace

// Needs both parts to match, ignoring case, so "Orientation" is never ambiguous here as it can be
// in ParseSetting.
SettingLookup CheckSetting(std::string_view section, std::string_view name,
                           std::string_view value) {
    for (const Entry& entry : kEntries) {
        if (SameName(entry.section, section) && SameName(entry.name, name))
            return Check(entry, value);
    }
    return SettingLookup{std::nullopt, "unknown setting " + Quoted(name)};
}

SettingLookup ParseSetting(std::string_view assignment) {
    // Splits at the first '=', so the value may contain more of them. An empty value passes on to
    // Check, which judges it by the row's kind.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return SettingLookup{std::nullopt, "expected NAME=VALUE, got " + Quoted(assignment)};
    std::string_view name = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);

    std::string_view section;
    // The section is optional and ends at the first slash. With nothing before the slash it stays
    // empty, which matches either section below.
    if (const std::size_t slash = name.find('/'); slash != std::string_view::npos) {
        section = name.substr(0, slash);
        name = name.substr(slash + 1);
    }
    // Collects every match instead of stopping at the first, to tell a unique name from an
    // ambiguous one.
    std::vector<const Entry*> matches;
    for (const Entry& entry : kEntries) {
        if (SameName(entry.name, name) && (section.empty() || SameName(entry.section, section)))
            matches.push_back(&entry);
    }
    if (matches.size() == 1)
        return Check(*matches.front(), value);

    SettingLookup result;
    // Quotes the whole left side, section included, since either part may be the unknown one.
    if (matches.empty()) {
        result.error = "unknown setting " + Quoted(assignment.substr(0, equals)) +
                       " (accepted: the names of the sections '" + kMiscSection + "' and '" +
                       kFontSection + "' of the settings file)";
    } else {
        // "Orientation=1" ends here with two matches; the message offers each as section/name,
        // joined by "or", in table order.
        result.error = Quoted(name) + " is in more than one section; write";
        for (std::size_t i = 0; i < matches.size(); ++i)
            result.error += std::string(i ? " or " : " ") +
                            Quoted(std::string(matches[i]->section) + "/" + matches[i]->name);
    }
    return result;
}
