// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/Surface.h"
#include "pdf/PdfDevice.h"
#include "pdf/PdfFontTable.h"
#include "pdf/PdfPage.h"

class CDeflater;

// The drawing surface of a PDF page. Fonts created on it are its own (select them on this
// surface); fonts from CPdfFontTable::Create can be selected on any surface of the table.
// Measures with the font layer's tables (the same
// figures whichever thread asks) and draws into a CPdfPage; Finish() hands over the page
// and leaves the surface blank for the next one, with the stock font selected, an opaque
// background and the pen at (0, 0), so a sheet never depends on the one drawn before.
//
// Grid rows (TextOutGrid) are placed as PlaceGrid places them for every surface: each
// cluster at x + column * cellWidth exactly, narrowed to its cells when wider; other text
// is placed by the measured advances, without kerning. A MoveTo followed by the five
// LineTo calls of the wrap arrow becomes one use of a shared form.
class CPdfSurface final : public ISurface {
public:
    CPdfSurface(const PdfDevice& device, std::shared_ptr<CPdfFontTable> fonts);

    const PdfDevice& Device() const { return m_device; }
    const std::shared_ptr<CPdfFontTable>& Fonts() const { return m_fonts; }
    // The font selected now.
    const std::shared_ptr<const CScaledFont>& SelectedFont() const;

    int GetDeviceCaps(DeviceCap cap) const override;
    FontId CreateFontIndirect(const LogFont& font) override;
    FontId CreateFont(int height, int width, int weight, std::string_view face) override;
    FontId SelectFont(FontId font) override;
    void DeleteFont(FontId font) override;

    TextMetrics GetTextMetrics() const override;
    int GetTextExtent(std::string_view text) const override;

    void TextOut(int x, int y, std::string_view text) override;
    void TextOutGrid(int x, int y, std::u32string_view text, std::span<const int> columns,
                     int endColumn, int cellWidth) override;
    void TextOutGridPart(int x, int y, std::u32string_view text, std::span<const int> columns,
                         int endColumn, int cellWidth, std::size_t begin, std::size_t end) override;
    void GridShownColumns(std::u32string_view text, std::span<const int> columns, int endColumn,
                          std::vector<int>& shown) const override;
    void SetGridReading(const GridReading& reading) override;
    int DrawTextEx(std::string_view text, Rect& rect, unsigned flags) override;

    void SetTextColor(std::uint32_t rgb) override;
    void FillRect(const Rect& rect, int red, int green, int blue) override;
    void SetBkMode(BkMode mode) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

    // The page drawn so far, compressed by deflater.
    PdfFinishedPage Finish(CDeflater& deflater);

private:
    const CScaledFont& Font() const { return *SelectedFont(); }
    FontId AddFont(const FontRequest& request, unsigned decoration);
    // Underline and strike-out of the selected font from left to right of a text at top.
    void Decorate(double left, double right, int top);
    std::shared_ptr<const CScaledFont> Find(FontId font) const;
    void FlushPath();
    // Text placed by advances from (x, top).
    void DrawRun(int x, int top, std::u32string_view text);
    void OpaqueBox(int left, int top, int right);
    // Writes a row of one-byte codes straight away; false when the row needs more.
    bool DrawCodeRow(int x, int y, std::u32string_view text, std::span<const int> columns,
                     int endColumn, int cellWidth);
    void EmitGlyphs(int top, int cellWidth);

    PdfDevice m_device;
    std::shared_ptr<CPdfFontTable> m_fonts;
    FontId m_selected = 0;
    // Null while the stock font is selected and not yet asked for.
    mutable std::shared_ptr<const CScaledFont> m_font;
    // Fonts created on this surface, and every font it has made (by request).
    struct OwnFont {
        FontId id;
        std::shared_ptr<const CScaledFont> font;
        unsigned decoration;
    };
    std::vector<OwnFont> m_own;
    unsigned m_decoration = 0; // of the selected font
    std::vector<std::pair<CPdfFontTable::RequestKey, std::shared_ptr<const CScaledFont>>> m_made;
    FontId m_nextFont = CPdfFontTable::kSurfaceFontBase;
    BkMode m_bkMode = BkMode::Opaque;
    GridReading m_reading;
    int m_x = 0, m_y = 0;
    std::vector<std::pair<int, int>> m_path;
    CPdfPage m_page;
    std::vector<CPdfPage::Glyph> m_glyphs;
    std::u32string m_text;
    std::string m_codes;
    // DrawCodeRow's codes of the font and cell it saw last: each one's advance, or whether
    // it is not known yet or cannot be drawn as a one-byte code.
    static constexpr double kCodeUnknown = -1;
    static constexpr double kCodeRefused = -2;
    std::shared_ptr<const CScaledFont> m_codeFont;
    int m_codeCell = 0;
    std::array<double, 256> m_codeAdvance{};
};
