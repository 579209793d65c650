// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OptionTable.h"

#include <initializer_list>
#include <vector>

#include "engine/Encoding.h"
#include "interfaces/Escaped.h"
#include "text/Text.h"

namespace {

using Value = std::optional<std::string_view>;

// Defines the options the program knows and what each one does to the parse. CCommandLine::Parse
// finds a row, fetches its value and calls the row's handler with the row's Name(), not the word
// typed, so a handler shared by two rows can tell them apart. A handler writes to state.line or
// sets a flag that Parse acts on after the last word; on a bad value it fills state.error and
// returns false. Parse never calls a Required row without a value, which is why those handlers
// dereference it untested. Settings are appended in command-line order, and a later one wins.
std::string Quoted(std::string_view text) {
    return "'" + Escaped(text) + "'";
}

// Returns false in every case, so a handler can fail with "return Invalid(...)". A bad --sides
// reads: invalid value 'x' for --sides (accepted: one-sided, two-sided-long-edge,
// two-sided-short-edge). Parse sees the option's name in it and adds no prefix.
bool Invalid(OptionState& state, std::string_view option, std::string_view value,
             std::string_view accepted) {
    state.error = "invalid value " + Quoted(value) + " for " + std::string(option) +
                  " (accepted: " + std::string(accepted) + ")";
    return false;
}

// Appends without a range check, so the caller must already have limited value.
void Hold(OptionState& state, const char* section, const char* name, int value) {
    state.line.m_settings.push_back(SettingValue{section, name, std::to_string(value)});
}

// A stored value checked by the settings' own range.
bool HoldChecked(OptionState& state, std::string_view option, std::string_view value,
                 const char* section, const char* name, std::string_view stored,
                 std::string_view accepted) {
    // stored is what gets checked and kept, while value is what the message quotes. They differ
    // for --font-size, which stores whole points, and for --margins, which checks one number but
    // quotes the whole list.
    const SettingLookup lookup = CheckSetting(section, name, stored);
    if (!lookup.value)
        return Invalid(state, option, value, accepted);
    state.line.m_settings.push_back(*lookup.value);
    return true;
}

bool Whole(OptionState& state, std::string_view option, std::string_view value, int min, int max,
           int& out) {
    const std::optional<long long> number = ParseInteger(value);
    // Compared as long long, before the cast: 4294967297 cut to 32 bits would be 1 and would pass
    // as a valid count. out is left alone on failure.
    if (!number || *number < min || *number > max)
        return Invalid(state, option, value,
                       "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = int(*number);
    return true;
}

// Matches a whole word, case-sensitively, and sets out to its position from 0. Handlers that store
// the position directly depend on the order of their choices; changing that order changes what is
// stored.
bool Choice(OptionState& state, std::string_view option, std::string_view value,
            std::initializer_list<std::string_view> choices, int& out) {
    int index = 0;
    std::string accepted;
    for (const std::string_view choice : choices) {
        if (value == choice) {
            out = index;
            return true;
        }
        // Collects the words passed over; when none matches, the list is complete for the message.
        accepted += (index ? ", " : "") + std::string(choice);
        ++index;
    }
    return Invalid(state, option, value, accepted);
}

// The switches.

bool EndSwitches(OptionState& state, std::string_view, Value) {
    // From here on Parse takes each word as a file, even "-", which then names a file and not
    // standard input.
    state.switchesEnded = true;
    return true;
}

bool ShowHelp(OptionState& state, std::string_view, Value) {
    // Starts from a fresh line, so files, warnings and settings read so far are dropped. With
    // ended set, Parse reads no further word and skips its closing checks: "-o a.pdf -d lp --help"
    // shows the help, not the conflict. A bad option ahead of --help still fails first.
    state.line = CCommandLine{};
    state.line.m_action = CCommandLine::Action::ShowText;
    state.line.m_help = true;
    // English always; m_help tells ShownLineText to lay it out again in the shown language.
    state.line.m_text = HelpText();
    state.ended = true;
    return true;
}

bool ShowVersion(OptionState& state, std::string_view, Value) {
    state.line = CCommandLine{};
    state.line.m_action = CCommandLine::Action::ShowText;
    state.line.m_text = "quenderly 1.1\n";
    state.ended = true;
    return true;
}

bool PrintAll(OptionState& state, std::string_view, Value) {
    state.printAll = true;
    return true;
}

// Takes effect once all words are read, so a bad option after -dde is still a usage error. It then
// outranks -p, and Parse returns a new line that keeps nothing else.
bool ShellOpen(OptionState& state, std::string_view, Value) {
    state.dde = true;
    return true;
}

// Appends two values, one that turns the default orientation off and one that holds the choice, 1
// for landscape and 0 for portrait. After "--portrait --landscape" both pairs are in the list and
// the later one counts.
bool Orientation(OptionState& state, std::string_view name, Value) {
    Hold(state, kMiscSection, "Use default Orientation", 0);
    Hold(state, kMiscSection, "Orientation", name == "--landscape" ? 1 : 0);
    return true;
}

// Only the positive name stores 1; any other name that reaches this handler stores 0. Contents and
// WrapArrows work the same way.
bool RowNumbers(OptionState& state, std::string_view name, Value) {
    Hold(state, kMiscSection, "Print row numbers", name == "--row-numbers" ? 1 : 0);
    return true;
}

bool Contents(OptionState& state, std::string_view name, Value) {
    Hold(state, kMiscSection, "Contents", name == "--contents" ? 1 : 0);
    return true;
}

bool WrapArrows(OptionState& state, std::string_view name, Value) {
    Hold(state, kMiscSection, "Print wrap arrow", name == "--wrap-arrows" ? 1 : 0);
    return true;
}

bool Highlight(OptionState& state, std::string_view name, Value value) {
    int mode = name == "--no-highlight" ? 0 : 1; // --highlight alone is print
    // Only a value within the word arrives here: "--highlight=color" gives 2, while in
    // "--highlight color" the second word is a file name. --no-highlight takes no value and keeps
    // its 0.
    if (value && !Choice(state, name, *value, {"off", "print", "color"}, mode))
        return false;
    Hold(state, kMiscSection, "Highlighting", mode);
    return true;
}

bool Language(OptionState& state, std::string_view name, Value value) {
    // "list" ends the parse as --help does, but leaves m_text empty; m_listLanguages tells the
    // caller what to show.
    if (*value == "list") {
        state.line = CCommandLine{};
        state.line.m_action = CCommandLine::Action::ShowText;
        state.line.m_listLanguages = true;
        state.ended = true;
        return true;
    }
    // An empty m_language means detection, so an empty name is refused. Whether the name is a
    // known language is not checked here.
    if (value->empty())
        return Invalid(state, name, *value, "a language name, or list");
    state.line.m_language = std::string(*value);
    return true;
}

// Sets flags instead of settings because Parse writes the two values as a pair: --odd alone gives
// 1 and 0, both switches give 1 and 1, and with neither nothing is written.
bool OddOrEven(OptionState& state, std::string_view name, Value) {
    (name == "--odd" ? state.odd : state.even) = true;
    return true;
}

bool Reverse(OptionState& state, std::string_view, Value) {
    Hold(state, kMiscSection, "Reverse printing order", 1);
    return true;
}

bool SwapMargins(OptionState& state, std::string_view, Value) {
    Hold(state, kMiscSection, "Swap Margins", 1);
    return true;
}

// The job.

bool Output(OptionState& state, std::string_view, Value value) {
    // An empty m_outputPdf means that -o was not given, so an empty name must not get through. The
    // message names no option; Parse puts the row's name in front.
    if (value->empty())
        return (state.error = "the output file name is empty"), false;
    // "-" stays as it is, since ToStandardOutput compares with it; made absolute, it would name a
    // file in the working folder.
    state.line.m_outputPdf =
        *value == "-" ? std::string(*value) : MakeAbsolutePath(*value, state.workingDir);
    // A target implies printing, with no need for -p. Parse refuses -o together with -d later,
    // when both may have been seen.
    state.printAll = true;
    return true;
}

bool Printer(OptionState& state, std::string_view, Value value) {
    if (value->empty())
        return (state.error = "the printer name is empty"), false;
    // Replaces an earlier -d, so the last one counts. The queue's existence is not checked here.
    state.line.m_queue = std::string(*value);
    state.printAll = true;
    return true;
}

// Any text: it is only shown, never made a file's name. Empty keeps the usual names.
bool Title(OptionState& state, std::string_view, Value value) {
    state.line.m_title = std::string(*value);
    return true;
}

// Each --pages replaces the list of the one before it; the lists are not joined.
bool Pages(OptionState& state, std::string_view name, Value value) {
    const auto pages = ParsePageList(*value);
    if (!pages)
        return Invalid(state, name, *value, "pages from 1 as N, N-M or N-, separated by commas");
    state.line.m_pages = *pages;
    return true;
}

// Starts at 1, which leaves 0 in m_copies to mean that the option was not given. Threads keeps 0
// free in the same way.
bool Copies(OptionState& state, std::string_view name, Value value) {
    return Whole(state, name, *value, 1, kMaxCopies, state.line.m_copies);
}

bool Sides(OptionState& state, std::string_view name, Value value) {
    // Needed only for the call: Choice serves as a check here, and the word itself is kept.
    int index = 0;
    if (!Choice(state, name, *value, {"one-sided", "two-sided-long-edge", "two-sided-short-edge"},
                index))
        return false;
    state.line.m_sides = std::string(*value);
    return true;
}

bool Media(OptionState& state, std::string_view name, Value value) {
    // Only emptiness is checked here. Whether the paper must be a known one depends on -o, which
    // may come after --media, so Parse checks that at the end.
    if (value->empty())
        return Invalid(state, name, *value, "a media name, e.g. A4 or Letter");
    state.line.m_media = std::string(*value);
    return true;
}

bool CupsOption(OptionState& state, std::string_view name, Value value) {
    // Splits at the first '=', so "a=b=c" is the name "a" with the value "b=c". An empty value is
    // accepted, an empty name is not.
    const std::size_t equals = value->find('=');
    if (equals == 0 || equals == std::string_view::npos)
        return Invalid(state, name, *value, "NAME=VALUE, as lp -o takes it");
    state.line.m_cupsOptions.emplace_back(value->substr(0, equals), value->substr(equals + 1));
    return true;
}

bool Wait(OptionState& state, std::string_view name, Value value) {
    // "--wait 30" also comes here without a value, and 30 is then read as a file name; a limit has
    // to be written "--wait=30".
    if (!value) {
        state.line.m_wait = CCommandLine::Wait::Finished;
        return true;
    }
    if (!Whole(state, name, *value, 1, 0x7FFFFFFF, state.line.m_waitSeconds))
        return false;
    // Set only after the number has passed. In "--wait=5 --wait" the 5 stays in m_waitSeconds, but
    // CHeadlessPrint::OptionsFor reads it only for Limited.
    state.line.m_wait = CCommandLine::Wait::Limited;
    return true;
}

bool Threads(OptionState& state, std::string_view name, Value value) {
    return Whole(state, name, *value, 1, kMaxThreads, state.line.m_threads);
}

bool CharacterSet(OptionState& state, std::string_view name, Value value) {
    constexpr const char* kAccepted =
        "the name of a character set iconv knows, e.g. ISO-8859-15 or SHIFT_JIS, without "
        "shift states and with ASCII's line feed";
    // An empty name counts as unknown without asking CheckEncoding, because an empty m_encoding
    // means detection. The switch has no default: a further EncodingCheck value needs its own
    // case, or its name would be stored as usable.
    switch (value->empty() ? EncodingCheck::Unknown : CheckEncoding(*value)) {
    case EncodingCheck::Usable:
        break;
    case EncodingCheck::Unknown:
        return Invalid(state, name, *value, kAccepted);
    case EncodingCheck::Stateful:
        return Invalid(state, name, *value,
                       std::string(kAccepted) + "; this one has shift states, so a page "
                                                "cannot be read from where it begins");
    case EncodingCheck::NotAsciiCompatible:
        return Invalid(state, name, *value,
                       std::string(kAccepted) + "; this one does not write a line feed "
                                                "as the byte 0x0A");
    }
    // Run passes this to SetForcedEncoding without checking it again, so the check above has to
    // come first.
    state.line.m_encoding = std::string(*value);
    return true;
}

// Settings for the run.

bool Grid(OptionState& state, std::string_view name, Value value) {
    // Passes the text on as typed; the range comes from CheckSetting, and the last argument only
    // words the message.
    return HoldChecked(state, name, *value, kMiscSection, name == "--rows" ? "Rows" : "Columns",
                       *value, "a whole number from 1 to " + std::to_string(kMaxGrid));
}

bool Margins(OptionState& state, std::string_view name, Value value) {
    // In the order of TOP,BOTTOM,LEFT,RIGHT, since parts[i] is stored under kNames[i].
    static constexpr const char* kNames[] = {"Top Margin", "Bottom Margin", "Left Margin",
                                             "Right Margin"};
    const std::string accepted = "four numbers of millimetres from 0 to " +
                                 std::to_string(kMaxMargin) + ", as TOP,BOTTOM,LEFT,RIGHT";
    std::vector<std::string_view> parts;
    // Stops at a fifth part, which is enough to know there are too many. "10,10,15" gives three
    // parts and "1,2,3,4," gives five, the last one empty; both are refused below.
    for (std::size_t pos = 0; parts.size() < 5;) {
        const std::size_t comma = value->find(',', pos);
        // Without a further comma the count is larger than the rest, and substr takes all that is
        // left.
        parts.push_back(value->substr(pos, comma - pos));
        if (comma == std::string_view::npos)
            break;
        pos = comma + 1;
    }
    if (parts.size() != 4)
        return Invalid(state, name, *value, accepted);
    for (int i = 0; i < 4; ++i) {
        // A bad third number leaves two margins already appended. That has no effect, since Parse
        // then returns a new line that holds only the error.
        if (!HoldChecked(state, name, *value, kMiscSection, kNames[i], parts[i], accepted))
            return false;
    }
    return true;
}

bool Font(OptionState& state, std::string_view name, Value value) {
    return HoldChecked(state, name, *value, kFontSection, "FaceName", *value,
                       "a face name of 1 to 31 bytes");
}

bool FontSize(OptionState& state, std::string_view name, Value value) {
    const std::optional<double> points = ParseDecimal(*value);
    const std::string accepted = "a size in points from 1 to " + std::to_string(kMaxPoints);
    // Tested before the cast, because converting a double too large for int is undefined. The + 1
    // lets a fraction above the largest size through, as the cast drops it.
    if (!points || *points >= kMaxPoints + 1)
        return Invalid(state, name, *value, accepted);
    // 10.5 is stored as "10". 0.9 becomes "0", and CheckSetting decides on it.
    return HoldChecked(state, name, *value, kFontSection, "PointHeight",
                       std::to_string(int(*points)), accepted);
}

// Stores 0 for truncate, 1 for chars and 2 for words.
bool Wrap(OptionState& state, std::string_view name, Value value) {
    int mode = 0;
    if (!Choice(state, name, *value, {"truncate", "chars", "words"}, mode))
        return false;
    Hold(state, kMiscSection, "Line Wrap Option", mode);
    return true;
}

bool Tab(OptionState& state, std::string_view name, Value value) {
    // The spacing goes to m_tabSpacing and not into the settings, because the table's default row
    // is not loaded from the store; CHeadlessPrint::Run writes it to that row.
    if (!Whole(state, name, *value, 1, kMaxTab, state.line.m_tabSpacing))
        return false;
    Hold(state, kMiscSection, "Only Default Tab", 1);
    return true;
}

bool Band(OptionState& state, std::string_view name, Value value) {
    // Turns the list of field names into one number; both bands take the same names and differ
    // only in the setting they are stored under.
    const std::optional<int> bits = ParseBandFields(*value);
    if (!bits)
        return Invalid(state, name, *value, kBandFieldNames);
    Hold(state, kMiscSection, name == "--header" ? "Header Options" : "Footer Options", *bits);
    return true;
}

bool Break(OptionState& state, std::string_view name, Value value) {
    // Maps the position in the list below to the stored number: "page" is at position 1 and stored
    // as 2, "same-name" at 2 and stored as 1. Reorder both lists together.
    static constexpr int kBreaks[] = {0, 2, 1}; // sheet, page, same-name
    int index = 0;
    if (!Choice(state, name, *value, {"sheet", "page", "same-name"}, index))
        return false;
    Hold(state, kMiscSection, "Page Break Option", kBreaks[index]);
    return true;
}

bool Numbers(OptionState& state, std::string_view name, Value value) {
    int mode = 0;
    if (!Choice(state, name, *value, {"rows", "lines"}, mode))
        return false;
    Hold(state, kMiscSection, "Numbers", mode);
    return true;
}

bool FormFeed(OptionState& state, std::string_view name, Value value) {
    int mode = 0;
    if (!Choice(state, name, *value, {"show", "break"}, mode))
        return false;
    Hold(state, kMiscSection, "Form feed", mode);
    return true;
}

bool AnySetting(OptionState& state, std::string_view, Value value) {
    // Name and value are split and checked in one go. The result joins the same list as the other
    // options, so in "--rows 2" followed by a --set of the same setting the --set wins. The error
    // starts with "--set" already, which keeps Parse from adding the name again.
    const SettingLookup lookup = ParseSetting(*value);
    if (!lookup.value)
        return (state.error = "--set: " + lookup.error), false;
    state.line.m_settings.push_back(*lookup.value);
    return true;
}

using enum OptionValue;
using enum OptionGroup;

// In the order --help lists them.
constexpr OptionRow kOptions[] = {
    {"-p -P -print", "--print", None, "", Printing, PrintAll,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "print all FILEs on the default printer and end, without showing the window")},
    {"-d", "--printer", Required, "NAME", Printing, Printer,
     QT_TRANSLATE_NOOP("CommandLine", "print all FILEs on the CUPS queue NAME and end"),
     "a printer name"},
    {"-o", "--output", Required, "FILE", Printing, Output,
     QT_TRANSLATE_NOOP("CommandLine", "print all FILEs into the PDF file FILE and end;\n"
                                      "'-o -' writes the PDF to standard output"),
     "a file name"},
    {"", "--title", Required, "NAME", Printing, Title,
     QT_TRANSLATE_NOOP("CommandLine", "the name standard input and pipes print under")},
    {"", "--pages", Required, "LIST", Printing, Pages,
     QT_TRANSLATE_NOOP("CommandLine", "print these job pages only, e.g. 1-3,5,7-")},
    {"-n", "--copies", Required, "N", Printing, Copies,
     QT_TRANSLATE_NOOP("CommandLine", "copies (1 to 9999)")},
    {"", "--sides", Required, "SIDES", Printing, Sides,
     QT_TRANSLATE_NOOP("CommandLine", "one-sided, two-sided-long-edge or two-sided-short-edge")},
    {"", "--media", Required, "NAME", Printing, Media,
     QT_TRANSLATE_NOOP("CommandLine", "the paper of the queue or the PDF file, e.g. A4 or Letter")},
    {"-O", "", Required, "NAME=VALUE", Printing, CupsOption,
     QT_TRANSLATE_NOOP("CommandLine", "any CUPS job option, as lp -o takes it (repeatable)")},
    {"", "--wait", Optional, "SECONDS", Printing, Wait,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "wait until the job has ended (at most SECONDS) and exit 0 completed, 1 aborted, "
         "cancelled or stopped, 3 still queued when the wait ended")},
    {"", "--threads", Required, "N", Printing, Threads,
     QT_TRANSLATE_NOOP("CommandLine",
                       "draw sheets on N threads (default: one per CPU the program may use)")},
    {"", "--encoding", Required, "NAME", Printing, CharacterSet,
     QT_TRANSLATE_NOOP("CommandLine", "read every file in this character set")},

