// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The program's translations without Qt: translations/*.ts, compiled at build time into
// gettext catalogues <folder>/<language>/LC_MESSAGES/quenderly.mo. From this call on,
// Translate() looks sentences up there by their context and source text, in the language
// of LC_MESSAGES (and LANGUAGE), which the caller has set with setlocale. Translations come
// in UTF-8 whatever the locale's character set. A language without a catalogue, or the C
// locale in any of its spellings (C.UTF-8 too, whatever LANGUAGE says), keeps the English
// text.
void UseMessageCatalogue(const std::string& folder);

// The translation of source in context, or source itself where the catalogue has none.
std::string CataloguedText(const char* context, const char* source);
