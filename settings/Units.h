#pragma once

// Converts a length in millimetres to device units at the given resolution:
// trunc(dpi * mm / 25.4), computed in double and truncated toward zero.
// Safe for any input: NaN gives 0, and a result beyond the range of int (including
// infinities) saturates to INT_MIN or INT_MAX, so no conversion is undefined.
int MillimetresToDevice(double mm, int dotsPerInch);
