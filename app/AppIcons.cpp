// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppIcons.h"

#include <QString>

// The qrc of a static library is registered only once its initialiser has run; the macro
// must be used outside any namespace.
static void InitQuenderlyResources() {
    Q_INIT_RESOURCE(quenderly);
}

namespace {

void EnsureResources() {
    static const bool done = (InitQuenderlyResources(), true);
    (void)done;
}

QIcon Own(const QString& name) {
    EnsureResources();
    QIcon icon;
    for (int size : {16, 32})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    return icon;
}

QIcon Themed(const char* themeName, const QString& own) {
    return QIcon::fromTheme(QString::fromLatin1(themeName), Own(own));
}

} // namespace

QIcon AppIcon() {
    EnsureResources();
    QIcon icon;
    for (int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quenderly-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon AddFilesIcon() {
    return Themed("list-add", QStringLiteral("add-files"));
}

QIcon PrintAllIcon() {
    return Themed("document-print", QStringLiteral("print-all"));
}

QIcon PrintPreviewIcon() {
    return Themed("document-print-preview", QStringLiteral("print-preview"));
}

QIcon ContextHelpIcon() {
    return Themed("help-contextual", QStringLiteral("context-help"));
}
