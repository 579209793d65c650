// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The language messages are shown in, from the environment (LC_ALL, LC_MESSAGES, LANG,
// LANGUAGE), before any translation is loaded.

// The C locale: untranslated messages, whatever LANGUAGE lists, as gettext has it.
bool MessagesInC();
