// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/RecordingSurface.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/Charset.h"

namespace {

// Decodes UTF-8 leniently: an invalid byte counts as one character.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length: 0xE2 >> 4 is 14, so three bytes. 0 marks a
        // byte that cannot start a sequence.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A bad lead byte, or a sequence cut off by the end of the text, yields the byte's own
        // value and moves on by one, so the loop always advances.
        if (len == 0 || i + len > s.size()) {
            out.push_back(b);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; each further byte adds six. E2 82 AC goes 0x2,
        // 0x82, 0x20AC.
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += len;
    }
    return out;
}

std::string Encode(const std::u32string& s) {
    return ToUtf8(s);
}

} // namespace

// Both ends of each range are included. `ExtentOf` counts these East Asian characters as two
// cells.
bool RecordingSurface::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Derives the figures from the requested size by integer division, ignoring the sign of the
// height. Height -33 with width 0 gives 33, 4 and 16; height 40 with width 13 gives 40, 5 and 13.
// Height 1 without a width gives a character width of 0.
TextMetrics RecordingSurface::MetricsOf(const FontInfo& font) {
    const int h = std::abs(font.height);
    return TextMetrics{h, h / 8, font.width > 0 ? font.width : h / 2};
}

// Adds one average width per character, or two for a wide one, so extents are exact and
// predictable: at width 16, one narrow and one wide character take 48.
int RecordingSurface::ExtentOf(const FontInfo& font, std::string_view text) {
    const int cw = MetricsOf(font).aveCharWidth;
    int total = 0;
    for (char32_t c : Decode(text))
        total += IsWide(c) ? 2 * cw : cw;
    return total;
}

int RecordingSurface::GetDeviceCaps(DeviceCap cap) const {
    switch (cap) {
    case DeviceCap::HorzRes:
        return m_caps.horzRes;
    case DeviceCap::VertRes:
        return m_caps.vertRes;
    case DeviceCap::LogPixelsX:
        return m_caps.logPixelsX;
    case DeviceCap::LogPixelsY:
        return m_caps.logPixelsY;
    case DeviceCap::PhysicalWidth:
        return m_caps.physicalWidth;
    case DeviceCap::PhysicalHeight:
        return m_caps.physicalHeight;
    case DeviceCap::PhysicalOffsetX:
        return m_caps.physicalOffsetX;
    case DeviceCap::PhysicalOffsetY:
        return m_caps.physicalOffsetY;
    }
    // A cap not listed above reads as 0.
    return 0;
}

FontId RecordingSurface::CreateFontIndirect(const LogFont& font) {
    // The counter is shared with `CreateFont` and only goes up, so a deleted font's id is not
    // handed out again.
    const FontId id = m_nextFont++;
    m_fonts[id] = FontInfo{std::string(font.FaceName()),
                           font.height,
                           font.width,
                           font.weight,
                           font.italic != 0,
                           false};
    return id;
}

FontId RecordingSurface::CreateFont(int height, int width, int weight, std::string_view face) {
    const FontId id = m_nextFont++;
    m_fonts[id] = FontInfo{std::string(face), height, width, weight, false, false};
    return id;
}

// Returns the font selected before, which the caller needs to restore it before deleting its own.
// An unknown or deleted id throws and leaves both the selection and the record unchanged.
FontId RecordingSurface::SelectFont(FontId font) {
    auto it = m_fonts.find(font);
    if (it == m_fonts.end() || it->second.deleted)
        throw std::logic_error("select of an unknown or deleted font");
    const FontId previous = m_selected;
    m_selected = font;
    Call call;
    call.kind = Kind::SelectFont;
    call.font = font;
    m_calls.push_back(call);
    return previous;
}

// Enforces the order of font clean-up: select another font first, then delete this one, once. Font
// 0 is the stock font and cannot be deleted.
void RecordingSurface::DeleteFont(FontId font) {
    auto it = m_fonts.find(font);
    if (font == 0 || it == m_fonts.end() || it->second.deleted)
        throw std::logic_error("delete of an unknown, stock or deleted font");
    if (font == m_selected)
        throw std::logic_error("delete of the selected font");
    // The entry is marked rather than erased, so tests can still read the font's attributes
    // afterwards and `LiveFontCount` can tell which fonts were left over.
    it->second.deleted = true;
}

// `DeleteFont` refuses the selected font and `SelectFont` refuses deleted ones, so the selection
// does not come to point at a deleted font.
const RecordingSurface::FontInfo& RecordingSurface::Current() const {
    return m_fonts.at(m_selected);
}

TextMetrics RecordingSurface::GetTextMetrics() const {
    return MetricsOf(Current());
}

int RecordingSurface::GetTextExtent(std::string_view text) const {
    return ExtentOf(Current(), text);
}

void RecordingSurface::TextOut(int x, int y, std::string_view text) {
    Call call;
    call.kind = Kind::TextOut;
    call.x = x;
    call.y = y;
    call.text = std::string(text);
    call.font = m_selected;
    m_calls.push_back(call);
}

