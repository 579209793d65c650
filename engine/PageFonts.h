// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/PrintFile.h"

// The four fonts of a drawing, created on its surface and deleted with it.
class CPrintFile::Fonts {
public:
    // Text and band come from the same layout fields Measure used, so a page is drawn in the fonts
    // its geometry was taken from.
    Fonts(ISurface& dc, const PageLayout& l)
        : m_dc(dc), text(dc.CreateFontIndirect(l.textFont)),
          band(dc.CreateFont(l.bandFont.height, l.bandFont.width, l.bandFont.weight, "Arial")),
          folder(
              dc.CreateFont(l.folderFont.height, l.folderFont.width, l.folderFont.weight, "Arial")),
          name(dc.CreateFont(l.nameFont.height, l.nameFont.width, l.nameFont.weight, "Arial")) {}
    ~Fonts() {
        for (const FontId font : {text, band, folder, name})
            m_dc.DeleteFont(font);
    }
    // A copy would delete the same four fonts a second time.
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

private:
    // The destructor still calls the surface, so it must outlive this object.
    ISurface& m_dc;

public:
    const FontId text;
    const FontId band;
    const FontId folder;
    const FontId name;
};
