#include "resources/StringTable.h"

#include <algorithm>

namespace {

constexpr StringEntry kStrings[] = {
#include "resources/strings_core.inc"
};

} // namespace

std::string FindString(std::span<const StringEntry> table, int id) {
    const auto it =
        std::find_if(table.begin(), table.end(), [id](const StringEntry& e) { return e.id == id; });
    return it == table.end() ? std::string() : std::string(it->text);
}

std::string LoadResString(int id) {
    return FindString(kStrings, id);
}

std::span<const StringEntry> CoreStrings() {
    return kStrings;
}
