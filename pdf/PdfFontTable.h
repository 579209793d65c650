// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

#include "fonts/ScaledFont.h"
#include "interfaces/LogFont.h"
#include "interfaces/Surface.h"

class CFontResolver;

// The fonts of a job's PDF surfaces. Each font is made once per request (Make) and shared
// by every surface and thread that asks for it. Fonts created here (Create) have ids that
// every surface of the job can select; fonts a surface creates itself are its own, like a
// device context's. Id 0 is the stock font.
class CPdfFontTable {
public:
    // resolver: the shared one when null; dpi: the device's vertical resolution.
    explicit CPdfFontTable(int dpi, CFontResolver* resolver = nullptr);

    int Dpi() const { return m_dpi; }
    // The font for a request, made on first use.
    std::shared_ptr<const CScaledFont> Make(const FontRequest& request);

    // Ids below kSurfaceFontBase; surfaces number their own fonts from there.
    static constexpr FontId kSurfaceFontBase = 1 << 24;
    FontId Create(const LogFont& font);
    FontId Create(int height, int width, int weight, std::string_view face);
    // nullptr when the id is unknown or deleted. The stock font is made on first use.
    std::shared_ptr<const CScaledFont> Get(FontId font) const;
    // Lines a font record asks to draw with the text.
    enum Decoration : unsigned { kUnderline = 1, kStrikeOut = 2 };
    static unsigned DecorationOf(const LogFont& font);
    unsigned Decoration(FontId font) const;
    void Delete(FontId font);

    using RequestKey = std::tuple<std::string, int, int, bool, bool, int, int, bool>;
    static RequestKey KeyOf(const FontRequest& request);

private:
    FontId Add(const FontRequest& request, unsigned decoration);
    std::shared_ptr<const CScaledFont> MakeLocked(const FontRequest& request) const;
    const std::shared_ptr<const CScaledFont>& Stock() const;

    int m_dpi;
    CFontResolver* m_resolver;
    mutable std::mutex m_mutex;
    std::map<FontId, std::shared_ptr<const CScaledFont>> m_fonts;
    std::map<FontId, unsigned> m_decorations;
    mutable std::map<RequestKey, std::shared_ptr<const CScaledFont>> m_made;
    // Most jobs select fonts of their own and never draw with the stock font.
    mutable std::once_flag m_stockOnce;
    mutable std::shared_ptr<const CScaledFont> m_stock;
    FontId m_next = 1;
};
