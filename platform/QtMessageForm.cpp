// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtMessageForm.h"

#include <cstdio>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace {

// Writes Qt's messages to stderr from one handler, in the locale's encoding and flushed at once.
void Write(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg)
        return;
    const QByteArray text = message.toLocal8Bit();
    std::fprintf(stderr, "quenderly: %s\n", text.constData());
    std::fflush(stderr);
}

} // namespace

// Messages sent before this call keep Qt's form.
void UseProgramMessageForm() {
    qInstallMessageHandler(Write);
}
