// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ColourBitmap;

// One face of a font file, loaded once and immutable afterwards, so any number of threads
// may read it at once. Glyph ids are the face's own; a subset keeps them (retain-gids), so
// content written before the subset is made stays valid.
class CFontFace {
public:
    virtual ~CFontFace() = default;

    // Identity.
    virtual const std::string& FilePath() const = 0;
    virtual int FaceIndex() const = 0;                     // within a collection (.ttc)
    virtual const std::string& Family() const = 0;         // as fontconfig names it
    virtual const std::string& PostScriptName() const = 0; // no spaces, ASCII
    virtual bool IsCff() const = 0;                        // CFF outlines (else TrueType glyf)
    virtual bool IsFixedPitch() const = 0;

    // Design metrics in font units.
    virtual int UnitsPerEm() const = 0;
    virtual int Ascender() const = 0;  // hhea (or OS/2 typo/win as the face prefers), > 0
    virtual int Descender() const = 0; // < 0
    virtual int LineGap() const = 0;
    virtual int CapHeight() const = 0;
    virtual int ItalicAngle() const = 0; // degrees
    virtual int Weight() const = 0;      // OS/2 usWeightClass
    struct Box {
        int xMin, yMin, xMax, yMax;
    };
    virtual Box BoundingBox() const = 0;
    // OS/2 xAvgCharWidth (0 when the face has none).
    virtual int AverageCharWidth() const { return 0; }

    // 0 when the face has no glyph for the code point. A plain table lookup.
    virtual std::uint32_t GlyphFor(char32_t codePoint) const = 0;
    // Horizontal advance of a glyph in font units (unhinted).
    virtual int Advance(std::uint32_t glyph) const = 0;

    // A run of one script and direction shaped with HarfBuzz: glyphs in display order (left
    // to right), what a right-to-left run draws mirrored. Positions in font units relative
    // to the run's origin.
    struct ShapedGlyph {
        std::uint32_t glyph;
        int xAdvance;
        int xOffset;
        int yOffset;
        std::uint32_t cluster; // index of the first code point of the cluster it belongs to
    };
    virtual std::vector<ShapedGlyph> Shape(std::u32string_view text, bool rightToLeft) const = 0;

    // The font program holding just these glyphs (and .notdef), glyph ids kept, ready to be
    // embedded (TrueType: a glyf font for FontFile2; CFF: a bare CFF table for FontFile3
    // /CIDFontType0C). characters are what the program's own character map may map, for
    // readers that look there: pairs the face maps the same way, of glyphs kept. An advance
    // above 0 (font units) is written as every glyph's advance in a TrueType program, where
    // the PDF gives them all that one width: text extractors that measure glyphs by the
    // program (mupdf) then see them abut as drawn, instead of a gap they take for a space.
    // Empty on failure.
    using CodePointGlyph = std::pair<char32_t, std::uint32_t>;
    virtual std::string Subset(const std::vector<std::uint32_t>& glyphs,
                               const std::vector<CodePointGlyph>& characters,
                               int advance) const = 0;

    // The whole face as a standalone font file (a collection's member taken out of it), for
    // renderers that load fonts from memory without a collection index. Empty on failure.
    virtual std::string StandaloneData() const { return {}; }

    // A face whose glyphs are colour bitmaps only: it shapes and measures, but has no
    // outlines to embed; its glyphs are drawn as images.
    virtual bool ColourOnly() const { return false; }
    // The colour image of a glyph, made on first use and kept for the face's life; null
    // when the face has none for it.
    virtual const ColourBitmap* ColourGlyph(std::uint32_t /*glyph*/) const { return nullptr; }
};

using FacePtr = std::shared_ptr<const CFontFace>;
