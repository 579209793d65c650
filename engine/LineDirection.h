// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The direction of a paragraph from its first strong character (rules P2 and P3 of the
// Unicode Bidirectional Algorithm: what an isolate holds does not count); left to right
// when it has none.
bool StartsRightToLeft(std::u32string_view paragraph);
