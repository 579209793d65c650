// SPDX-License-Identifier: GPL-3.0-or-later
#include "paper/PdfPrinterSettings.h"

#include "paper/LayoutDevice.h"
#include "pdf/PdfFontTable.h"
#include "pdf/PdfSurface.h"

// Keeps the orientation in memory, where reading and setting it cannot fail, and creates PDF
// surfaces from the stored paper. The landscape argument, not the stored orientation, decides how
// such a surface is turned.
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
