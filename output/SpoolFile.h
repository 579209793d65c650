// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "interfaces/Error.h"
#include "output/RemoveOnSignal.h"

// The rendered job for a queue: an empty temporary PDF in the temporary folder ($TMPDIR,
// else /tmp), removed when this goes, and also when a signal ends the process first.
class CSpoolFile {
public:
    CSpoolFile() = default;
    ~CSpoolFile();
    CSpoolFile(const CSpoolFile&) = delete;
    CSpoolFile& operator=(const CSpoolFile&) = delete;

    // Creates the file, or says why it could not.
    Error Create();
    // The file's name, the system's bytes; empty until it is created.
    const std::string& FileName() const { return m_path; }

    // The folder temporary files go to.
    static std::string TemporaryFolder();

private:
    std::string m_path;
    std::unique_ptr<CRemoveOnSignal> m_guard;
};
