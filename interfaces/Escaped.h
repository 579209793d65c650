// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// text as it may be shown: a name from outside (a file, a queue, a word of the command
// line) reaches a terminal, a PDF's title or a queue's job list with its control
// characters written out, so it cannot move the cursor, recolour the terminal or forge a
// line of its own. C0 controls and DEL become \n, \t, \r or \xHH, C1 controls \u0080 to
// \u009f, and a byte that is no UTF-8 \xHH; everything else stays. Escaping twice changes
// nothing more.
std::string Escaped(std::string_view text);
