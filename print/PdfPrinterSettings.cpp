// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PdfPrinterSettings.h"

#include "pdf/PdfFontTable.h"
#include "pdf/PdfSurface.h"
#include "print/LayoutDevice.h"

// Keeps the orientation in memory and creates the measuring surface from the given paper,
// following the landscape argument and not the stored value, with the font table at the device's
// own dpi.
bool CPdfPrinterSettings::GetLandscape(bool& landscape) {
    landscape = m_landscape;
    return true;
}

bool CPdfPrinterSettings::SetLandscape(bool landscape) {
    m_landscape = landscape;
    return true;
}

std::unique_ptr<ISurface> CPdfPrinterSettings::CreateDefaultPrinterSurface(bool landscape) {
    const PdfDevice device = PdfStandInDevice(m_paper, landscape);
    return std::make_unique<CPdfSurface>(device, std::make_shared<CPdfFontTable>(device.dpi));
}
