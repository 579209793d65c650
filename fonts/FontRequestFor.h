// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

#include "fonts/ScaledFont.h"
#include "interfaces/LogFont.h"

// The largest em size a font is built with (about 490 points at 1200 dpi); bigger
// requests come from broken settings.
inline constexpr int kMaxFontPixelSize = 8192;

// Em size of a font record's height: a negative height is the character height, a
// positive one is taken as the same, 0 asks for 12 points at the device's resolution.
int FontPixelSize(std::int64_t height, int deviceDpiY);

// A record's weight on the 1-1000 scale (0 means normal, 400).
int FontWeight(std::int32_t weight);

// The printer font: a requested width is resolved against the face's own average width.
FontRequest RequestFor(const LogFont& font, int deviceDpiY);

// A font by parameters (the band fonts): a requested width is resolved against the
// letter-frequency average of the face.
FontRequest BandRequestFor(int height, int width, int weight, std::string_view face,
                           int deviceDpiY);
