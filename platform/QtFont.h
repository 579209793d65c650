// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include <QFont>

#include "fonts/FontRequestFor.h" // kMaxFontPixelSize
#include "interfaces/LogFont.h"

class QPaintDevice;

// Pixel size of a font record's height on a device: a negative height is the character
// height, a positive one is taken as the same, 0 asks for the device's 12 points.
int QtFontPixelSize(std::int64_t height, int deviceDpiY);

// A font record's weight on Qt's 1..1000 scale (0 means normal).
int QtFontWeight(std::int32_t weight);

// The QFont for a font record, measured on `device`: family = face name, pixel size and
// weight as above, italic, underline, strike-out, fixed pitch as a style hint, and a
// stretch that makes the average character width match a non-zero requested width.
QFont MakeQtFont(const LogFont& font, QPaintDevice& device);
