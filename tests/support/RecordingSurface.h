// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

#include "interfaces/Surface.h"

// A drawing surface that records every call, with exact, deterministic metrics:
//  - a font of height h (sign ignored) and width w has tmHeight |h|, tmExternalLeading
//    |h| / 8 and an average character width w, or |h| / 2 when w is 0;
//  - the stock font (id 0) is a font of height 10;
//  - a string measures the sum of its characters: 2 x width for a wide East Asian
//    character, 1 x width for any other code point (UTF-8 decoded);
//  - DT_END_ELLIPSIS drops characters from the end and appends "..." until the text fits;
//    DT_PATH_ELLIPSIS drops characters from the middle and puts "..." there; a text that
//    cannot fit at all becomes "...";
//  - DrawTextEx places text at rect.left, centred (left + (width - extent) / 2) or right
//    aligned (right - extent), top at rect.top; DT_CALCRECT sets rect.right = left +
//    extent and rect.bottom = top + tmHeight and records nothing.
class RecordingSurface : public ISurface {
public:
    struct Caps {
        int horzRes = 3408;
        int vertRes = 2380;
        int logPixelsX = 300;
        int logPixelsY = 300;
        int physicalWidth = 3508;
        int physicalHeight = 2480;
        int physicalOffsetX = 50;
        int physicalOffsetY = 50;
    };

    enum class Kind {
        TextOut,
        DrawText,
        FillRect,
        MoveTo,
        LineTo,
        SelectFont,
        SetBkMode,
        TextOutGrid,
        SetTextColor
    };

    struct Call {
        Kind kind = Kind::TextOut;
        int x = 0; // TextOut(Grid), DrawText (where the text starts), MoveTo, LineTo
        int y = 0;
        Rect rect;                // DrawText (the box given), FillRect
        std::string text;         // TextOut(Grid) as UTF-8, DrawText (after ellipsis shortening)
        std::vector<int> columns; // TextOutGrid: the column of each code point
        int endColumn = 0;        // TextOutGrid: the column after the row's last cluster
        int cellWidth = 0;        // TextOutGrid
        unsigned flags = 0;       // DrawText
        FontId font = 0;          // the font selected when the call was made
        int red = 0, green = 0, blue = 0; // FillRect
        BkMode mode = BkMode::Opaque;     // SetBkMode
        std::uint32_t rgb = 0;            // SetTextColor, and the text colour of TextOutGrid
    };

    struct FontInfo {
        std::string face;
        int height = 0; // as requested (may be negative)
        int width = 0;
        int weight = 0;
        bool italic = false;
        bool deleted = false;
    };

    RecordingSurface() = default;
    explicit RecordingSurface(const Caps& caps) : m_caps(caps) {}

    int GetDeviceCaps(DeviceCap cap) const override;
    FontId CreateFontIndirect(const LogFont& font) override;
    FontId CreateFont(int height, int width, int weight, std::string_view face) override;
    FontId SelectFont(FontId font) override;
    void DeleteFont(FontId font) override;
    TextMetrics GetTextMetrics() const override;
    int GetTextExtent(std::string_view text) const override;
    void TextOut(int x, int y, std::string_view text) override;
    // Recorded as one call, not through the default's TextOut per cluster.
    void TextOutGrid(int x, int y, std::u32string_view text, std::span<const int> columns,
                     int endColumn, int cellWidth) override;
    int DrawTextEx(std::string_view text, Rect& rect, unsigned flags) override;
    void SetTextColor(std::uint32_t rgb) override;
    void FillRect(const Rect& rect, int red, int green, int blue) override;
    void SetBkMode(BkMode mode) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

    // Inspection.
    Caps& caps() { return m_caps; }
    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call> CallsOf(Kind kind) const;
    void ClearCalls() { m_calls.clear(); }
    const FontInfo& Font(FontId id) const { return m_fonts.at(id); }
    FontId SelectedFont() const { return m_selected; }
    int LiveFontCount() const; // created and not yet deleted
    BkMode CurrentBkMode() const { return m_bkMode; }

    // Metrics of a font as documented above.
    static TextMetrics MetricsOf(const FontInfo& font);
    static int ExtentOf(const FontInfo& font, std::string_view text);
    static bool IsWide(char32_t c);

private:
    const FontInfo& Current() const;
    std::string Shorten(std::string_view text, int width, unsigned flags) const;

    Caps m_caps;
    std::map<FontId, FontInfo> m_fonts{{0, FontInfo{"Stock", 10, 0, 400, false, false}}};
    FontId m_nextFont = 1;
    FontId m_selected = 0;
    BkMode m_bkMode = BkMode::Opaque;
    std::uint32_t m_textColor = 0;
    std::vector<Call> m_calls;
};
