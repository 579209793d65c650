// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QString;

// Strings of the settings pages by number.
enum PageStringId : int {
    IDS_STYLE_NORMAL = 61466,
    IDS_STYLE_BOLD = 61467,
    IDS_STYLE_ITALIC = 61468,
    IDS_STYLE_BOLD_ITALIC = 61469,
    IDS_ENTER_INTEGER = 61712,
};

// The text of a page string; empty for an unknown number.
std::string LoadPageString(int id);
// The same text in the user's language, for display.
QString PageText(int id);
