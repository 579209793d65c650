// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "settings/IniFormat.h"
#include "settings/SettingsStore.h"

// The per-user settings store of both programs: an INI file (settings/IniFormat),
// Quenderly/Quenderly version 1.1.ini in $XDG_CONFIG_HOME, else in ~/.config.
//
// - Values are plain text; integers are written as decimal numbers, and a value read as
//   an integer that is not a whole decimal number within the range of int (white space,
//   Unicode's too, trimmed) gives the default.
// - Reads see the file as it is now: it is read again whenever it changed on disk.
// - A write takes the folder's lock, reads the file afresh, changes it and stores it whole
//   through a temporary file that is flushed to disk and renamed over the old one, so other
//   processes' values survive and a crash leaves the old file or the new one, never a mix.
//   Inside a batch the changes are stored all together at its end. A failure leaves the
//   old file as it was and is reported by the result and LastError.
class CIniStore : public ISettingsStore {
public:
    // The user's store.
    CIniStore();
    // A store in the given file (tests, fuzzing).
    explicit CIniStore(std::string path);
    ~CIniStore() override;

    CIniStore(const CIniStore&) = delete;
    CIniStore& operator=(const CIniStore&) = delete;

    // The user's file; a relative $XDG_CONFIG_HOME is ignored, as XDG asks.
    static std::string UserFile();
    const std::string& FileName() const { return m_path; }

    int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) override;
    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view defaultValue) override;
    bool WriteProfileInt(std::string_view section, std::string_view entry, int value) override;
    bool WriteProfileString(std::string_view section, std::string_view entry,
                            std::string_view value) override;
    bool DeleteSection(std::string_view section) override;
    std::size_t ValueCount(std::string_view section) const override;
    void BeginBatch() override;
    bool EndBatch() override;
    Error LastError() const override { return m_lastError; }

private:
    // A change, kept so that it can be applied again to the file as it is when it is saved.
    struct Edit {
        std::string section;
        std::string entry;
        std::string value;
        bool deletesSection = false;
    };
    static void Apply(const Edit& edit, CIniDocument& document);
    // Stores edit at once, or inside a batch holds it back and shows it to reads.
    bool Record(Edit edit);
    // The file as reads see it: the batch's view, else the file read again if it changed.
    const CIniDocument& Current() const;
    // Applies changes to the file as it is now and stores it; false with m_lastError set.
    bool Save(const std::vector<Edit>& changes);

    std::string m_path;
    Error m_lastError;
    int m_batchDepth = 0;
    std::vector<Edit> m_pending;
    CIniDocument m_batchView;

    // The file as last read, with what identified it on disk.
    mutable CIniDocument m_read;
    mutable bool m_readValid = false;
    mutable dev_t m_device = 0;
    mutable ino_t m_inode = 0;
    mutable off_t m_size = -1;
    mutable long long m_modified = 0;
};

// A stored integer: an optional sign and decimal digits within the range of int, white
// space (Unicode's too) around them; none for anything else.
std::optional<int> StoredInt(std::string_view text);
