// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "paper/JobPaper.h"

// The paper the system is set to, through libpaper: $PAPERSIZE, else the file $PAPERCONF
// or /etc/papersize names. None when neither says anything, so the caller can fall back on
// the locale's paper.
std::optional<JobPaper> SystemPaper();

// The paper libpaper knows by a name, in any case ("A4", "letter", "Legal", "a3"); none for
// a name it does not know. The name is kept as given.
std::optional<JobPaper> NamedPaper(const std::string& name);

// The paper of a locale's LC_PAPER (empty: the user's, from LC_ALL, LC_PAPER and LANG):
// Letter where the locale's paper is 216 x 279 mm (the US, Canada, ...), else A4, also
// for the C locale and one that is not installed.
JobPaper LocalePaper(const char* locale = "");

// The paper of a job with no printer paper known, the same in both programs: the system's,
// else the user's locale's.
JobPaper DefaultPaper();
