// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fonts/FontFace.h"
#include "fonts/GlyphPlacement.h"

class CDeflater;

// The paper and where the printable area sits on it, in device units.
struct PdfPageGeometry {
    int paperWidth = 0;
    int paperHeight = 0;
    int offsetX = 0; // printable area's left edge on the paper
    int offsetY = 0;
    int dpi = 1200;
    bool operator==(const PdfPageGeometry&) const = default;
};

// A font resource of a page: a face with one-byte codes (U+0020-U+00FF as themselves) or
// with two-byte glyph ids (Identity-H). A grid font (cell > 0) gives every glyph the width
// of span cells, so rows need no character spacing and text extractors see each character
// fill its cells exactly; cell is in thousandths of the text size, as /W widths are.
struct PdfFontKey {
    const CFontFace* face = nullptr;
    bool oneByte = false;
    double cell = 0;
    int span = 0; // 1 or 2 in a grid font
    // A page's own font of a face for the glyphs of clusters whose text the glyphs do not
    // tell (cell and span 0): its codes, numbered from 1 on that page, each stand for one
    // glyph at one width and a piece of text, so readers that go by ToUnicode alone get that
    // text (TrueType faces: the CIDToGIDMap says which glyph a code draws).
    bool cluster = false;
    bool operator==(const PdfFontKey&) const = default;

    // The /W width of a glyph in this font.
    double Width(std::uint32_t glyph) const;
};

// The glyphs a page drew from one face: one-byte codes as a bit set, glyph ids with the
// text each stands for (KeepGlyphText decides which).
struct PdfFaceUsage {
    const CFontFace* face = nullptr;
    std::array<std::uint64_t, 4> bytes{};
    std::vector<std::pair<std::uint32_t, std::u32string>> glyphs; // sorted by id
};

// A code of a page's cluster font: the glyph it draws, its /W width (a grid font's; -1:
// the glyph's own) and its text.
struct PdfClusterCode {
    std::uint32_t glyph = 0;
    double width = -1;
    std::u32string text;
    bool operator<(const PdfClusterCode& other) const {
        return std::tie(glyph, width, text) < std::tie(other.glyph, other.width, other.text);
    }
};
// The codes of a page's cluster font: code k + 1 is entry k.
using PdfClusterCodes = std::vector<PdfClusterCode>;

// A box for the wrap arrow form, device units.
struct PdfArrowKey {
    int width = 0;
    int height = 0;
    bool operator==(const PdfArrowKey&) const = default;
};

// A page ready for the document: its content stream (compressed unless the level is 0)
// and what the stream refers to. Resource names are /F<i> and /A<i> by index.
struct PdfFinishedPage {
    PdfPageGeometry geometry;
    std::string content;
    bool compressed = false;
    std::vector<PdfFontKey> fonts;
    std::vector<PdfClusterCodes> clusterCodes; // by font; empty but for cluster fonts
    std::vector<PdfArrowKey> arrows;
    std::vector<PdfFaceUsage> usage;
    std::vector<const ColourBitmap*> images; // /I<i>
};

// Builds one page's content stream in device units (x right, y down from the printable
// area's top-left); a single cm at the start maps them to PDF points. Not thread-safe; use
// one per thread and Reset() it between pages.
class CPdfPage {
public:
    explicit CPdfPage(const PdfPageGeometry& geometry);

    void Reset(const PdfPageGeometry& geometry);
    const PdfPageGeometry& Geometry() const { return m_geometry; }

    // A glyph placed at its pen position x on the baseline. It stands for codePoint, or for
    // the cluster text[0..textLength) when textLength > 0 (the cluster's first glyph; its
    // other glyphs carry textLength 0 and codePoint 0). A mapped glyph saves the lookup
    // that decides whether a one-byte code can stand for it; cells counts in grid rows.
    using Glyph = PlacedGlyph;
    // Glyphs of one row at pixelSize (em, device units), horizontally scaled by hscale.
    // Each run of one font resource becomes one Tj, or a TJ when a glyph needs a nudge to
    // land on its position. With cellWidth > 0 (device units) the row is set in grid fonts
    // of that cell; otherwise the character spacing makes the run's common advance exact.
    // Hidden glyphs are set invisibly; colour pictures are drawn after the row's text, each
    // distinct picture one image resource of the page.
    void DrawGlyphs(double baseline, double pixelSize, double hscale, double cellWidth,
                    const Glyph* glyphs, std::size_t count);

    // A grid row of one-byte codes (U+0020-U+00FF, each the face's own glyph and one cell
    // wide) from x: what DrawGlyphs writes for such a row, without the glyph records.
    void DrawCodeRow(double baseline, double pixelSize, double hscale, double cellWidth,
                     const CFontFace* face, double x, std::string_view codes);

