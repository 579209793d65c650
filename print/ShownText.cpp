// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ShownText.h"

#include <QCoreApplication>

#include "resources/StringTable.h"

namespace {

constexpr const char* kContext = "StringTable";

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// "Cannot open file %1" comes back as "Cannot open file /x/y: reason": the text before
// the placeholder identifies the template, the rest is kept as it is.
QString FromTemplate(const QString& text) {
    for (const StringEntry& entry : CoreStrings()) {
        const QString source = QString::fromUtf8(entry.text);
        const qsizetype marker = source.indexOf(QLatin1String("%1"));
        if (marker <= 0 || source.size() != marker + 2 || !text.startsWith(source.left(marker)))
            continue;
        const QString translated = QCoreApplication::translate(kContext, entry.text);
        return translated.arg(text.mid(marker));
    }
    return text;
}

} // namespace

QString ShownText(std::string_view english) {
    const QString text = FromUtf8(english);
    const QByteArray source(english.data(), static_cast<qsizetype>(english.size()));
    const QString translated = QCoreApplication::translate(kContext, source.constData());
    return translated != text ? translated : FromTemplate(text);
}

QString CoreText(int id) {
    return QCoreApplication::translate(kContext, LoadResString(id).c_str());
}
