// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunSettingsStore.h"

#include <algorithm>

#include "cli/OptionValues.h"

namespace {

// Folds only the ASCII letters, so the locale has no effect. The sizes are compared first because
// this form of std::equal would otherwise read past the end of a shorter b.
bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

// The result points into m_held, so it lasts only as long as that vector is unchanged; null means
// nothing is held under this name.
const SettingValue* CRunSettingsStore::Held(std::string_view section,
                                            std::string_view entry) const {
    // The last value given for a name wins.
    for (std::size_t i = m_held.size(); i-- > 0;) {
        const SettingValue& held = m_held[i];
        if (SameName(held.section, section) && SameName(held.name, entry))
            return &held;
    }
    return nullptr;
}

int CRunSettingsStore::GetProfileInt(std::string_view section, std::string_view entry,
                                     int defaultValue) {
    // A held value that is not a whole number, such as a margin of "12.5", is passed over here,
    // and the user's store answers instead.
    if (const SettingValue* held = Held(section, entry)) {
        if (const std::optional<long long> value = ParseInteger(held->value))
            return int(*value);
    }
    return m_store.GetProfileInt(section, entry, defaultValue);
}

// Held text is returned as it stands, even for numeric settings, and defaultValue is not
// consulted.
std::string CRunSettingsStore::GetProfileString(std::string_view section, std::string_view entry,
                                                std::string_view defaultValue) {
    if (const SettingValue* held = Held(section, entry))
        return held->value;
    return m_store.GetProfileString(section, entry, defaultValue);
}
