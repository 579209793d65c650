/*
 * Creates an empty temporary PDF in the system's temporary folder, then puts it under the signal
 * guard once opening has settled its real name.
 */
#include "platform/SpoolFile.h"

#include <QDir>
#include <QObject>

CSpoolFile::CSpoolFile() : m_file(QDir::tempPath() + QStringLiteral("/quenderly-XXXXXX.pdf")) {}

bool CSpoolFile::Create(QString& error) {
    if (!m_file.open()) {
        error = QObject::tr("Cannot create a temporary file for the printer: %1")
                    .arg(m_file.errorString());
        return false;
    }
    m_file.close();
    m_guard = std::make_unique<CRemoveOnSignal>(m_file.fileName());
    return true;
}
