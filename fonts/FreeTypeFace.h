// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fonts/ColourBitmap.h"
#include "fonts/FontFace.h"

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

// A face read from a font file: FreeType gives the metrics while the face loads, so no
// FreeType object outlives Load; HarfBuzz shapes and subsets from the mapped file. The
// advances are read from the mapped hmtx table, and the character map is looked up through
// HarfBuzz a block of code points at a time, when a block is first asked for: a short job
// touches a few blocks, never the whole map. Scalable sfnt faces (TrueType or OpenType
// outlines) load, and sfnt faces of colour bitmap strikes (CBDT, sbix), whose images
// FreeType decodes when a glyph is first drawn.
class CFreeTypeFace final : public CFontFace {
public:
    // nullptr when the file cannot be read or index names no usable face.
    static std::shared_ptr<const CFreeTypeFace> Load(const std::string& path, int index,
                                                     std::string family);
    ~CFreeTypeFace() override;
    CFreeTypeFace(const CFreeTypeFace&) = delete;
    CFreeTypeFace& operator=(const CFreeTypeFace&) = delete;

    const std::string& FilePath() const override { return m_path; }
    int FaceIndex() const override { return m_index; }
    const std::string& Family() const override { return m_family; }
    const std::string& PostScriptName() const override { return m_postScriptName; }
    bool IsCff() const override { return m_cff; }
    bool IsFixedPitch() const override { return m_fixedPitch; }

    int UnitsPerEm() const override { return m_unitsPerEm; }
    int Ascender() const override { return m_ascender; }
    int Descender() const override { return m_descender; }
    int LineGap() const override { return m_lineGap; }
    int CapHeight() const override { return m_capHeight; }
    int ItalicAngle() const override { return m_italicAngle; }
    int Weight() const override { return m_weight; }
    Box BoundingBox() const override { return m_box; }
    int AverageCharWidth() const override { return m_averageWidth; }

    std::uint32_t GlyphFor(char32_t codePoint) const override;
    int Advance(std::uint32_t glyph) const override;
    std::vector<ShapedGlyph> Shape(std::u32string_view text, bool rightToLeft) const override;
    std::string Subset(const std::vector<std::uint32_t>& glyphs,
                       const std::vector<CodePointGlyph>& characters, int advance) const override;
    std::string StandaloneData() const override;
    bool ColourOnly() const override { return m_colourOnly; }
    const ColourBitmap* ColourGlyph(std::uint32_t glyph) const override;

    int GlyphCount() const { return m_glyphCount; }

private:
    CFreeTypeFace() = default;
    bool ReadTables(const std::string& path, int index);
    bool MapHorizontalMetrics();
    // characters, and for glyphs none of them maps, the code points the face maps to them.
    std::vector<CodePointGlyph>
    WithEveryGlyphMapped(const std::vector<std::uint32_t>& glyphs,
                         const std::vector<CodePointGlyph>& characters) const;

    std::string m_path;
    int m_index = 0;
    std::string m_family;
    std::string m_postScriptName;
    bool m_cff = false;
    bool m_fixedPitch = false;
    bool m_colourOnly = false;
    int m_unitsPerEm = 1000;
    int m_ascender = 0;
    int m_descender = 0;
    int m_lineGap = 0;
    int m_capHeight = 0;
    int m_italicAngle = 0;
    int m_weight = 400;
    int m_averageWidth = 0;
    Box m_box{0, 0, 0, 0};

    // The glyph of each BMP code point, in blocks of 256 filled when first asked for; a
    // block the face has nothing of points at one shared empty block. Any thread may fill
    // one: the first to publish it wins, the others drop theirs.
    using Block = std::array<std::uint16_t, 256>;
    const Block& BlockOf(char32_t codePoint) const;
    static const Block& EmptyBlock();
    mutable std::array<std::atomic<const Block*>, 256> m_bmp{};

    int m_glyphCount = 0;
    // hmtx as mapped, and hhea's count of its full entries; glyphs past them take the last
    // advance, as FreeType gives them.
    hb_blob_t* m_hmtx = nullptr;
    const unsigned char* m_hmtxData = nullptr;
    unsigned int m_hmtxSize = 0;
    unsigned int m_longMetrics = 0;
    std::vector<int> m_advances; // from FreeType when the face has no hmtx to read

    hb_blob_t* m_blob = nullptr;
    hb_face_t* m_hbFace = nullptr;
    hb_font_t* m_hbFont = nullptr;

    // Colour images decoded so far (null where the face has none), by glyph.
    mutable std::mutex m_colourMutex;
    mutable std::map<std::uint32_t, std::unique_ptr<const ColourBitmap>> m_colour;
};
