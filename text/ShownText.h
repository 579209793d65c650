// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The core's string table in the user's language, through the text translator. The layers
// below hand over English table texts, on their own or with a file name put in for "%1";
// both are translated here, where they are shown. Any other text passes unchanged.
std::string ShownText(std::string_view english);

// The table text under `id` in the user's language.
std::string CoreText(int id);

// Hands the engine, which prints its page and date words itself, those words in the user's
// language; called once a translator is installed.
void TranslateEngineWords();
