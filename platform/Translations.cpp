// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "cli/CommandLine.h"
#include "text/MessageLanguage.h"
#include "text/ShownText.h"
#include "text/Text.h"

namespace {

// Looks up the program's texts in the user's language, by two routes. InstallTranslations attaches
// translators to the application, while the two Shown functions load one of their own for a single
// call. Where no translation is found, the English source is used.
constexpr const char* kContext = "CommandLine";

// Loads the best match of the user's languages; false when there is none (English).
bool LoadFor(QTranslator& translator, const QString& name, const QString& folder) {
    return !MessagesInC() && translator.load(QLocale(), name, QStringLiteral("_"), folder);
}

// QTranslator returns an empty string for a text it does not know, which selects the source here.
std::string Translated(const QTranslator& translator, const char* source) {
    const QString translated = translator.translate(kContext, source);
    return translated.isEmpty() ? std::string(source) : translated.toStdString();
}

std::string QtTranslated(const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
}

} // namespace

void InstallTranslations(QCoreApplication& app) {
    // The print path's words come through Qt's translators from here on.
    SetTextTranslator(QtTranslated);
    // The application owns the translator as its parent, even when loading fails and it is never
    // installed.
    auto* own = new QTranslator(&app);
    if (LoadFor(*own, QStringLiteral("quenderly"), QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(own);
        TranslateEngineWords();
    }
    // Qt asks the translator installed last first, so this one is searched before the program's
    // own.
    auto* qt = new QTranslator(&app);
    if (LoadFor(*qt, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

std::string ShownCommandLineText(const CCommandLine& line) {
    QTranslator translator;
    if (!LoadFor(translator, QStringLiteral("quenderly"), QStringLiteral(":/i18n")))
        return line.m_text;
    // The callback refers to the local translator, so it is valid only during this call.
    return ShownLineText(
        line, [&translator](const char* english) { return Translated(translator, english); });
}

std::string ShownEarlyText(const char* source) {
    QTranslator translator;
    if (!LoadFor(translator, QStringLiteral("quenderly"), QStringLiteral(":/i18n")))
        return source;
    const QString translated = translator.translate("main", source);
    return translated.isEmpty() ? std::string(source) : translated.toStdString();
}
