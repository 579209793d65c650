// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RemoveOnSignal.h"
#include <memory>
#include <string>

// A folder of mode 0700 under $TMPDIR (or /tmp) for files that hold a user's data while a
// job runs. Created on first use; removed, with what it holds, when this ends, and on the
// signals CRemoveOnSignal covers.
class CPrivateFolder {
public:
    CPrivateFolder() = default;
    ~CPrivateFolder();
    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;

    // The folder, created now if need be; empty with error set (the system's reason) when
    // it cannot be made.
    const std::string& Path(std::string& error);

private:
    std::string m_path;
    std::unique_ptr<CRemoveOnSignal> m_guard;
};

// The system's text for errno's current value.
std::string SystemReason();
