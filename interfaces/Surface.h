// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/LogFont.h"

// Device capabilities the planner and the printable-area calculation read.
enum class DeviceCap {
    HorzRes,    // printable area width, device units
    VertRes,    // printable area height
    LogPixelsX, // dots per inch
    LogPixelsY,
    PhysicalWidth, // paper width, device units
    PhysicalHeight,
    PhysicalOffsetX, // printable area's left edge on the paper
    PhysicalOffsetY,
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct TextMetrics {
    int height = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int LinePitch() const { return height + externalLeading; }
};

// DrawTextEx flags (combinable).
enum : unsigned {
    DT_LEFT = 0x0,
    DT_TOP = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_SINGLELINE = 0x20,
    DT_CALCRECT = 0x400,
    DT_END_ELLIPSIS = 0x8000,
    DT_PATH_ELLIPSIS = 0x4000,
};

enum class BkMode { Opaque, Transparent };

// How grid rows read: the first textStart code points of a row (its number) keep their
// columns; the rest is shown in display order (Unicode Bidirectional Algorithm) within the
// cells it takes, in a paragraph of the given direction.
struct GridReading {
    std::size_t textStart = 0;
    bool rightToLeft = false;
    bool operator==(const GridReading&) const = default;
};

// A font created on a surface. 0 is the surface's stock font, never deleted.
using FontId = int;

// The printer or preview drawing surface. Coordinates are integer device units with the
// origin at the top-left of the printable area. Text is UTF-8; the engine has already
// decoded the file, so every code point is one character.
class ISurface {
public:
    virtual ~ISurface() = default;

    virtual int GetDeviceCaps(DeviceCap cap) const = 0;

    // A font from a full description; a negative height is a character height.
    virtual FontId CreateFontIndirect(const LogFont& font) = 0;
    // "Arial"-style fonts by parameters (band fonts).
    virtual FontId CreateFont(int height, int width, int weight, std::string_view face) = 0;
    // Selects a font and returns the one selected before.
    virtual FontId SelectFont(FontId font) = 0;
    virtual void DeleteFont(FontId font) = 0;

    // Measured on the attribute (measuring) device for the selected font.
    virtual TextMetrics GetTextMetrics() const = 0;
    virtual int GetTextExtent(std::string_view text) const = 0;

    // Draws text with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Draws a row of a monospaced font on a column grid, top-left at (x, y): code point i
    // starts at x + columns[i] * cellWidth. Code points sharing a column form one cluster
    // (a base with its marks, a joined sequence); a wide character spans 2 columns.
    // columns has one entry per code point, in non-decreasing order; a cluster's cells run
    // up to the next cluster's column, the last one's up to endColumn (the row's end), so a
    // surface can keep every cluster within its cells. The default draws each cluster
    // through TextOut at its column.
    virtual void TextOutGrid(int x, int y, std::u32string_view text, std::span<const int> columns,
                             int endColumn, int cellWidth);
    // Draws only code points [begin, end) of a grid row (both on cluster starts) where the
    // whole row shows them: a row drawn in stretches of several looks is put in display
    // order once, as a whole, and each stretch stands in the cells the plain row shows it
    // in. The default draws the stretch as a row of its own.
    virtual void TextOutGridPart(int x, int y, std::u32string_view text,
                                 std::span<const int> columns, int endColumn, int cellWidth,
                                 std::size_t begin, std::size_t end);
    // The column each code point of a grid row is shown at, in the reading set now (its
    // display order). The default shows every code point at its own column.
    virtual void GridShownColumns(std::u32string_view text, std::span<const int> columns,
                                  int endColumn, std::vector<int>& shown) const;
    // How the grid rows drawn from now on read. A new surface, and every page of it, starts
    // with the default reading. The default ignores it.
    virtual void SetGridReading(const GridReading& reading);
    // One line of text in rect. With DT_CALCRECT only measures: rect.right and rect.bottom
    // receive the needed size (after ellipsis shortening). Returns the text height.
    virtual int DrawTextEx(std::string_view text, Rect& rect, unsigned flags) = 0;

    // The colour of the text drawn from now on (0xRRGGBB); lines and fills keep theirs.
    // A new surface, and every page of it, starts with black. The default ignores it.
    virtual void SetTextColor(std::uint32_t rgb);

    virtual void FillRect(const Rect& rect, int red, int green, int blue) = 0;
    virtual void SetBkMode(BkMode mode) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
};

// a * b / c with a 64-bit intermediate, rounded to nearest (halves away from zero).
// Returns -1 when c is 0 or the result does not fit an int.
inline int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    std::int64_t num = static_cast<std::int64_t>(a) * b;
    std::int64_t den = c;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t half = den / 2;
    const std::int64_t q = num >= 0 ? (num + half) / den : -((-num + half) / den);
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(q);
}
