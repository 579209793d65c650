#include "resources/StringTable.h"

#include <algorithm>
#include <iterator>

namespace {

struct Entry {
    int id;
    const char* text;
};

// Each part of the program keeps its strings in its own list; the lists are joined here.
constexpr Entry kStrings[] = {
#include "resources/strings_core.inc"
#include "resources/strings_app.inc"
#include "resources/strings_pages.inc"
};

} // namespace

std::string LoadResString(int id) {
    auto it = std::find_if(std::begin(kStrings), std::end(kStrings),
                           [id](const Entry& e) { return e.id == id; });
    return it == std::end(kStrings) ? std::string() : std::string(it->text);
}
