// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include "cli/CommandLine.h"
#include "resources/StringTable.h"
#include "text/MessageLanguage.h"
#include "text/ShownText.h"
#include "text/Text.h"

namespace {

constexpr const char* kContext = "CommandLine";

// The paragraphs of the --help text, for the translation tools; the text itself comes
// from the command-line parser and is translated paragraph by paragraph, so a paragraph
// changed there shows in English until its translation follows.
[[maybe_unused]] constexpr const char* kHelpParagraphs[] = {
    QT_TRANSLATE_NOOP("CommandLine", "Usage: quenderly [OPTION]... [FILE]...\n"
                                     "Print plain-text files as sheets of virtual pages."),
    QT_TRANSLATE_NOOP(
        "CommandLine",
        "Without options the window opens with the FILEs in its file list. A FILE of '-' is\n"
        "standard input; a print run without FILEs reads standard input when it is not a\n"
        "terminal."),
    QT_TRANSLATE_NOOP(
        "CommandLine",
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
        "      --encoding=NAME      read every file in this character set"),
    QT_TRANSLATE_NOOP(
        "CommandLine",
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
        "                               'SECTION/' before a name of two sections"),
    QT_TRANSLATE_NOOP("CommandLine",
                      "  --                       every argument after this is a FILE\n"
                      "  -h, --help               show this help and end\n"
                      "      --version            show the version and end"),
    QT_TRANSLATE_NOOP(
        "CommandLine",
        "Only '-' starts an option, so /p is a file name. Unknown options are ignored with a\n"
        "warning. Exit status: 0 printed or nothing to print, 1 a file could not be opened\n"
        "or printing failed, 2 a usage error, 3 --wait=SECONDS ended with the job queued."),
    QT_TRANSLATE_NOOP("CommandLine", "Try 'quenderly --help' for more information."),
};

// Loads the best match of the user's languages; false when there is none (English).
bool LoadFor(QTranslator& translator, const QString& name, const QString& folder) {
    return !MessagesInC() && translator.load(QLocale(), name, QStringLiteral("_"), folder);
}

QString Translate(const QTranslator& translator, const QString& source) {
    const QByteArray utf8 = source.toUtf8();
    const QString translated = translator.translate(kContext, utf8.constData());
    return translated.isEmpty() ? source : translated;
}

// Paragraphs are separated by an empty line; each line of a usage error on its own.
QString TranslateText(const QTranslator& translator, const QString& text, bool byLine) {
    const QString separator = byLine ? QStringLiteral("\n") : QStringLiteral("\n\n");
    QString body = text;
    const bool newline = body.endsWith('\n');
    if (newline)
        body.chop(1);
    QStringList pieces = body.split(separator);
    for (QString& piece : pieces)
        piece = Translate(translator, piece);
    return pieces.join(separator) + (newline ? QStringLiteral("\n") : QString());
}

} // namespace

namespace {

std::string QtTranslated(const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
}

} // namespace

void InstallTranslations(QCoreApplication& app) {
    // The print path's words come through Qt's translators from here on.
    SetTextTranslator(QtTranslated);
    auto* own = new QTranslator(&app);
    if (LoadFor(*own, QStringLiteral("quenderly"), QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(own);
        // The engine prints these words itself.
        for (const int id : {IDS_PAGE, IDS_OF, IDS_PRINTED, IDS_MODIFIED})
            SetLocalText(id, CoreText(id));
    }
    auto* qt = new QTranslator(&app);
    if (LoadFor(*qt, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

std::string ShownCommandLineText(const CCommandLine& line) {
    QTranslator translator;
    if (!LoadFor(translator, QStringLiteral("quenderly"), QStringLiteral(":/i18n")))
        return line.m_text;
    const bool usage = line.m_action == CCommandLine::Action::UsageError;
    return TranslateText(translator, QString::fromStdString(line.m_text), usage).toStdString();
}

std::string ShownEarlyText(const char* source) {
    QTranslator translator;
    if (!LoadFor(translator, QStringLiteral("quenderly"), QStringLiteral(":/i18n")))
        return source;
    const QString translated = translator.translate("main", source);
    return translated.isEmpty() ? std::string(source) : translated.toStdString();
}
