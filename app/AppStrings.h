// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QString;

// Strings of the application shell by number: the command prompts (under the command's
// number, app/Commands.h) and the titles of the settings tabs, in tab order.
enum AppStringId : int {
    IDS_TAB_FILES = 61447,
    IDS_TAB_PAPER,
    IDS_TAB_PAGE,
    IDS_TAB_HEADER_FOOTER,
    IDS_TAB_FONT,
    IDS_TAB_FILE_EXT,
};

// The text of a shell string; empty for an unknown number.
std::string LoadAppString(int id);
// The same text in the user's language, for display.
QString AppText(int id);
