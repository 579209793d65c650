// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "paper/JobPaper.h"

class QLocale;

// The paper the system is set to, through libpaper: $PAPERSIZE, else the file $PAPERCONF
// or /etc/papersize names. None when neither says anything, so the caller can fall back on
// the locale's paper.
std::optional<JobPaper> SystemPaper();

// The paper of a job with no printer paper known: the system's, else the locale's.
JobPaper DefaultPaper(const JobPaper& localePaper);