void RecordingSurface::TextOutGrid(int x, int y, std::u32string_view text,
                                   std::span<const int> columns, int endColumn, int cellWidth) {
    Call call;
    call.kind = Kind::TextOutGrid;
    call.x = x;
    call.y = y;
    call.text = ToUtf8(text);
    // Copied, because the span's owner may be gone by the time a test looks at the call.
    call.columns.assign(columns.begin(), columns.end());
    call.endColumn = endColumn;
    call.cellWidth = cellWidth;
    call.font = m_selected;
    call.rgb = m_textColor;
    m_calls.push_back(call);
}

void RecordingSurface::SetTextColor(std::uint32_t rgb) {
    // Kept as state as well as recorded, so that later `TextOutGrid` calls carry the colour in
    // force.
    m_textColor = rgb;
    Call call;
    call.kind = Kind::SetTextColor;
    call.rgb = rgb;
    m_calls.push_back(call);
}

std::string RecordingSurface::Shorten(std::string_view text, int width, unsigned flags) const {
    const FontInfo& font = Current();
    // Without an ellipsis flag the text comes back whole, even when it is too wide.
    if (ExtentOf(font, text) <= width || !(flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)))
        return std::string(text);
    std::u32string chars = Decode(text);
    const std::u32string dots = U"...";
    // Takes precedence when both flags are set. Characters go from the middle and the dots are put
    // back there: "abcdefghij" in a width of eight cells becomes "ab...cij".
    if (flags & DT_PATH_ELLIPSIS) {
        while (!chars.empty()) {
            chars.erase(chars.size() / 2, 1);
            std::u32string candidate = chars;
            candidate.insert(chars.size() / 2, dots);
            if (ExtentOf(font, Encode(candidate)) <= width)
                return Encode(candidate);
        }
        return "...";
    }
    // Drops characters from the end until the rest and the dots fit: the same ten letters in eight
    // cells become "abcde...".
    while (!chars.empty()) {
        chars.pop_back();
        if (ExtentOf(font, Encode(chars + dots)) <= width)
            return Encode(chars + dots);
    }
    // The dots are returned even if they are wider than `width`.
    return "...";
}

int RecordingSurface::DrawTextEx(std::string_view text, Rect& rect, unsigned flags) {
    // Shortening uses the width passed in, so it comes before `DT_CALCRECT` changes the rectangle.
    const std::string shown = Shorten(text, rect.Width(), flags);
    const int extent = GetTextExtent(shown);
    const int height = GetTextMetrics().height;
    // Measuring only resizes the rectangle to the shown text, keeping its top left corner; no call
    // is recorded.
    if (flags & DT_CALCRECT) {
        rect.right = rect.left + extent;
        rect.bottom = rect.top + height;
        return height;
    }
    Call call;
    call.kind = Kind::DrawText;
    call.rect = rect;
    call.text = shown;
    call.flags = flags;
    call.font = m_selected;
    call.y = rect.top;
    // `x` is where the text would start. With a rectangle from 100 to 200 and an extent of 48,
    // centred text starts at 126 and right-aligned text at 152. Centring wins if both flags are
    // set.
    if (flags & DT_CENTER)
        call.x = rect.left + (rect.Width() - extent) / 2;
    else if (flags & DT_RIGHT)
        call.x = rect.right - extent;
    else
        call.x = rect.left;
    m_calls.push_back(call);
    return height;
}

void RecordingSurface::FillRect(const Rect& rect, int red, int green, int blue) {
    Call call;
    call.kind = Kind::FillRect;
    call.rect = rect;
    call.red = red;
    call.green = green;
    call.blue = blue;
    m_calls.push_back(call);
}

void RecordingSurface::SetBkMode(BkMode mode) {
    m_bkMode = mode;
    Call call;
    call.kind = Kind::SetBkMode;
    call.mode = mode;
    m_calls.push_back(call);
}

void RecordingSurface::MoveTo(int x, int y) {
    Call call;
    call.kind = Kind::MoveTo;
    call.x = x;
    call.y = y;
    m_calls.push_back(call);
}

// Only the end point is stored; the start is the point of the preceding `MoveTo` or `LineTo` in
// the record.
void RecordingSurface::LineTo(int x, int y) {
    Call call;
    call.kind = Kind::LineTo;
    call.x = x;
    call.y = y;
    m_calls.push_back(call);
}

// Returns copies in the order the calls were made.
std::vector<RecordingSurface::Call> RecordingSurface::CallsOf(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : m_calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

int RecordingSurface::LiveFontCount() const {
    int n = 0;
    // Font 0 is left out because nobody has to delete it; a count of 0 means every created font
    // was deleted.
    for (const auto& [id, info] : m_fonts)
        if (id != 0 && !info.deleted)
            ++n;
    return n;
}
