// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "cli/SettingNames.h"
#include "settings/SettingsStore.h"

// The user's store with some values held for one run: reads of those values give the held
// value (names compared without regard to case, the last given value winning), everything
// else, writes included, goes to the user's store unchanged.
class CRunSettingsStore : public ISettingsStore {
public:
    CRunSettingsStore(ISettingsStore& store, std::vector<SettingValue> held)
        : m_store(store), m_held(std::move(held)) {}

    int GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) override;
    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view defaultValue) override;
    bool WriteProfileInt(std::string_view section, std::string_view entry, int value) override {
        return m_store.WriteProfileInt(section, entry, value);
    }
    bool WriteProfileString(std::string_view section, std::string_view entry,
                            std::string_view value) override {
        return m_store.WriteProfileString(section, entry, value);
    }
    bool DeleteSection(std::string_view section) override { return m_store.DeleteSection(section); }
    std::size_t ValueCount(std::string_view section) const override {
        return m_store.ValueCount(section);
    }
    void BeginBatch() override { m_store.BeginBatch(); }
    bool EndBatch() override { return m_store.EndBatch(); }
    Error LastError() const override { return m_store.LastError(); }

private:
    const SettingValue* Held(std::string_view section, std::string_view entry) const;

    ISettingsStore& m_store;
    std::vector<SettingValue> m_held;
};
