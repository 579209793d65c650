// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class ISurface;

// The application's current printer settings (shared with the print and setup dialogs),
// and the default printer the printable-area figures are measured on.
class IPrinterSettings {
public:
    virtual ~IPrinterSettings() = default;

    // False when no printer settings can be obtained (no printer installed).
    virtual bool GetLandscape(bool& landscape) = 0;
    virtual bool SetLandscape(bool landscape) = 0;

    // A measuring surface of the default printer in the given orientation, without a
    // dialog and without touching the application's settings; nullptr when there is none.
    virtual std::unique_ptr<ISurface> CreateDefaultPrinterSurface(bool landscape) = 0;
};
