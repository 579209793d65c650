// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/SpoolFile.h"

#include <cerrno>

#include <QDir>
#include <QObject>

CSpoolFile::CSpoolFile() : m_file(QDir::tempPath() + QStringLiteral("/quenderly-XXXXXX.pdf")) {}

Error CSpoolFile::Create() {
    errno = 0;
    if (!m_file.open()) {
        // Qt keeps the errno of its failed open; only its text when something else failed.
        const int errNo = errno;
        if (errNo != 0)
            return Error{QObject::tr("Cannot create a temporary file for the printer in %1")
                             .arg(QDir::tempPath())
                             .toStdString(),
                         errNo};
        return Error{QObject::tr("Cannot create a temporary file for the printer: %1")
                         .arg(m_file.errorString())
                         .toStdString()};
    }
    m_file.close();
    m_guard = std::make_unique<CRemoveOnSignal>(m_file.fileName());
    return Error{};
}
