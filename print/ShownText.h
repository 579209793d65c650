// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include <QString>

// The core's string table in the user's language. The Qt-free layers hand over English
// table texts, on their own or with a file name put in for "%1"; both are translated here,
// where they are shown. Any other text passes unchanged.
QString ShownText(std::string_view english);

// The table text under `id` in the user's language.
QString CoreText(int id);
