// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppStrings.h"

#include <QCoreApplication>

#include "app/Commands.h"
#include "resources/StringTable.h"

namespace {

// Looks shell strings up by number in one table built into the program; AppText then uses the text
// found as its translation key.
constexpr StringEntry kStrings[] = {
#include "app/AppStrings.inc"
};

} // namespace

std::string LoadAppString(int id) {
    return FindString(kStrings, id);
}

QString AppText(int id) {
    return QCoreApplication::translate("AppStrings", LoadAppString(id).c_str());
}
