// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Controls are found by their template number: it is their object name.
QString ControlName(int id);

// Gives a freshly made control its number and returns it, so construction reads in one line.
template <typename Control> Control* Numbered(Control* control, int id) {
    control->setObjectName(ControlName(id));
    return control;
}

// The integer at the start of a text the way atoi reads it: leading blanks, an optional
// sign, then digits; 0 without digits. Numbers beyond int saturate instead of overflowing.
int LeadingInt(const QString& text);

// A margin as the edit boxes show it: "%gmm" with the locale's decimal separator, which
// ParseMargin reads back to the same value.
QString MarginDisplayText(double mm);
