#include "pages/PageStrings.h"

#include "resources/StringTable.h"

namespace {

constexpr StringEntry kStrings[] = {
#include "pages/PageStrings.inc"
};

} // namespace

std::string LoadPageString(int id) {
    return FindString(kStrings, id);
}