    // The colour of the glyphs drawn from now on (0xRRGGBB); black after Reset.
    void SetTextColor(std::uint32_t rgb) { m_textFill = rgb; }
    // The style the glyphs drawn from now on are asked in (weight 100-900, italic); a face
    // that lacks it is emboldened or slanted (SyntheticStyleOf). Regular after Reset.
    void SetTextStyle(int weight, bool italic) {
        m_weight = weight;
        m_italic = italic;
    }

    void FillRect(int left, int top, int right, int bottom, int red, int green, int blue);
    // Straight lines with the default pen (the thinnest line the device draws).
    void Line(int x1, int y1, int x2, int y2);
    // The wrap arrow in the box: one shared form per box size.
    void DrawArrow(int left, int top, int width, int height);

    // Whether anything but white has been painted (text on an opaque background then needs
    // its white box).
    bool HasFill() const { return m_hasFill; }

    // The finished page; the builder is empty afterwards.
    PdfFinishedPage Finish(CDeflater& deflater);

    // The PDF width (thousandths of an em, to three places) the writer gives a glyph in W
    // arrays.
    static double PdfWidth(const CFontFace& face, std::uint32_t glyph);

    // Each glyph's share of its cluster's text (glyphs[0].text), as offset and length, in
    // glyph order: one character each and the first glyph the rest; where the cluster has more
    // glyphs than characters the last stand for nothing.
    static void DealClusterText(const Glyph* glyphs, std::size_t count,
                                std::vector<std::pair<std::uint32_t, std::uint32_t>>& shares);

    // The text a glyph's ToUnicode entry keeps, now that it is met standing for met.
    static void KeepGlyphText(std::u32string& kept, std::u32string_view met);

private:
    void BeginText();
    void EndText();
    void FlushGraphics();
    void SetFill(std::uint32_t rgb);
    int FontIndex(const PdfFontKey& key);
    PdfFaceUsage& UsageOf(const CFontFace* face);
    void EmitRun(double baseline, double size, double hscale, const PdfFontKey& key,
                 const Glyph* glyphs, std::size_t count, bool hidden);
    void Prologue();
    void MoveText(double x, double y, double hscale, double skew);
    // Fill, or fill and stroke with a line of this width (0: fill only), in the text colour.
    void SetTextRender(double stroke, bool hidden = false);
    void DrawText(double baseline, double pixelSize, double hscale, double cellWidth,
                  const Glyph* glyphs, std::size_t count);
    void DrawPictures(double baseline, const std::vector<Glyph>& pictures);
    void SetStroke(std::uint32_t rgb);
    void SelectRunFont(const PdfFontKey& key, double size);
    void SetCharSpacing(double tc);
    void BeginActualText(const char32_t* text, std::size_t length);
    std::uint32_t ClusterCode(std::uint32_t glyph);

    PdfPageGeometry m_geometry;
    std::string m_content;
    std::string m_graphics; // lines and arrows drawn since the last fill
    bool m_inText = false;
    // The line matrix inside BT, in device units, for relative moves.
    bool m_lineValid = false;
    bool m_nextLine = false;
    double m_lineX = 0, m_lineY = 0, m_lineScale = 1, m_leading = 0;
    double m_lineSkew = 0;
    const CFontFace* m_cffFace = nullptr;
    bool m_cff = false;
    bool m_pathOpen = false;
    bool m_hasFill = false;
    int m_font = -1;
    double m_size = 0;
    double m_tc = 0;
    std::uint32_t m_fill = 0;
    std::uint32_t m_textFill = 0;
    int m_weight = 400;
    bool m_italic = false;
    // Graphics state text rendering changes, and the hairline the rules go back to.
    int m_render = 0; // the text rendering mode: 0 fill, 2 fill and stroke, 3 invisible
    double m_hairline = 0;
    double m_lineWidth = 0;
    std::uint32_t m_stroke = 0;
    std::vector<PdfFontKey> m_fonts;
    std::vector<PdfClusterCodes> m_clusterCodes; // by font
    std::vector<std::map<PdfClusterCode, std::uint32_t>> m_clusterIndex;
    // What the glyph EmitRun writes into a cluster font stands for, its width in the grid
    // font it would have gone in (-1: its own) and that font's cell.
    std::u32string_view m_clusterSlice;
    double m_clusterWidth = 0;
    double m_clusterCell = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_shares;
    std::vector<PdfArrowKey> m_arrows;
    std::vector<PdfFaceUsage> m_usage;
    std::vector<std::unordered_map<std::uint32_t, std::u32string>> m_glyphText;
    std::vector<std::uint8_t> m_oneByte;
    std::vector<const ColourBitmap*> m_images;
    std::vector<Glyph> m_rowText, m_rowPictures;
    int m_lastFont = -1;
    int m_lastUsage = -1;
};
