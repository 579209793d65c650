// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PageStrings.h"

#include <QCoreApplication>

#include "resources/StringTable.h"

namespace {

// Looks up page strings by number in a table filled from PageStrings.inc, and translates them in
// the "PageStrings" context for display.
constexpr StringEntry kStrings[] = {
#include "pages/PageStrings.inc"
};

} // namespace

std::string LoadPageString(int id) {
    return FindString(kStrings, id);
}

QString PageText(int id) {
    return QCoreApplication::translate("PageStrings", LoadPageString(id).c_str());
}
