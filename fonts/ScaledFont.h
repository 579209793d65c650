// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fonts/FontFace.h"
#include "fonts/SyntheticStyle.h"

class CFontResolver;

// What a surface asks for when it creates a font.
struct FontRequest {
    // How a non-zero requested width turns into a horizontal scale.
    enum class WidthRule {
        FaceAverage,     // against the face's OS/2 average width (the printer font)
        LetterFrequency, // against a-z and space weighted by English letter frequency (bands)
    };

    std::string family;
    int pixelSize = 0; // em size in device units, > 0
    int weight = 400;  // 100-900
    bool italic = false;
    bool monospaceHint = false;
    int width = 0; // wanted average character width in device units; 0 = natural
    WidthRule widthRule = WidthRule::FaceAverage;
    // Emoji a colour face has are drawn as its pictures (else from outline faces alone).
    bool colourPictures = true;
};

// A face at a device size. Immutable once made and cheap to copy (the tables are shared),
// so drawing threads read it without locks; only characters the face lacks ask the
// resolver for a fallback face.
class CScaledFont {
public:
    // The requested face through the resolver (the shared one when null).
    static CScaledFont Make(const FontRequest& request, CFontResolver* resolver = nullptr);

    const FacePtr& Face() const;    // null only when no usable face is installed
    double PixelSize() const;       // em size in device units
    double HorizontalScale() const; // 1 unless a width was asked for
    // Device units per font unit of the primary face, horizontally and vertically.
    double ScaleX() const;
    double ScaleY() const;

    int Ascent() const;  // device units, rounded
    int Descent() const; // > 0
    int Height() const;  // Ascent() + Descent()
    int ExternalLeading() const;
    int LinePitch() const; // Height() + ExternalLeading()
    int AveCharWidth() const;

    // The style asked for: weight 100-900 and slant.
    int Weight() const;
    bool Italic() const;
    // How glyphs of a face (the primary or a fallback) are drawn in that style where the
    // face lacks it.
    SyntheticStyle Synthetic(const CFontFace& face) const;

    // The glyph that draws a code point: the primary face's, else a fallback face's.
    // Control characters (U+0000-U+001F, U+007F) are drawn as their control pictures
    // (U+2400 block) where an installed face has them, else as '?'. A code point no face
    // has is drawn as U+FFFD, else as '?'.
    struct Glyph {
        const CFontFace* face = nullptr; // owned by the resolver; null only with no face at all
        std::uint32_t id = 0;            // 0 (.notdef of the primary face) when nothing stands in
        char32_t shown = 0;              // the code point actually drawn
        double advance = 0;              // device units, unhinted, horizontal scale applied
    };
    Glyph GlyphOf(char32_t codePoint) const;
    // The face that draws a cluster of several code points: its first one's, when that face
    // has them all (default ignorables apart), else a fallback face that has them all, so
    // marks are drawn on their base; else its first one's.
    const CFontFace* FaceOf(std::u32string_view cluster) const;
    // The colour face (ColourOnly) that has every code point of a cluster (default
    // ignorables apart); null when none does.
    const CFontFace* ColourFaceOf(std::u32string_view cluster) const;

    // Advance of a code point as drawn (after the mapping above), in device units.
    double AdvanceExact(char32_t codePoint) const;
    int Advance(char32_t codePoint) const; // rounded

    // Sum of the unhinted advances, rounded once; no kerning. Invalid UTF-8 bytes count
    // as U+FFFD.
    int TextExtent(std::u32string_view text) const;
    int TextExtent(std::string_view utf8) const;

    // The face's average of a-z and space weighted by English letter frequency, in font
    // units (the rule the band fonts' requested width is resolved against).
    static double LetterFrequencyWidth(const CFontFace& face);

    struct Tables;

private:
    explicit CScaledFont(std::shared_ptr<const Tables> tables);
    std::shared_ptr<const Tables> m_tables;
};
