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

// The fonts created on PDF surfaces, shared by every surface of a job so that a font made
// while measuring (on one surface) can be selected while drawing a sheet (on another, on
// any thread). Id 0 is the stock font. Creating a font that was made before (the same
// request) is a lookup: drawing code may create and delete its fonts for every page.
class CPdfFontTable {
public:
    // resolver: the shared one when null; dpi: the device's vertical resolution.
    explicit CPdfFontTable(int dpi, CFontResolver* resolver = nullptr);

    FontId Create(const LogFont& font);
    FontId Create(int height, int width, int weight, std::string_view face);
    // nullptr when the id is unknown or deleted.
    std::shared_ptr<const CScaledFont> Get(FontId font) const;
    void Delete(FontId font);

private:
    FontId Add(const FontRequest& request);

    int m_dpi;
    CFontResolver* m_resolver;
    mutable std::mutex m_mutex;
    std::map<FontId, std::shared_ptr<const CScaledFont>> m_fonts;
    using RequestKey = std::tuple<std::string, int, int, bool, bool, int, int>;
    std::map<RequestKey, std::shared_ptr<const CScaledFont>> m_made;
    FontId m_next = 1;
};
