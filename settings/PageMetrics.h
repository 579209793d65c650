// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Figures that the printable-area computation and the engine's layout must share.

// A font's average character width is the extent of this text divided by its length. The
// letters are part of the figure: another text would give another width.
inline constexpr std::string_view kMeasuringText = "ABCDEFGHIJKLMNOPQRSTUVWZXZ";

// The most characters a row holds, and the largest tab spacing.
inline constexpr int kRowLimit = 999;

// The grey (each of red, green and blue) behind the header and footer bands and the row
// numbers.
inline constexpr int kBandGrey = 230;