    {"", "--rows", Required, "N", Settings, Grid,
     QT_TRANSLATE_NOOP("CommandLine", "virtual pages per sheet (1 to 999)")},
    {"", "--columns", Required, "N", Settings, Grid, nullptr},
    {"", "--portrait", None, "", Settings, Orientation,
     QT_TRANSLATE_NOOP("CommandLine", "the orientation of the paper")},
    {"", "--landscape", None, "", Settings, Orientation, nullptr},
    {"", "--margins", Required, "T,B,L,R", Settings, Margins,
     QT_TRANSLATE_NOOP("CommandLine", "margins in millimetres: top, bottom, left, right")},
    {"", "--font", Required, "FACE", Settings, Font,
     QT_TRANSLATE_NOOP("CommandLine", "the font face")},
    {"", "--font-size", Required, "PT", Settings, FontSize,
     QT_TRANSLATE_NOOP("CommandLine", "the font size in whole points (tenths are dropped)")},
    {"", "--wrap", Required, "MODE", Settings, Wrap,
     QT_TRANSLATE_NOOP("CommandLine", "truncate, chars or words")},
    {"", "--row-numbers", None, "", Settings, RowNumbers,
     QT_TRANSLATE_NOOP("CommandLine", "print numbers in front of the printed rows or not")},
    {"", "--no-row-numbers", None, "", Settings, RowNumbers, nullptr},
    {"", "--numbers", Required, "WHAT", Settings, Numbers,
     QT_TRANSLATE_NOOP("CommandLine",
                       "rows: number every printed row; lines: number each line of the file on "
                       "its first row, as editors and compilers count")},
    {"", "--wrap-arrows", None, "", Settings, WrapArrows,
     QT_TRANSLATE_NOOP("CommandLine", "print wrap arrows or not")},
    {"", "--no-wrap-arrows", None, "", Settings, WrapArrows, nullptr},
    {"", "--highlight", Optional, "MODE", Settings, Highlight,
     QT_TRANSLATE_NOOP("CommandLine",
                       "highlight source files: print (bold and italic, the default), color or "
                       "off")},
    {"", "--no-highlight", None, "", Settings, Highlight, nullptr},
    {"", "--language", Required, "NAME", Settings, Language,
     QT_TRANSLATE_NOOP("CommandLine",
                       "highlight every FILE as language NAME; 'list' names the languages"),
     "a language name"},
    {"", "--tab", Required, "N", Settings, Tab,
     QT_TRANSLATE_NOOP("CommandLine", "tab spacing for every file (1 to 999)")},
    {"", "--header", Required, "LIST", Settings, Band,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "none, or fields from name, folder, page, pages, modified-date, modified-time, "
         "printed-date, printed-time, gray")},
    {"", "--footer", Required, "LIST", Settings, Band, nullptr},
    {"", "--break", Required, "WHERE", Settings, Break,
     QT_TRANSLATE_NOOP("CommandLine", "a new file starts a new sheet, page or same-name")},
    {"", "--form-feed", Required, "MODE", Settings, FormFeed,
     QT_TRANSLATE_NOOP("CommandLine",
                       "show: print a form feed as a mark; break: it ends the virtual page")},
    {"", "--contents", None, "", Settings, Contents,
     QT_TRANSLATE_NOOP("CommandLine",
                       "begin the job with sheets that list each file's name, folder, date, "
                       "pages and first sheet, or not")},
    {"", "--no-contents", None, "", Settings, Contents, nullptr},
    {"", "--odd", None, "", Settings, OddOrEven,
     QT_TRANSLATE_NOOP("CommandLine", "print only odd or only even sheets")},
    {"", "--even", None, "", Settings, OddOrEven, nullptr},
    {"", "--reverse", None, "", Settings, Reverse,
     QT_TRANSLATE_NOOP("CommandLine", "print the sheets in reverse order")},
    {"", "--swap-margins", None, "", Settings, SwapMargins,
     QT_TRANSLATE_NOOP("CommandLine", "swap top and bottom margins on even sheets")},
    {"", "--set", Required, "NAME=VALUE", Settings, AnySetting,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "any value by its name in the settings file, with 'SECTION/' before a name of two "
         "sections")},

    {"--", "", None, "", General, EndSwitches,
     QT_TRANSLATE_NOOP("CommandLine", "every argument after this is a FILE")},
    {"-h", "--help", None, "", General, ShowHelp,
     QT_TRANSLATE_NOOP("CommandLine", "show this help and end")},
    {"", "--version", None, "", General, ShowVersion,
     QT_TRANSLATE_NOOP("CommandLine", "show the version and end")},

    // Shell-open start mode: no window, no files.
    {"-dde", "", None, "", Hidden, ShellOpen, nullptr},
};

} // namespace

// Compares whole words only, so "-print" matches but "-pr" does not, and "--output=x" does not
// match either: Find tries the "=value" form in a second pass, after no row has spelt the word.
bool OptionRow::Spells(std::string_view word) const {
    // A row without a long name must not match an empty word.
    if (!longName.empty() && word == longName)
        return true;
    // Cuts one name off the front each time: "-p -P -print" takes three rounds. Names must be
    // separated by exactly one space.
    for (std::string_view rest = shortNames; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        if (word == rest.substr(0, space))
            return true;
        // After the last name there is no space; an empty rest ends the loop, where npos + 1 would
        // wrap to 0 and start over.
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return false;
}

// The span points to a constant array that lives as long as the program, so callers may keep views
// of its rows. Parsing, the help and the search for the nearest option all read this one table.
std::span<const OptionRow> OptionTable() {
    return kOptions;
}
