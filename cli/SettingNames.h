// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The values of the settings file that can be set for one run, by the names the file uses.
// Names compare without regard to case, as the store compares them.

// One value to hold for the run, named as the store names it.
struct SettingValue {
    std::string section;
    std::string name;
    std::string value;

    bool operator==(const SettingValue&) const = default;
};

// What a --set argument ("NAME=VALUE" or "SECTION/NAME=VALUE") gives: the value, or error
// saying what is wrong and what would be accepted.
struct SettingLookup {
    std::optional<SettingValue> value;
    std::string error;
};

SettingLookup ParseSetting(std::string_view assignment);

// The same for a value whose section and name are known (the named options use it), so its
// range is checked once, in one place.
SettingLookup CheckSetting(std::string_view section, std::string_view name, std::string_view value);

inline constexpr const char* kMiscSection = "Misc settings";
inline constexpr const char* kFontSection = "Printer Font";
