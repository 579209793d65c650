// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPrinter;

// What a job on a CUPS queue asks for, read from the dialogs' printer.

// The IPP media name of the printer's paper ("iso_a4_210x297mm"), empty for a custom size.
QString CupsMediaName(const QPrinter& printer);
// The CUPS "sides" value for the printer's duplex setting.
QString CupsSides(const QPrinter& printer);
