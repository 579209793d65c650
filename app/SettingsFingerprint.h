// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class CQuenderlyDoc;

// Everything "Save settings" would write for the record, in the order it writes it, so
// two fingerprints are equal exactly when saving would store the same settings.
std::string SettingsFingerprint(CQuenderlyDoc& doc);
