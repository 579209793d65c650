// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "interfaces/Error.h"
#include "output/RemoveOnSignal.h"

// A folder of mode 0700 under $TMPDIR (or /tmp) for files that hold a user's data while a
// job runs. Created on first use; removed, with what it holds, when this ends, and on the
// signals CRemoveOnSignal covers.
class CPrivateFolder {
public:
    CPrivateFolder() = default;
    ~CPrivateFolder();
    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;

    // The folder in path, created now if need be, or the error of making it.
    Error Path(std::string& path);

private:
    std::string m_path;
    std::unique_ptr<CRemoveOnSignal> m_guard;
};

// The system's text for errno's current value.
std::string SystemReason();
