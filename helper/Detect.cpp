// SPDX-License-Identifier: GPL-3.0-or-later
#include "Detect.h"

#include <QFile>
#include <QMimeDatabase>
#include <QStringList>

#include <utility>

using KSyntaxHighlighting::Definition;
using KSyntaxHighlighting::Repository;

namespace {

// Interpreters of #! lines and the definitions that read their scripts.
constexpr std::pair<const char*, const char*> kInterpreters[] = {
    {"sh", "Bash"},           {"bash", "Bash"},     {"dash", "Bash"},   {"ksh", "Bash"},
    {"zsh", "Zsh"},           {"python", "Python"}, {"perl", "Perl"},   {"node", "JavaScript"},
    {"nodejs", "JavaScript"}, {"ruby", "Ruby"},     {"php", "PHP/PHP"}, {"lua", "Lua"},
    {"tclsh", "Tcl/Tk"},      {"awk", "AWK"},       {"gawk", "AWK"},    {"fish", "Fish"},
};

// The interpreter a first line names: "#!/usr/bin/python3 -u" and "#! /usr/bin/env -S
// python3" both give "python".
QString Interpreter(const QByteArray& firstLine) {
    if (!firstLine.startsWith("#!"))
        return {};
    // Simplifying trims the ends and collapses runs of white space, so "#!  /usr/bin/env
    // python3" splits into two words with no empty ones between.
    QStringList words = QString::fromUtf8(firstLine.mid(2)).simplified().split(QLatin1Char(' '));
    if (words.isEmpty())
        return {};
    QString program = words.takeFirst().section(QLatin1Char('/'), -1);
    // Options and VAR=value words put "env" back, which keeps the loop going: for "env -S LANG=C
    // python3" it skips -S and LANG=C and stops at python3. If the words run out the result is
    // "env", which kInterpreters does not list.
    while (program == QLatin1String("env") && !words.isEmpty()) {
        program = words.takeFirst();
        if (program.startsWith(QLatin1Char('-')) || program.contains(QLatin1Char('=')))
            program = QStringLiteral("env");
        else
            program = program.section(QLatin1Char('/'), -1);
    }
    // python3.11, perl5.36: the name without its version.
    int end = program.size();
    while (end > 0 && (program[end - 1].isDigit() || program[end - 1] == QLatin1Char('.')))
        --end;
    return program.left(end);
}

} // namespace

// Tries the asked name, the file name, the #! line and then the content type, and returns an
// invalid Definition when none fits. The name is only matched against patterns while path is
// opened, so the two may differ.
Definition ChooseLanguage(const Repository& repository, const QString& path, const QString& name,
                          const QString& asked) {
    // A language asked for is final: an unknown one gives an invalid Definition rather than
    // falling back to detection.
    if (!asked.isEmpty()) {
        Definition named = repository.definitionForName(asked);
        if (named.isValid())
            return named;
        for (const Definition& d : repository.definitions())
            if (d.name().compare(asked, Qt::CaseInsensitive) == 0 ||
                d.translatedName().compare(asked, Qt::CaseInsensitive) == 0)
                return d;
        return {};
    }
    if (const Definition byName = repository.definitionForFileName(name); byName.isValid())
        return byName;

    QFile file(path);
    QByteArray firstLine;
    if (file.open(QIODevice::ReadOnly))
        firstLine = file.readLine(512).trimmed();
    const QString interpreter = Interpreter(firstLine);
    if (!interpreter.isEmpty()) {
        for (const auto& [program, definition] : kInterpreters)
            if (interpreter == QLatin1String(program))
                return repository.definitionForName(QString::fromLatin1(definition));
    }

    const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    // The default type and text/plain say nothing about a language, so neither may pick a
    // definition.
    if (type.isValid() && !type.isDefault() && type.name() != QLatin1String("text/plain")) {
        if (const Definition byType = repository.definitionForMimeType(type.name());
            byType.isValid())
            return byType;
        for (const QString& parent : type.parentMimeTypes())
            if (parent != QLatin1String("text/plain"))
                if (const Definition d = repository.definitionForMimeType(parent); d.isValid())
                    return d;
    }
    return {};
}
