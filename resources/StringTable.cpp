// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/StringTable.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr StringEntry kStrings[] = {
#include "resources/strings_core.inc"
};

// Created on first use and returned by reference, so SetLocalText and LoadResString work on one
// map.
std::map<int, std::string>& LocalTexts() {
    static std::map<int, std::string> texts;
    return texts;
}

} // namespace

std::string FindString(std::span<const StringEntry> table, int id) {
    // A linear search; with a duplicate number the first row wins.
    const auto it =
        std::find_if(table.begin(), table.end(), [id](const StringEntry& e) { return e.id == id; });
    return it == table.end() ? std::string() : std::string(it->text);
}

std::string LoadResString(int id) {
    const auto& local = LocalTexts();
    const auto it = local.find(id);
    // A local text wins even when it is empty.
    return it != local.end() ? it->second : FindString(kStrings, id);
}

void SetLocalText(int id, std::string text) {
    LocalTexts()[id] = std::move(text);
}

// Local texts are left out, so callers match against the built-in English.
std::span<const StringEntry> CoreStrings() {
    return kStrings;
}
