#include "cli/CommandLine.h"

#include <optional>

namespace {

constexpr std::string_view kHelp =
    "Usage: quenderly [OPTION]... [FILE]...\n"
    "Print plain-text files as sheets of virtual pages.\n"
    "\n"
    "Without options the window opens with the FILEs in its file list.\n"
    "\n"
    "  -p, -P, -print, --print  print all FILEs on the default printer and end,\n"
    "                           without showing the window\n"
    "  -d NAME, --printer=NAME  print all FILEs on the CUPS queue NAME and end\n"
    "  -o FILE, --output=FILE   print all FILEs into the PDF file FILE and end\n"
    "  --                       every argument after this is a FILE\n"
    "      --help               show this help and end\n"
    "      --version            show the version and end\n"
    "\n"
    "Only '-' starts an option, so /p is a file name. Unknown options are ignored.\n"
    "Exit status: 0 printed or nothing to print, 1 a file could not be opened or\n"
    "printing failed, 2 a usage error.\n";

constexpr std::string_view kVersion = "Quenderly Version 1.1 - Build 1\n";

std::string UsageError(std::string_view message) {
    std::string text = "quenderly: ";
    text += message;
    text += "\nTry 'quenderly --help' for more information.\n";
    return text;
}

bool IsPrintSwitch(std::string_view word) {
    return word == "-p" || word == "-P" || word == "-print" || word == "--print";
}

// The value of a long option written as "--name=value", if word is one.
std::optional<std::string_view> LongValue(std::string_view word, std::string_view name) {
    if (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=')
        return word.substr(name.size() + 1);
    return std::nullopt;
}

} // namespace

std::string MakeAbsolutePath(std::string_view name, std::string_view workingDir) {
    // Without a known working folder (it was removed) a relative name stays relative.
    if (name.empty() || name.front() == '/' || workingDir.empty())
        return std::string(name);
    std::string result(workingDir);
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    std::size_t pos = 0;
    while (pos <= name.size()) {
        std::size_t end = name.find('/', pos);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(pos, end - pos);
        if (!part.empty() && part != ".") {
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

CCommandLine CCommandLine::Parse(std::span<const std::string> args, std::string_view workingDir) {
    CCommandLine line;
    bool printAll = false;
    bool dde = false;
    bool switchesEnded = false;

    auto fail = [&line](std::string_view message) {
        line = CCommandLine();
        line.m_action = Action::UsageError;
        line.m_text = UsageError(message);
        return line;
    };
    auto showText = [&line](std::string_view text) {
        line = CCommandLine();
        line.m_action = Action::ShowText;
        line.m_text = std::string(text);
        return line;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (switchesEnded || word.empty() || word.front() != '-') {
            if (!word.empty())
                line.m_fileNames.push_back(MakeAbsolutePath(word, workingDir));
            continue;
        }
        if (IsPrintSwitch(word)) {
            printAll = true;
        } else if (word == "-dde") {
            dde = true;
        } else if (word == "--") {
            switchesEnded = true;
        } else if (word == "--help") {
            return showText(kHelp);
        } else if (word == "--version") {
            return showText(kVersion);
        } else if (word == "-o" || word == "--output" || LongValue(word, "--output")) {
            std::string_view value;
            if (auto v = LongValue(word, "--output")) {
                value = *v;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return fail("option '" + std::string(word) + "' needs a file name");
            }
            if (value.empty())
                return fail("the output file name is empty");
            line.m_outputPdf = MakeAbsolutePath(value, workingDir);
            printAll = true;
        } else if (word == "-d" || word == "--printer" || LongValue(word, "--printer")) {
            std::string_view value;
            if (auto v = LongValue(word, "--printer")) {
                value = *v;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return fail("option '" + std::string(word) + "' needs a printer name");
            }
            if (value.empty())
                return fail("the printer name is empty");
            line.m_queue = std::string(value);
            printAll = true;
        }
        // Any other switch is ignored.
    }

    if (!line.m_outputPdf.empty() && !line.m_queue.empty())
        return fail("a PDF file (-o) and a printer (-d) cannot both be the target");
    if (dde) {
        // Shell-open start mode creates no window and adds no files.
        line = CCommandLine();
        line.m_action = Action::Dde;
    } else if (printAll) {
        line.m_action = Action::PrintAll;
    }
    return line;
}
