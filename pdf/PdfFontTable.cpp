// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfFontTable.h"

#include "fonts/FontRequestFor.h"

// Hands out scaled fonts by request and by id. Both Create() overloads turn their arguments into a
// FontRequest, and Add() gives the font from Make() a new id, so several ids can share one font.
// m_mutex guards the maps and the id counter; it is not recursive, so code that holds it calls
// MakeLocked() and not Make().
CPdfFontTable::CPdfFontTable(int dpi, CFontResolver* resolver) : m_dpi(dpi), m_resolver(resolver) {}

const std::shared_ptr<const CScaledFont>& CPdfFontTable::Stock() const {
    // This takes m_mutex itself, so Get() calls it before locking. The once flag lets later calls
    // read m_stock without the lock.
    std::call_once(m_stockOnce, [this] {
        LogFont stock;
        stock.height = 0;
        stock.pitchAndFamily = 0;
        stock.SetFaceName("");
        const FontRequest request = RequestFor(stock, m_dpi);
        std::lock_guard lock(m_mutex);
        m_stock = MakeLocked(request);
    });
    return m_stock;
}

CPdfFontTable::RequestKey CPdfFontTable::KeyOf(const FontRequest& request) {
    // Requests equal in these fields share one font, so a field that changes the font has to be
    // part of the key.
    return RequestKey{request.family,
                      request.pixelSize,
                      request.weight,
                      request.italic,
                      request.monospaceHint,
                      request.width,
                      static_cast<int>(request.widthRule),
                      request.colourPictures};
}

std::shared_ptr<const CScaledFont> CPdfFontTable::Make(const FontRequest& request) {
    std::lock_guard lock(m_mutex);
    return MakeLocked(request);
}

std::shared_ptr<const CScaledFont> CPdfFontTable::MakeLocked(const FontRequest& request) const {
    // The caller holds m_mutex. Entries of m_made are not dropped, so a request is resolved once
    // in the table's life.
    const RequestKey key = KeyOf(request);
    auto made = m_made.find(key);
    if (made == m_made.end())
        made = m_made
                   .emplace(key, std::make_shared<const CScaledFont>(
                                     CScaledFont::Make(request, m_resolver)))
                   .first;
    return made->second;
}

FontId CPdfFontTable::Add(const FontRequest& request, unsigned decoration) {
    auto font = Make(request);
    std::lock_guard lock(m_mutex);
    const FontId id = m_next++;
    m_fonts.emplace(id, std::move(font));
    // Plain fonts get no entry; Decoration() reads a missing one as 0.
    if (decoration != 0)
        m_decorations.emplace(id, decoration);
    return id;
}

unsigned CPdfFontTable::DecorationOf(const LogFont& font) {
    return (font.underline != 0 ? kUnderline : 0u) | (font.strikeOut != 0 ? kStrikeOut : 0u);
}

unsigned CPdfFontTable::Decoration(FontId font) const {
    std::lock_guard lock(m_mutex);
    auto it = m_decorations.find(font);
    return it == m_decorations.end() ? 0 : it->second;
}

FontId CPdfFontTable::Create(const LogFont& font) {
    return Add(RequestFor(font, m_dpi), DecorationOf(font));
}

FontId CPdfFontTable::Create(int height, int width, int weight, std::string_view face) {
    return Add(BandRequestFor(height, width, weight, face, m_dpi), 0);
}

std::shared_ptr<const CScaledFont> CPdfFontTable::Get(FontId font) const {
    if (font == 0)
        return Stock();
    std::lock_guard lock(m_mutex);
    auto it = m_fonts.find(font);
    return it == m_fonts.end() ? nullptr : it->second;
}

void CPdfFontTable::Delete(FontId font) {
    if (font == 0)
        return;
    std::lock_guard lock(m_mutex);
    // Only the id goes: m_made and whoever got the pointer from Get() still hold the font.
    m_fonts.erase(font);
    m_decorations.erase(font);
}
