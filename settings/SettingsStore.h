// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "interfaces/Error.h"

// The per-user settings store: sections of named integer and string values. Section and
// value names compare without regard to case.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    virtual int GetProfileInt(std::string_view section, std::string_view entry,
                              int defaultValue) = 0;
    virtual std::string GetProfileString(std::string_view section, std::string_view entry,
                                         std::string_view defaultValue) = 0;
    // Writes report failure through their result; saving goes on regardless.
    virtual bool WriteProfileInt(std::string_view section, std::string_view entry, int value) = 0;
    virtual bool WriteProfileString(std::string_view section, std::string_view entry,
                                    std::string_view value) = 0;
    virtual bool DeleteSection(std::string_view section) = 0;
    // How many values the section holds (0 when it is absent). Bounds how far a count
    // read from the store is believed.
    virtual std::size_t ValueCount(std::string_view section) const = 0;

    // Between BeginBatch and EndBatch, writes and deletes may be held back and stored
    // together, all or none, and reads may see the store as it was at BeginBatch plus the
    // batch's own changes. EndBatch reports whether the changes reached the store. Stores
    // that work at once need not override them.
    virtual void BeginBatch() {}
    virtual bool EndBatch() { return true; }
    // Why the last write or batch that failed did not reach the store: the file, and the
    // errno where a system call failed; no failure when nothing failed.
    virtual Error LastError() const { return {}; }
};
