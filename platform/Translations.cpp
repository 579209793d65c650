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
    if (line.m_help)
        return HelpText([&translator](const char* english) {
            return Translate(translator, QString::fromUtf8(english)).toStdString();
        });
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
