// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The long option a misspelt word most likely meant ("--copeis" -> "--copies"), from the
// option table: the only one the word begins, else the one fewest edits away (a swap of
// two neighbours counts as one), when that is close enough to be a slip and no other is as
// close. Empty when there is no such option. word is the option's name without "=value".
std::string_view NearestLongOption(std::string_view word);
