// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QString>
#include <QTemporaryFile>

#include "interfaces/Error.h"
#include "print/RemoveOnSignal.h"

// The rendered job for a queue: an empty temporary PDF in the temporary folder, removed
// when this goes, and also when a signal ends the process first.
class CSpoolFile {
public:
    CSpoolFile();
    // Creates the file, or says why it could not.
    Error Create();
    QString FileName() const { return m_file.fileName(); }

private:
    QTemporaryFile m_file;
    std::unique_ptr<CRemoveOnSignal> m_guard; // after the file, so it stands down first
};
