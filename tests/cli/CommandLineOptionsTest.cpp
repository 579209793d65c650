// SPDX-License-Identifier: GPL-3.0-or-later
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CommandLine.h"

namespace {

using Action = CCommandLine::Action;

// Takes the words by value so that a case can pass a brace list. The working directory is fixed at
// "/home/u", so the tests can expect whole paths whatever machine they run on: the word "a" comes
// back as "/home/u/a".
CCommandLine Parse(std::vector<std::string> args) {
    return CCommandLine::Parse(args, "/home/u");
}

// The held value of section/name, the last one given; "" when none.
std::string Held(const CCommandLine& line, std::string_view section, std::string_view name) {
    // Stays "" when nothing matches, which a setting held as "" would also give. A case that
    // expects a non-empty value therefore fails when the option stored nothing.
    std::string value;
    // Runs to the end without a break, because the settings are a list in which one name can stand
    // twice. {"--rows=2", "--set=Rows=3"} must give "3", the later one.
    for (const SettingValue& setting : line.m_settings) {
        // Compares letter for letter, so a name typed in another case has to be stored in its
        // listed spelling: "--set=line wrap option=0" passes only if it is held as "Line Wrap
        // Option".
        if (setting.section == section && setting.name == name)
            value = setting.value;
    }
    return value;
}

// A case's name for ctest: its words joined by '_' ("--margins=1,2.5" gives margins_1_2_5),
// an empty value after '=' as "empty".
std::string CaseName(const std::vector<std::string>& words) {
    // GoogleTest takes only letters, digits and '_' in a case's name, and wants each name once in
    // a suite. Since punctuation is lost here, two cases that differ in nothing else would
    // collide: "--pages=3" and "--pages=-3" both give pages_3.
    std::string name;
    for (const std::string& word : words) {
        // Adds a '_' only after a letter or digit, so leading dashes leave nothing and a run of
        // punctuation leaves one: "--margins=1,2,,4" gives margins_1_2_4.
        const auto gap = [&name] {
            if (!name.empty() && name.back() != '_')
                name += '_';
        };
        // Parts this word from the one before it: {"--rows", "3"} gives rows_3, not rows3.
        gap();
        for (const char c : word) {
            // The cast is needed because isalnum is undefined for a negative char, which a byte
            // above 127 is where char is signed.
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
            else
                gap();
        }
        // Without this, "--rows=" and "--rows" would both be named rows, and the usage error table
        // holds both. The first becomes rows_empty.
        if (word.ends_with('=')) {
            gap();
            name += "empty";
        }
    }
    // A last word that ends in punctuation leaves a '_' behind, as "7-" would give 7_.
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

// One stored setting that a command line must lead to. An option that stores several settings has
// a row for each, with the same arguments: "--portrait" is listed for "Orientation" and for "Use
// default Orientation".
struct SettingCase {
    std::vector<std::string> args;
    const char* section;
    const char* name;
    // Held as text, numbers too, so the form counts as well as the amount: "--margins=1,2.5,3,.5"
    // must keep its right margin as ".5", not "0.5".
    const char* value;
};

// Adds nothing to the base class; it ties the parameter type to the suite's name.
class OneRunSetting : public testing::TestWithParam<SettingCase> {};

// The arguments and the stored name, which tells apart the cases of one option.
std::string NameOf(const testing::TestParamInfo<SettingCase>& info) {
    std::vector<std::string> words = info.param.args;
    // Two rows with "--portrait" would otherwise share a name. With the setting added they become
    // portrait_Orientation and portrait_Use_default_Orientation.
    words.emplace_back(info.param.name);
    return CaseName(words);
}

// Checks one setting per case and does not look at others the same option may store. The rows hold
// no file, printer or output, and such a command line must lead to the window.
TEST_P(OneRunSetting, HoldsTheValueUnderTheStoredName) {
    const SettingCase& c = GetParam();
    const CCommandLine line = Parse(c.args);
    // Stops the case here when the words were refused, and prints the parser's text, which tells
    // more than a missing value would.
    ASSERT_EQ(line.m_action, Action::ShowWindow) << line.m_text;
    EXPECT_EQ(Held(line, c.section, c.name), c.value);
    EXPECT_TRUE(line.m_warnings.empty());
}

// The two sections as they are stored. "--set" finds the section itself when the name is in one
// only, as with "Rows" or "FaceName". "Orientation" is in both, so it needs "Printer
// Font/Orientation" or "Misc settings/Orientation", and without the section it is a usage error.
const char* const kMisc = "Misc settings";
const char* const kFont = "Printer Font";

// Some stored values are not the typed ones. A font size loses its fraction, 10.9 to 10, and
// "+700" its sign. The "--break" words are not numbered in the order the error message lists them:
// sheet is 0, same-name 1 and page 2. Header and footer words add up to one number with a bit for
// each: three words give 261 = 256 + 4 + 1, and six others give 250 = 128 + 64 + 32 + 16 + 8 + 2.
INSTANTIATE_TEST_SUITE_P(
    Options, OneRunSetting,
    testing::Values(
        SettingCase{{"--rows", "3"}, kMisc, "Rows", "3"},
        SettingCase{{"--rows=4"}, kMisc, "Rows", "4"},
        SettingCase{{"--columns=999"}, kMisc, "Columns", "999"},
        SettingCase{{"--portrait"}, kMisc, "Orientation", "0"},
        SettingCase{{"--portrait"}, kMisc, "Use default Orientation", "0"},
        SettingCase{{"--portrait", "--landscape"}, kMisc, "Orientation", "1"},
        SettingCase{{"--margins=1,2.5,3,.5"}, kMisc, "Top Margin", "1"},
        SettingCase{{"--margins=1,2.5,3,.5"}, kMisc, "Bottom Margin", "2.5"},
        SettingCase{{"--margins=1,2.5,3,.5"}, kMisc, "Right Margin", ".5"},
        SettingCase{{"--font", "DejaVu Sans Mono"}, kFont, "FaceName", "DejaVu Sans Mono"},
        SettingCase{{"--font-size=10.9"}, kFont, "PointHeight", "10"},
        SettingCase{{"--font-size", "12"}, kFont, "PointHeight", "12"},
        SettingCase{{"--wrap=truncate"}, kMisc, "Line Wrap Option", "0"},
        SettingCase{{"--wrap=chars"}, kMisc, "Line Wrap Option", "1"},
        SettingCase{{"--wrap=words"}, kMisc, "Line Wrap Option", "2"},
        SettingCase{{"--no-row-numbers"}, kMisc, "Print row numbers", "0"},
        SettingCase{{"--no-row-numbers", "--row-numbers"}, kMisc, "Print row numbers", "1"},
        SettingCase{{"--no-wrap-arrows"}, kMisc, "Print wrap arrow", "0"},
        SettingCase{{"--wrap-arrows"}, kMisc, "Print wrap arrow", "1"},
        SettingCase{{"--tab=3"}, kMisc, "Only Default Tab", "1"},
        SettingCase{{"--header=none"}, kMisc, "Header Options", "0"},
        SettingCase{{"--header=name,page,gray"}, kMisc, "Header Options", "261"},
        SettingCase{{"--footer=folder,pages,modified-date,modified-time,printed-date,"
                     "printed-time"},
                    kMisc,
                    "Footer Options",
                    "250"},
        SettingCase{{"--break=sheet"}, kMisc, "Page Break Option", "0"},
        SettingCase{{"--break=same-name"}, kMisc, "Page Break Option", "1"},
        SettingCase{{"--break=page"}, kMisc, "Page Break Option", "2"},
        SettingCase{{"--numbers=rows"}, kMisc, "Numbers", "0"},
        SettingCase{{"--numbers", "lines"}, kMisc, "Numbers", "1"},
        SettingCase{{"--form-feed=show"}, kMisc, "Form feed", "0"},
        SettingCase{{"--form-feed", "break"}, kMisc, "Form feed", "1"},
        SettingCase{{"--contents"}, kMisc, "Contents", "1"},
        SettingCase{{"--no-contents"}, kMisc, "Contents", "0"},
        SettingCase{{"--odd"}, kMisc, "Print even pages", "0"},
        SettingCase{{"--odd"}, kMisc, "Print odd pages", "1"},
        SettingCase{{"--even"}, kMisc, "Print odd pages", "0"},
        SettingCase{{"--odd", "--even"}, kMisc, "Print even pages", "1"},
        SettingCase{{"--reverse"}, kMisc, "Reverse printing order", "1"},
        SettingCase{{"--swap-margins"}, kMisc, "Swap Margins", "1"},
        SettingCase{{"--set", "Line Wrap Option=1"}, kMisc, "Line Wrap Option", "1"},
        SettingCase{{"--set=line wrap option=0"}, kMisc, "Line Wrap Option", "0"},
        SettingCase{{"--set=Printer Font/Orientation=900"}, kFont, "Orientation", "900"},
        SettingCase{{"--set=misc settings/orientation=0"}, kMisc, "Orientation", "0"},
        SettingCase{{"--set=Top Margin=12.5"}, kMisc, "Top Margin", "12.5"},
        SettingCase{{"--set=FaceName=Liberation Mono"}, kFont, "FaceName", "Liberation Mono"},
        SettingCase{{"--set=Weight=+700"}, kFont, "Weight", "700"},
        SettingCase{{"--rows=2", "--set=Rows=3"}, kMisc, "Rows", "3"}),
    [](const testing::TestParamInfo<SettingCase>& info) { return NameOf(info); });

// A command line that must be refused, with two pieces of the message. Only pieces are compared,
// so the rest of the wording can change without touching the table.
struct ErrorCase {
    std::vector<std::string> args;
    const char* option;   // the option the message names
    const char* accepted; // part of what it says is accepted
};

class UsageError : public testing::TestWithParam<ErrorCase> {};

// The arguments alone make the name here, so each row needs arguments that differ in their letters
// or digits.
std::string NameOf(const testing::TestParamInfo<ErrorCase>& info) {
    return CaseName(info.param.args);
}

// The option named need not be the spelling typed: {"-n", "0"} is reported under "--copies", while
// "-n" without a value is reported as "-n".
TEST_P(UsageError, NamesTheOptionAndTheAcceptedValues) {
    const ErrorCase& c = GetParam();
    const CCommandLine line = Parse(c.args);
    ASSERT_EQ(line.m_action, Action::UsageError);
    EXPECT_EQ(line.TextExitStatus(), 2);
    EXPECT_TRUE(line.m_text.starts_with("quenderly: ")) << line.m_text;
    EXPECT_NE(line.m_text.find(c.option), std::string::npos) << line.m_text;
    EXPECT_NE(line.m_text.find(c.accepted), std::string::npos) << line.m_text;
    // Nothing read before the error may be left over: in "--margins=1,2,3,1e3" the first three
    // numbers are good, yet no margin is held.
    EXPECT_TRUE(line.m_settings.empty());
    EXPECT_TRUE(line.m_fileNames.empty());
}

// Limits are tried just outside the range: 0 and 1000 for 1 to 999, and 32 bytes for a font name
// of at most 31. A size of 0.5 is refused as below 1. {"--columns", "-1"} must fail on the range,
// which shows that a required value is taken even when it starts with a dash. Words such as
// "Words" must match in case, unlike the setting names given to "--set".
INSTANTIATE_TEST_SUITE_P(
    Options, UsageError,
    testing::Values(ErrorCase{{"--rows=0"}, "--rows", "from 1 to 999"},
                    ErrorCase{{"--rows=1000"}, "--rows", "from 1 to 999"},
                    ErrorCase{{"--rows=2x"}, "--rows", "whole number"},
                    ErrorCase{{"--rows="}, "--rows", "whole number"},
                    ErrorCase{{"--columns", "-1"}, "--columns", "from 1 to 999"},
                    ErrorCase{{"--rows"}, "--rows", "needs a value"},
                    ErrorCase{{"--margins=1,2,3"}, "--margins", "TOP,BOTTOM,LEFT,RIGHT"},
                    ErrorCase{{"--margins=1,2,3,4,5"}, "--margins", "TOP,BOTTOM,LEFT,RIGHT"},
                    ErrorCase{{"--margins=1,2,,4"}, "--margins", "millimetres"},
                    ErrorCase{{"--margins=1,2,3,1e3"}, "--margins", "millimetres"},
                    ErrorCase{{"--margins=1,2,3,2000"}, "--margins", "0 to 1000"},
                    ErrorCase{{"--margins=1,2,3,-4"}, "--margins", "millimetres"},
                    ErrorCase{{"--font="}, "--font", "1 to 31 bytes"},
                    ErrorCase{{"--font=" + std::string(32, 'x')}, "--font", "1 to 31 bytes"},
                    ErrorCase{{"--font-size=0.5"}, "--font-size", "from 1 to 999"},
                    ErrorCase{{"--font-size=1000"}, "--font-size", "from 1 to 999"},
                    ErrorCase{{"--font-size=ten"}, "--font-size", "points"},
                    ErrorCase{{"--wrap=lines"}, "--wrap", "truncate, chars, words"},
                    ErrorCase{{"--wrap=Words"}, "--wrap", "truncate, chars, words"},
                    ErrorCase{{"--tab=0"}, "--tab", "from 1 to 999"},
                    ErrorCase{{"--header=name,,page"}, "--header", "modified-date"},
                    ErrorCase{{"--footer=title"}, "--footer", "printed-time"},
                    ErrorCase{{"--break=file"}, "--break", "sheet, page, same-name"},
                    ErrorCase{{"--numbers=line"}, "--numbers", "rows, lines"},
                    ErrorCase{{"--form-feed=page"}, "--form-feed", "show, break"},
                    ErrorCase{{"--set=Numbers=2"}, "--set", "0 or 1"},
                    ErrorCase{{"--set=Form feed=2"}, "--set", "0 or 1"},
                    ErrorCase{{"--set=Contents=2"}, "--set", "0 or 1"},
                    ErrorCase{{"--set=Orientation=1"},
                              "--set",
                              "'Misc settings/Orientation' or "
                              "'Printer Font/Orientation'"},
                    ErrorCase{{"--set=Colour=1"}, "--set", "Misc settings"},
                    ErrorCase{{"--set=Rows"}, "--set", "NAME=VALUE"},
                    ErrorCase{{"--set==1"}, "--set", "NAME=VALUE"},
                    ErrorCase{{"--set=Line Wrap Option=3"}, "--set", "from 0 to 2"},
                    ErrorCase{{"--set=Print wrap arrow=yes"}, "--set", "0 or 1"},
                    ErrorCase{{"--set=Extensions/Rows=2"}, "--set", "unknown setting"},
                    ErrorCase{{"--encoding="}, "--encoding", "character set"},
                    ErrorCase{{"--encoding=NO-SUCH-SET"}, "--encoding", "iconv knows"},
                    ErrorCase{{"--encoding=ISO-2022-JP"}, "--encoding", "shift states"},
                    ErrorCase{{"--encoding=UTF-32"}, "--encoding", "0x0A"},
                    ErrorCase{{"--threads=0"}, "--threads", "from 1 to 1024"},
                    ErrorCase{{"--threads=many"}, "--threads", "whole number"},
                    ErrorCase{{"--pages=0"}, "--pages", "N, N-M or N-"},
                    ErrorCase{{"--pages=3-1"}, "--pages", "N, N-M or N-"},
                    ErrorCase{{"--pages=1,,2"}, "--pages", "N, N-M or N-"},
                    ErrorCase{{"--pages=-3"}, "--pages", "N, N-M or N-"},
                    ErrorCase{{"--pages=1-2-3"}, "--pages", "N, N-M or N-"},
                    ErrorCase{{"-n", "0"}, "--copies", "from 1 to 9999"},
                    ErrorCase{{"--copies=10000"}, "--copies", "from 1 to 9999"},
                    ErrorCase{{"-n"}, "-n", "needs a value"},
                    ErrorCase{{"--sides=duplex"}, "--sides", "two-sided-long-edge"},
                    ErrorCase{{"--media="}, "--media", "media name"},
                    ErrorCase{{"-O", "sides"}, "-O", "NAME=VALUE"},
                    ErrorCase{{"-O", "=x"}, "-O", "NAME=VALUE"},
                    ErrorCase{{"--wait=0"}, "--wait", "from 1"},
                    ErrorCase{{"--wait=soon"}, "--wait", "whole number"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return NameOf(info); });

TEST(CommandLineJob, CarriesOnlyWhatWasGiven) {
    const CCommandLine plain = Parse({"-d", "q", "a"});
    // Zero can stand for "not given" because "--copies" and "--threads" both refuse 0; for sides
    // and media the empty string does so.
    EXPECT_EQ(plain.m_copies, 0);
    EXPECT_EQ(plain.m_sides, "");
    EXPECT_EQ(plain.m_media, "");
    EXPECT_TRUE(plain.m_pages.empty());
    EXPECT_TRUE(plain.m_cupsOptions.empty());
    EXPECT_EQ(plain.m_wait, CCommandLine::Wait::Queued);
    EXPECT_EQ(plain.m_threads, 0);

    // Mixes values after '=' with values in the next word, and gives "-O" twice, since its pairs
    // must add up instead of the last one winning.
    const CCommandLine line =
        Parse({"-d", "q", "--pages=1-3,5,7-", "-n", "2", "--sides", "two-sided-short-edge",
               "--media=Letter", "-O", "print-quality=5", "-O", "job-hold-until=indefinite",
               "--wait=30", "--threads", "4", "--encoding=ISO-8859-15", "--title=report", "a"});
    ASSERT_EQ(line.m_action, Action::PrintAll) << line.m_text;
    // A single page is a range that starts and ends on it, so "5" is {5, 5}. The open "7-" ends at
    // kLastPage.
    const std::vector<PageRange> pages{{1, 3}, {5, 5}, {7, kLastPage}};
    EXPECT_EQ(line.m_pages, pages);
    EXPECT_EQ(line.m_copies, 2);
    EXPECT_EQ(line.m_sides, "two-sided-short-edge");
    EXPECT_EQ(line.m_media, "Letter");
    const std::vector<std::pair<std::string, std::string>> options{
        {"print-quality", "5"}, {"job-hold-until", "indefinite"}};
    EXPECT_EQ(line.m_cupsOptions, options);
    EXPECT_EQ(line.m_wait, CCommandLine::Wait::Limited);
    EXPECT_EQ(line.m_waitSeconds, 30);
    EXPECT_EQ(line.m_threads, 4);
    EXPECT_EQ(line.m_encoding, "ISO-8859-15");
    EXPECT_EQ(line.m_title, "report");
    EXPECT_EQ(line.m_fileNames, std::vector<std::string>{"/home/u/a"});

    // A bare --wait waits without a limit; "--wait 30" leaves 30 a file name.
    const CCommandLine bare = Parse({"-p", "--wait", "30"});
    EXPECT_EQ(bare.m_wait, CCommandLine::Wait::Finished);
    EXPECT_EQ(bare.m_fileNames, std::vector<std::string>{"/home/u/30"});
}

TEST(CommandLineStreams, DashIsStandardInputAndStandardOutput) {
    // The same dash has three readings by place: after "-o" it is the output, alone it is standard
    // input and stays "-", and after "--" it is a file named "-", held as "/home/u/-".
    const CCommandLine line = Parse({"-o", "-", "-", "b", "--", "-"});
    ASSERT_EQ(line.m_action, Action::PrintAll) << line.m_text;
    EXPECT_TRUE(line.ToStandardOutput());
    EXPECT_EQ(line.m_outputPdf, "-");
    // The inner parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(line.m_fileNames, (std::vector<std::string>{"-", "/home/u/b", "/home/u/-"}));
    EXPECT_FALSE(Parse({"-o", "./-"}).ToStandardOutput());
}

TEST(CommandLineWarnings, UnknownSwitchesAreIgnoredWithAWarning) {
    // Single-dash words that are unknown only warn, and the run goes on. "-oout.pdf" is among
    // them: the value of "-o" has to be a word of its own. Each warning quotes the whole word,
    // "=red" included, in the order given.
    const CCommandLine line = Parse({"-x", "-colour=red", "-p", "a", "-oout.pdf"});
    EXPECT_EQ(line.m_action, Action::PrintAll);
    const std::vector<std::string> warnings{"unknown option '-x' ignored",
                                            "unknown option '-colour=red' ignored",
                                            "unknown option '-oout.pdf' ignored"};
    EXPECT_EQ(line.m_warnings, warnings);
    EXPECT_EQ(line.m_fileNames, std::vector<std::string>{"/home/u/a"});
}

// Holds a command line with at least one unknown "--" word, and the exact first line it must
// produce.
struct UnknownCase {
    std::vector<std::string> args;
    const char* reason; // the whole first line after "quenderly: "
};

class UnknownLongOption : public testing::TestWithParam<UnknownCase> {};

// A misspelt long option stops the run before anything prints, wherever it stands, and
// names the option most likely meant when one is close.
TEST_P(UnknownLongOption, IsAUsageErrorNamingTheNearestOption) {
    const UnknownCase& c = GetParam();
    const CCommandLine line = Parse(c.args);
    ASSERT_EQ(line.m_action, Action::UsageError);
    EXPECT_EQ(line.TextExitStatus(), 2);
    // Compared whole, so a row without "did you mean" also proves that no option was suggested.
    // The lines after the first are left out of the comparison.
    EXPECT_EQ(line.m_text.substr(0, line.m_text.find('\n')), std::string("quenderly: ") + c.reason);
    EXPECT_TRUE(line.m_warnings.empty());
}

// Only the first unknown option is reported: the first row has "--sids" and "--copeis", and its
// message names "--sids". A value after '=' is not part of the name, so "--colour=red" is reported
// as "--colour". The start of an option is no short form of it: "--land" is refused, with
// "--landscape" suggested.
INSTANTIATE_TEST_SUITE_P(
    Options, UnknownLongOption,
    testing::Values(
        UnknownCase{{"-p", "--sids=two-sided-long-edge", "--copeis=2", "a"},
                    "unknown option '--sids'; did you mean '--sides'?"},
        UnknownCase{{"-o", "x.pdf", "a", "--copeis", "2"},
                    "unknown option '--copeis'; did you mean '--copies'?"},
        UnknownCase{{"--colums=2"}, "unknown option '--colums'; did you mean '--columns'?"},
        UnknownCase{{"--land"}, "unknown option '--land'; did you mean '--landscape'?"},
        UnknownCase{{"--row-number"},
                    "unknown option '--row-number'; did you mean '--row-numbers'?"},
        UnknownCase{{"--prnter", "q"}, "unknown option '--prnter'; did you mean '--printer'?"},
        // Too far from every option, or as near to two, to point at one.
        UnknownCase{{"--colour=red"}, "unknown option '--colour'"},
        UnknownCase{{"--xyz"}, "unknown option '--xyz'"},
        UnknownCase{{"--no"}, "unknown option '--no'"},
        UnknownCase{{"--platform", "offscreen"}, "unknown option '--platform'"}),
    [](const testing::TestParamInfo<UnknownCase>& info) { return CaseName(info.param.args); });

// After "--" every word is a file, a long-looking one too.
TEST(UnknownLongOption, AfterTheEndOfSwitchesIsAFile) {
    // This plain test can share the fixture's name because the parameterised cases are registered
    // under "Options/UnknownLongOption", a separate suite.
    const CCommandLine line = Parse({"-p", "--", "--copeis"});
    EXPECT_EQ(line.m_action, Action::PrintAll);
    EXPECT_EQ(line.m_fileNames, std::vector<std::string>{"/home/u/--copeis"});
}

TEST(CommandLineHelp, DashHIsHelpAndListsEveryOption) {
    const CCommandLine line = Parse({"-h"});
    ASSERT_EQ(line.m_action, Action::ShowText);
    // HelpText() without a translator gives the English text, so the parser must hand the help on
    // untranslated.
    EXPECT_EQ(line.m_text, HelpText());
    // Written out by hand instead of read from the option table, so an option dropped from the
    // table shows up here. The '=' in "--font=" and "--wrap=" keeps "--font-size" and
    // "--wrap-arrows" from matching in their place.
    for (const char* option :
         {"--print",       "--printer",        "--output",      "--title",
          "--pages",       "--copies",         "--sides",       "--media",
          "-O NAME=VALUE", "--wait",           "--threads",     "--encoding",
          "--rows",        "--columns",        "--portrait",    "--landscape",
          "--margins",     "--font=",          "--font-size",   "--wrap=",
          "--row-numbers", "--no-row-numbers", "--wrap-arrows", "--no-wrap-arrows",
          "--tab",         "--header",         "--footer",      "--break",
          "--form-feed",   "--numbers",        "--contents",    "--no-contents",
          "--odd",         "--even",           "--reverse",     "--swap-margins",
          "--set",         "--help",           "--version"})
        EXPECT_NE(line.m_text.find(option), std::string::npos) << option;
}

} // namespace
