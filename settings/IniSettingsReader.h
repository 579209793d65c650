// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "settings/SettingsStore.h"

// The settings file read without Qt, for the command's own PDF runs: the same file, the
// same codec and the same answers as the program's store, which reads it through
// QSettings. Where the two could differ (a name that is not plain ASCII or holds a '/' or
// '\', a value that is not UTF-8) the reader says it cannot vouch for the file, and the
// run goes to the whole program instead. It never writes.
class CIniSettingsReader final : public ISettingsStore {
public:
    // Reads path now; a missing or unreadable file reads as empty, as QSettings has it.
    explicit CIniSettingsReader(const std::string& path);

    // The user's file: Quenderly/<title>.ini in $XDG_CONFIG_HOME, else in ~/.config; empty
    // when neither names an absolute folder.
    static std::string UserFile();

    // False when the file holds something only the program's store reads for sure.
    bool Vouched() const { return m_vouched; }

    int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) override;
    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view defaultValue) override;
    bool WriteProfileInt(std::string_view, std::string_view, int) override { return false; }
    bool WriteProfileString(std::string_view, std::string_view, std::string_view) override {
        return false;
    }
    bool DeleteSection(std::string_view) override { return false; }
    std::size_t ValueCount(std::string_view section) const override;
    std::string LastError() const override;

private:
    struct Names {
        std::string group;
        std::string key;
    };
    // The names as the file spells them, found without regard to case; the first spelling
    // in the order of the sorted paths wins, as the program's store has it.
    Names Find(std::string_view section, std::string_view entry) const;
    std::optional<std::string> Stored(std::string_view section, std::string_view entry) const;

    bool m_vouched = true;
    // "group/key" (a bare name outside any section), sorted; the last one read wins.
    std::map<std::string, std::string> m_values;
    std::unordered_map<std::string, std::string> m_groups;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> m_keys;
};

// A stored integer as the program's store reads one: white space (Unicode's too) trimmed,
// an optional sign and decimal digits, within the range of int, up to a NUL if there is one.
std::optional<int> StoredInt(std::string_view text);
