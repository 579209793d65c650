// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <optional>
#include <vector>

#include "engine/Encoding.h"

namespace {

// The limits are written out as plain text here, while the error messages build theirs from
// constants such as kMaxGrid and kMaxTab. Changing a constant means changing this text as well.
constexpr std::string_view kHelp =
    "Usage: quenderly [OPTION]... [FILE]...\n"
    "Print plain-text files as sheets of virtual pages.\n"
    "\n"
    "Without options the window opens with the FILEs in its file list. A FILE of '-' is\n"
    "standard input; a print run without FILEs reads standard input when it is not a\n"
    "terminal.\n"
    "\n"
    "Printing:\n"
    "  -p, -P, -print, --print  print all FILEs on the default printer and end,\n"
    "                           without showing the window\n"
    "  -d NAME, --printer=NAME  print all FILEs on the CUPS queue NAME and end\n"
    "  -o FILE, --output=FILE   print all FILEs into the PDF file FILE and end;\n"
    "                           '-o -' writes the PDF to standard output\n"
    "      --title=NAME         the name standard input and pipes print under\n"
    "      --pages=LIST         print these job pages only, e.g. 1-3,5,7-\n"
    "  -n N, --copies=N         copies (1 to 9999)\n"
    "      --sides=SIDES        one-sided, two-sided-long-edge or two-sided-short-edge\n"
    "      --media=NAME         the paper of the queue, e.g. A4 or Letter\n"
    "  -O NAME=VALUE            any CUPS job option, as lp -o takes it (repeatable)\n"
    "      --wait[=SECONDS]     wait until the job has ended (at most SECONDS) and exit\n"
    "                           0 completed, 1 aborted, cancelled or stopped, 3 still\n"
    "                           queued when the wait ended\n"
    "      --threads=N          draw sheets on N threads (default: every core)\n"
    "      --encoding=NAME      read every file in this character set\n"
    "\n"
    "Settings for this run (the saved settings stay as they are):\n"
    "      --rows=N, --columns=N    virtual pages per sheet (1 to 999)\n"
    "      --portrait, --landscape  the orientation of the paper\n"
    "      --margins=T,B,L,R        margins in millimetres: top, bottom, left, right\n"
    "      --font=FACE              the font face\n"
    "      --font-size=PT           the font size in whole points (tenths are dropped)\n"
    "      --wrap=MODE              truncate, chars or words\n"
    "      --row-numbers, --no-row-numbers\n"
    "      --wrap-arrows, --no-wrap-arrows\n"
    "      --tab=N                  tab spacing for every file (1 to 999)\n"
    "      --header=LIST, --footer=LIST\n"
    "                               none, or fields from name, folder, page, pages,\n"
    "                               modified-date, modified-time, printed-date,\n"
    "                               printed-time, gray\n"
    "      --break=WHERE            a new file starts a new sheet, page or same-name\n"
    "      --odd, --even            print only odd or only even sheets\n"
    "      --reverse                print the sheets in reverse order\n"
    "      --swap-margins           swap left and right margins on even sheets\n"
    "      --set=NAME=VALUE         any value by its name in the settings file, with\n"
    "                               'SECTION/' before a name of two sections\n"
    "\n"
    "  --                       every argument after this is a FILE\n"
    "  -h, --help               show this help and end\n"
    "      --version            show the version and end\n"
    "\n"
    "Only '-' starts an option, so /p is a file name. Unknown options are ignored with a\n"
    "warning. Exit status: 0 printed or nothing to print, 1 a file could not be opened\n"
    "or printing failed, 2 a usage error, 3 --wait=SECONDS ended with the job queued.\n";

constexpr std::string_view kVersion = "Quenderly Version 1.1 - Build 1\n";

// Frames a message for the terminal: program name in front, the hint to --help behind, each on a
// line that is ended.
std::string UsageError(std::string_view message) {
    std::string text = "quenderly: ";
    text += message;
    text += "\nTry 'quenderly --help' for more information.\n";
    return text;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

bool IsPrintSwitch(std::string_view word) {
    return word == "-p" || word == "-P" || word == "-print" || word == "--print";
}

// Options that take a value: the short spelling (may be empty) and the long one.
struct ValueOption {
    // Empty when there is no short spelling. An empty name matches nothing, because Run has dealt
    // with empty words before it searches the table.
    std::string_view shortName;
    std::string_view longName;
};

// An entry here also needs a branch in Parser::Value, which accepts a name it has no branch for
// without doing anything. --wait is missing on purpose of form: its value is optional, so Flag
// takes the bare word and Run the one with '='.
constexpr ValueOption kValueOptions[] = {
    {"-o", "--output"}, {"-d", "--printer"}, {"", "--rows"},      {"", "--columns"},
    {"", "--margins"},  {"", "--font"},      {"", "--font-size"}, {"", "--wrap"},
    {"", "--tab"},      {"", "--header"},    {"", "--footer"},    {"", "--break"},
    {"", "--set"},      {"", "--title"},     {"", "--encoding"},  {"", "--threads"},
    {"", "--pages"},    {"-n", "--copies"},  {"", "--sides"},     {"", "--media"},
    {"-O", ""},
};

// Reads one command line and is then used up, since Run moves the result out of m_line. Values
// gather in m_line as words are read; choices that depend on the whole line wait in the bool
// members until the loop is over. A failing step leaves its message in m_error and returns false,
// and Run turns that into a usage error.
class Parser {
public:
    // Keeps a view and not a copy, so the text of the working folder must outlive the parser.
    explicit Parser(std::string_view workingDir) : m_workingDir(workingDir) {}

    CCommandLine Run(std::span<const std::string> args);

private:
    // Takes a word that needs no value; false means the word is not one of these, not that
    // something failed.
    bool Flag(std::string_view word);
    // Expects the canonical name of the option, not the spelling typed; false means m_error is
    // set.
    bool Value(std::string_view option, std::string_view value);
    bool Invalid(std::string_view option, std::string_view value, std::string_view accepted);
    bool Set(std::string_view option, std::string_view value, const char* section, const char* name,
             std::string_view stored, std::string_view accepted);
    // For numbers the parser has chosen or checked itself: they are added without a look at
    // CheckSetting.
    bool Set(const char* section, const char* name, int value) {
        m_line.m_settings.push_back(SettingValue{section, name, std::to_string(value)});
        return true;
    }
    // Both Whole and Choice write to out only on success, so a default in the target survives a
    // rejected value.
    bool Whole(std::string_view option, std::string_view value, int min, int max, int& out);
    bool Choice(std::string_view option, std::string_view value,
                std::initializer_list<std::string_view> choices, int& out);

    std::string_view m_workingDir;
    CCommandLine m_line;
    std::string m_error;
    bool m_printAll = false;
    bool m_dde = false;
    // Held back until all words are read, because --odd alone also has to switch the even sheets
    // off.
    bool m_odd = false;
    bool m_even = false;
};

// Returns false in every case, so that a caller can report and fail in one return statement.
bool Parser::Invalid(std::string_view option, std::string_view value, std::string_view accepted) {
    m_error = "invalid value " + Quoted(value) + " for " + std::string(option) +
              " (accepted: " + std::string(accepted) + ")";
    return false;
}

// The text to store and the text typed are separate because they can differ: for --margins it is
// one of four parts, for --font-size the number without its fraction. The check is made on the
// stored text, the error message quotes what the user typed.
bool Parser::Set(std::string_view option, std::string_view value, const char* section,
                 const char* name, std::string_view stored, std::string_view accepted) {
    const SettingLookup lookup = CheckSetting(section, name, stored);
    if (!lookup.value)
        return Invalid(option, value, accepted);
    m_line.m_settings.push_back(*lookup.value);
    return true;
}

bool Parser::Whole(std::string_view option, std::string_view value, int min, int max, int& out) {
    const std::optional<long long> number = ParseInteger(value);
    // The range is tested on the long long, before narrowing: 4294967297 is refused here, where a
    // 32-bit int would have wrapped it to 1.
    if (!number || *number < min || *number > max)
        return Invalid(option, value,
                       "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = int(*number);
    return true;
}

// Hands back the position of the matching word, compared exactly and with its case. The list for
// the message grows during the search and is complete only when no choice matched: --wrap=line
// gives "invalid value 'line' for --wrap (accepted: truncate, chars, words)".
bool Parser::Choice(std::string_view option, std::string_view value,
                    std::initializer_list<std::string_view> choices, int& out) {
    int index = 0;
    std::string accepted;
    for (const std::string_view choice : choices) {
        if (value == choice) {
            out = index;
            return true;
        }
        accepted += (index ? ", " : "") + std::string(choice);
        ++index;
    }
    return Invalid(option, value, accepted);
}

bool Parser::Flag(std::string_view word) {
    if (IsPrintSwitch(word))
        m_printAll = true;
    else if (word == "-dde")
        m_dde = true;
    else if (word == "--portrait" || word == "--landscape") {
        // Settings are appended in the order of the words and earlier ones are not removed, so
        // --landscape --portrait leaves both pairs in the list, the portrait pair last.
        Set(kMiscSection, "Use default Orientation", 0);
        Set(kMiscSection, "Orientation", word == "--landscape" ? 1 : 0);
    } else if (word == "--row-numbers" || word == "--no-row-numbers")
        Set(kMiscSection, "Print row numbers", word == "--row-numbers" ? 1 : 0);
    else if (word == "--wrap-arrows" || word == "--no-wrap-arrows")
        Set(kMiscSection, "Print wrap arrow", word == "--wrap-arrows" ? 1 : 0);
    else if (word == "--odd")
        m_odd = true;
    else if (word == "--even")
        m_even = true;
    else if (word == "--reverse")
        Set(kMiscSection, "Reverse printing order", 1);
    else if (word == "--swap-margins")
        Set(kMiscSection, "Swap Margins", 1);
    else if (word == "--wait")
        m_line.m_wait = CCommandLine::Wait::Finished;
    else
        return false;
    return true;
}

// Stores the value of one option. Where a message is set by hand, the comma operator assigns it
// and then yields false.
bool Parser::Value(std::string_view option, std::string_view value) {
    CCommandLine& line = m_line;
    int number = 0;
    if (option == "--output") {
        if (value.empty())
            return (m_error = "the output file name is empty"), false;
        // A lone "-" means standard output and must not become a path. A file of that name can be
        // given as "./-", which in /home/u becomes /home/u/-.
        line.m_outputPdf =
            value == "-" ? std::string(value) : MakeAbsolutePath(value, m_workingDir);
        // Naming a target is enough to print; no print switch is needed beside it.
        m_printAll = true;
    } else if (option == "--printer") {
        if (value.empty())
            return (m_error = "the printer name is empty"), false;
        line.m_queue = std::string(value);
        m_printAll = true;
    } else if (option == "--rows" || option == "--columns") {
        return Set(option, value, kMiscSection, option == "--rows" ? "Rows" : "Columns", value,
                   "a whole number from 1 to " + std::to_string(kMaxGrid));
    } else if (option == "--margins") {
        // In the order in which the four numbers are typed; the loop below pairs them by index.
        static constexpr const char* kNames[] = {"Top Margin", "Bottom Margin", "Left Margin",
                                                 "Right Margin"};
        const std::string accepted = "four numbers of millimetres from 0 to " +
                                     std::to_string(kMaxMargin) + ", as TOP,BOTTOM,LEFT,RIGHT";
        std::vector<std::string_view> parts;
        // Stops at five parts, which is enough to know there are too many. At the last part comma
        // is npos, and substr cuts the overlong length at the end of the text. An empty part, as
        // in "10,,5,5", is kept and left to the check in Set.
        for (std::size_t pos = 0; parts.size() < 5;) {
            const std::size_t comma = value.find(',', pos);
            parts.push_back(value.substr(pos, comma - pos));
            if (comma == std::string_view::npos)
                break;
            pos = comma + 1;
        }
        if (parts.size() != 4)
            return Invalid(option, value, accepted);
        // If a later margin is refused, the earlier ones are already in m_line. That does no harm,
        // as Run answers a failure with a fresh object.
        for (int i = 0; i < 4; ++i) {
            if (!Set(option, value, kMiscSection, kNames[i], parts[i], accepted))
                return false;
        }
    } else if (option == "--font") {
        return Set(option, value, kFontSection, "FaceName", value, "a face name of 1 to 31 bytes");
    } else if (option == "--font-size") {
        const std::optional<double> points = ParseDecimal(value);
        const std::string accepted = "a size in points from 1 to " + std::to_string(kMaxPoints);
        // Compared before the fraction is dropped, hence the + 1: a value of the maximum and nine
        // tenths still counts as the maximum, just as 10.7 is stored as 10.
        if (!points || *points >= kMaxPoints + 1)
            return Invalid(option, value, accepted);
        return Set(option, value, kFontSection, "PointHeight", std::to_string(int(*points)),
                   accepted);
    } else if (option == "--wrap") {
        if (!Choice(option, value, {"truncate", "chars", "words"}, number))
            return false;
        // The position in the list is the stored number: truncate 0, chars 1, words 2. Reordering
        // the choices would change what is stored.
        Set(kMiscSection, "Line Wrap Option", number);
    } else if (option == "--tab") {
        if (!Whole(option, value, 1, kMaxTab, line.m_tabSpacing))
            return false;
        Set(kMiscSection, "Only Default Tab", 1);
    } else if (option == "--header" || option == "--footer") {
        // The test is for an empty optional, so a result of 0 bits is accepted as a value.
        const std::optional<int> bits = ParseBandFields(value);
        if (!bits)
            return Invalid(option, value, kBandFieldNames);
        Set(kMiscSection, option == "--header" ? "Header Options" : "Footer Options", *bits);
    } else if (option == "--break") {
        static constexpr int kBreaks[] = {0, 2, 1}; // sheet, page, same-name
        if (!Choice(option, value, {"sheet", "page", "same-name"}, number))
            return false;
        // The stored numbers do not follow the order of the words, so the position goes through
        // the table: "page" is at position 1 and stored as 2, "same-name" at 2 and stored as 1.
        Set(kMiscSection, "Page Break Option", kBreaks[number]);
    } else if (option == "--set") {
        // Here the user names the setting, so ParseSetting finds the name as well as checking the
        // value, and its own error text is passed on.
        const SettingLookup lookup = ParseSetting(value);
        if (!lookup.value)
            return (m_error = "--set: " + lookup.error), false;
        line.m_settings.push_back(*lookup.value);
    } else if (option == "--title") {
        if (value.empty() || value.find('/') != value.npos)
            return Invalid(option, value, "a name without '/'");
        line.m_title = std::string(value);
    } else if (option == "--encoding") {
        constexpr const char* kAccepted =
            "the name of a character set iconv knows, e.g. ISO-8859-15 or SHIFT_JIS, without "
            "shift states and with ASCII's line feed";
        // An empty name counts as unknown without being looked up. Each case but Usable returns,
        // so the name is stored below only after it has passed.
        switch (value.empty() ? EncodingCheck::Unknown : CheckEncoding(value)) {
        case EncodingCheck::Usable:
            break;
        case EncodingCheck::Unknown:
            return Invalid(option, value, kAccepted);
        case EncodingCheck::Stateful:
            return Invalid(option, value,
                           std::string(kAccepted) + "; this one has shift states, so a page "
                                                    "cannot be read from where it begins");
        case EncodingCheck::NotAsciiCompatible:
            return Invalid(option, value,
                           std::string(kAccepted) + "; this one does not write a line feed "
                                                    "as the byte 0x0A");
        }
        line.m_encoding = std::string(value);
    } else if (option == "--threads") {
        return Whole(option, value, 1, kMaxThreads, line.m_threads);
    } else if (option == "--pages") {
        const auto pages = ParsePageList(value);
        if (!pages)
            return Invalid(option, value, "pages from 1 as N, N-M or N-, separated by commas");
        line.m_pages = *pages;
    } else if (option == "--copies") {
        return Whole(option, value, 1, kMaxCopies, line.m_copies);
    } else if (option == "--sides") {
        if (!Choice(option, value, {"one-sided", "two-sided-long-edge", "two-sided-short-edge"},
                    number))
            return false;
        // The word itself is kept, not its position; Choice has only confirmed that it is one of
        // the three.
        line.m_sides = std::string(value);
    } else if (option == "--media") {
        if (value.empty())
            return Invalid(option, value, "a media name, e.g. A4 or Letter");
        line.m_media = std::string(value);
    } else if (option == "-O") {
        // Only the first '=' separates, so "a=b=c" is the name "a" with the value "b=c". An empty
        // name is refused, while an empty value, as in "a=", is allowed.
        const std::size_t equals = value.find('=');
        if (equals == 0 || equals == std::string_view::npos)
            return Invalid(option, value, "NAME=VALUE, as lp -o takes it");
        line.m_cupsOptions.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else if (option == "--wait") {
        // The upper limit is the largest 32-bit int, the most m_waitSeconds is given to hold.
        if (!Whole(option, value, 1, 0x7FFFFFFF, line.m_waitSeconds))
            return false;
        line.m_wait = CCommandLine::Wait::Limited;
    }
    return true;
}

// Reads the words from left to right and stops at the first error, or at a request for help or the
// version. Rules about several options together are checked after the loop, so the order in which
// they were typed does not matter.
CCommandLine Parser::Run(std::span<const std::string> args) {
    bool switchesEnded = false;
    auto fail = [this]() {
        // Starts from an empty result, so files and settings read before the error do not travel
        // with it. m_error has to be set before the call.
        CCommandLine failed;
        failed.m_action = CCommandLine::Action::UsageError;
        failed.m_text = UsageError(m_error);
        return failed;
    };
    // Drops what was read so far, in the same way as fail, and the words after it are not looked
    // at. An error further left has already ended the run.
    auto showText = [](std::string_view text) {
        CCommandLine shown;
        shown.m_action = CCommandLine::Action::ShowText;
        shown.m_text = std::string(text);
        return shown;
    };

    // Counted by index because an option may take the following word as its value and move i past
    // it.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // File names are words without a leading '-', the lone "-", and everything after "--".
        // Empty words are skipped.
        if (switchesEnded || word.empty() || word.front() != '-' || word == "-") {
            // Before "--" a lone "-" stays as it is and means standard input. After "--" it is an
            // ordinary name, so in /home/u it becomes /home/u/-.
            if (word == "-" && !switchesEnded)
                m_line.m_fileNames.emplace_back(word);
            else if (!word.empty())
                m_line.m_fileNames.push_back(MakeAbsolutePath(word, m_workingDir));
            continue;
        }
        // Only the first "--" gets here; a second one is taken as a file name above.
        if (word == "--") {
            switchesEnded = true;
            continue;
        }
        if (word == "--help" || word == "-h")
            return showText(kHelp);
        if (word == "--version")
            return showText(kVersion);
        if (Flag(word))
            continue;

        // The option a word names, and where its value is.
        std::optional<std::string_view> value;
        // The long name, or the short one for -O, which has no other. Value therefore compares a
        // single spelling per option.
        std::string_view canonical;
        bool known = false;
        for (const ValueOption& option : kValueOptions) {
            const std::string_view name =
                option.longName.empty() ? option.shortName : option.longName;
            if (word == option.shortName || word == option.longName) {
                known = true;
                canonical = name;
                if (i + 1 >= args.size()) {
                    m_error = "option " + Quoted(word) + " needs " +
                              (name == "--output"    ? "a file name"
                               : name == "--printer" ? "a printer name"
                                                     : "a value");
                    return fail();
                }
                // The next word is taken whatever it looks like. That is what makes "-o -" work,
                // and it also means "-o --help" names a file and shows no help.
                value = args[++i];
            } else if (!option.longName.empty() && word.size() > option.longName.size() &&
                       word.starts_with(option.longName) && word[option.longName.size()] == '=') {
                // The '=' must follow the name directly, so "--font-size=12" does not match
                // --font: the character after "--font" is '-'. Only long names have this form;
                // "-n=2" ends as an unknown option. The value may be empty, which Value judges.
                known = true;
                canonical = name;
                value = word.substr(option.longName.size() + 1);
            }
            if (known)
                break;
        }
        // Reached only by the form with a limit, 7 being the length of "--wait=". In "--wait 5"
        // the bare word is taken by Flag and the 5 becomes a file name.
        if (!known && word.starts_with("--wait=")) {
            known = true;
            canonical = "--wait";
            value = word.substr(7);
        }
        if (!known) {
            // Only this word is skipped: in "--foo bar" the parser cannot tell that bar was meant
            // as a value and takes it as a file.
            m_line.m_warnings.push_back("unknown option " + Quoted(word) + " ignored");
            continue;
        }
        // The value is set wherever known is, so it can be read without a test.
        if (!Value(canonical, *value)) {
            // Adds the option's name only to messages that lack it in both spellings. An empty
            // name after -o gives "--output: the output file name is empty", while the texts from
            // Invalid already name the option and stay as they are.
            if (m_error.find(std::string(canonical)) == std::string::npos &&
                m_error.find(std::string(word)) == std::string::npos)
                m_error = std::string(canonical) + ": " + m_error;
            return fail();
        }
    }

    // Either target may be repeated, the last one counting; only the two kinds together are
    // refused.
    if (!m_line.m_outputPdf.empty() && !m_line.m_queue.empty()) {
        m_error = "a PDF file (-o) and a printer (-d) cannot both be the target";
        return fail();
    }
    if (m_odd || m_even) {
        // --odd alone stores 1 and 0, --even alone 0 and 1, and both together 1 and 1, which
        // selects all sheets. With neither, the saved settings are left alone. Both entries come
        // after every setting added in the loop.
        Set(kMiscSection, "Print odd pages", m_odd ? 1 : 0);
        Set(kMiscSection, "Print even pages", m_even ? 1 : 0);
    }
    if (m_dde) {
        // Shell-open start mode creates no window and adds no files.
        CCommandLine dde;
        // Files, settings and warnings gathered so far are left behind with m_line. Usage errors
        // were reported before this point and so take precedence.
        dde.m_action = CCommandLine::Action::Dde;
        return dde;
    }
    // Without a print switch or a target, m_action keeps the value CCommandLine starts with.
    if (m_printAll)
        m_line.m_action = CCommandLine::Action::PrintAll;
    // A member is not moved on return by itself, so the move is spelled out; it leaves m_line
    // emptied and the parser finished.
    return std::move(m_line);
}

} // namespace

// The view points to a constant of the program and stays valid as long as it runs.
std::string_view HelpText() {
    return kHelp;
}

// Works on the text alone and does not ask the file system, so the file need not exist. Empty
// parts and "." are dropped: "./a//b" in /home/u/ becomes /home/u/a/b. A ".." is kept, since
// behind a symbolic link removing it could lead to another folder. Names that are already absolute
// are returned unchanged.
std::string MakeAbsolutePath(std::string_view name, std::string_view workingDir) {
    // Without a known working folder (it was removed) a relative name stays relative.
    if (name.empty() || name.front() == '/' || workingDir.empty())
        return std::string(name);
    std::string result(workingDir);
    // Trailing slashes go, but the root folder "/" keeps its only one.
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    std::size_t pos = 0;
    // The last part has no slash behind it, so its end is the end of the name; pos then steps one
    // past that and ends the loop.
    while (pos <= name.size()) {
        std::size_t end = name.find('/', pos);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(pos, end - pos);
        if (!part.empty() && part != ".") {
            // In the root folder the slash is already there: "a" becomes "/a" and not "//a".
            if (result.empty() || result.back() != '/')
                result += '/';
            result += part;
        }
        pos = end + 1;
    }
    // "dir/" keeps saying it is a folder; "." alone names the working folder itself.
    if (name.back() == '/' && result.back() != '/')
        result += '/';
    return result;
}

// Each call gets its own Parser, so nothing carries over from one command line to the next.
CCommandLine CCommandLine::Parse(std::span<const std::string> args, std::string_view workingDir) {
    return Parser(workingDir).Run(args);
}
