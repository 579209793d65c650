// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/ScaledFont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "fonts/FontResolver.h"
#include "interfaces/Utf8.h"

namespace {

// Device metrics are kept the way FreeType scales them: 26.6 fixed point, each value
// rounded once from font units with a 16.16 scale. Rounding the sums of those gives the
// same whole-unit figures the screen and printer surfaces have always measured.
using Fixed = std::int64_t;

Fixed MulFix(Fixed a, Fixed b) {
    const bool negative = (a < 0) != (b < 0);
    const Fixed magnitude = (std::llabs(a) * std::llabs(b) + 0x8000) >> 16;
    return negative ? -magnitude : magnitude;
}

// 16.16 factor turning font units into 26.6 device units.
Fixed ScaleFor(double pixelSize, double horizontal, int unitsPerEm) {
    return std::llround(pixelSize * 64.0 * 65536.0 * horizontal / std::max(unitsPerEm, 1));
}

int Round26(Fixed value) {
    return static_cast<int>(value >= 0 ? (value + 32) >> 6 : -((-value + 32) >> 6));
}

constexpr char32_t kControlPictures = 0x2400; // U+2400 + c for C0, U+2421 for DEL
constexpr char32_t kDelete = 0x7F;
constexpr int kControlCount = 0x22;
constexpr char32_t kDenseLimit = 0x100; // code points looked up from a table

bool IsControl(char32_t c) {
    return c < 0x20 || c == kDelete;
}

int ControlIndex(char32_t c) {
    return c == kDelete ? 0x21 : static_cast<int>(c);
}

// Lowercase letters and space weighted by English letter frequency, per thousand.
constexpr std::array<int, 26> kLetterWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                                56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
constexpr int kSpaceWeight = 166;

// Joiners and variation selectors a face may lack: shaping hides them.
bool Ignorable(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || c == 0x2060;
}

} // namespace

struct CScaledFont::Tables {
    FacePtr face;
    // The face the family resolved to, where the primary is its condensed member: it draws
    // what that member lacks before any other fallback does.
    FacePtr family;
    CFontResolver* resolver = nullptr;
    int weight = 400;
    bool italic = false;
    bool colourPictures = true;
    double pixelSize = 0;
    double horizontal = 1;
    Fixed xScale = 0;
    Fixed yScale = 0;
    int ascent = 0;
    int descent = 0;
    int leading = 0;
    int aveCharWidth = 0;
    // The dense table holds the primary face's glyphs from the start; the entries it lacks
    // (control characters, and others only a fallback face may have) are filled on first
    // use, all at once and in code point order, so most jobs never ask fontconfig.
    mutable std::array<Glyph, kDenseLimit> dense{};
    mutable std::array<Fixed, kDenseLimit> dense26{};
    std::array<bool, kDenseLimit> deferred{};
    mutable std::once_flag deferredOnce;

    Fixed Advance26(const CFontFace& of, std::uint32_t glyph) const {
        const Fixed scale =
            &of == face.get() ? xScale : ScaleFor(pixelSize, horizontal, of.UnitsPerEm());
        return MulFix(of.Advance(glyph), scale);
    }

    // The face and glyph for a printable code point, a fallback face when the primary
    // lacks it. When no face has it, U+FFFD or '?' stands in, so that it does not print
    // as the primary's .notdef, which may be blank; the primary's .notdef is the last resort.
    Glyph Lookup(char32_t cp, Fixed* advance26) const {
        Glyph glyph{face.get(), face->GlyphFor(cp), cp, 0};
        if (glyph.id == 0 && family)
            glyph = {family.get(), family->GlyphFor(cp), cp, 0};
        if (glyph.id == 0 && resolver) {
            if (const FacePtr other = resolver->FallbackFor(cp, weight, italic))
                glyph = {other.get(), other->GlyphFor(cp), cp, 0};
        }
        if (glyph.id == 0 && cp != 0xFFFD && cp != U'?') {
            glyph = Lookup(0xFFFD, nullptr);
            if (glyph.id == 0)
                glyph = Lookup(U'?', nullptr);
        }
        const Fixed a = Advance26(*glyph.face, glyph.id);
        glyph.advance = static_cast<double>(a) / 64.0;
        if (advance26)
            *advance26 = a;
        return glyph;
    }

    void Store(char32_t cp, Glyph glyph) const {
        dense26[cp] = Advance26(*glyph.face, glyph.id);
        glyph.advance = static_cast<double>(dense26[cp]) / 64.0;
        dense[cp] = glyph;
    }

    // Control characters show their pictures, from whichever face has them.
    void FillDeferred() const {
        std::array<Glyph, kControlCount> controls{};
        for (int c = 0; c < kControlCount; ++c) {
            const char32_t picture = kControlPictures + static_cast<char32_t>(c);
            Glyph glyph = Lookup(picture, nullptr);
            if (glyph.id == 0)
                glyph = Lookup(U'?', nullptr);
            controls[static_cast<std::size_t>(c)] = glyph;
        }
        for (char32_t cp = 0; cp < kDenseLimit; ++cp) {
            if (deferred[cp])
                Store(cp, IsControl(cp) ? controls[static_cast<std::size_t>(ControlIndex(cp))]
                                        : Lookup(cp, nullptr));
        }
    }

    Glyph Resolve(char32_t cp, Fixed* advance26) const {
        if (cp < kDenseLimit) {
            if (deferred[cp])
                std::call_once(deferredOnce, [this] { FillDeferred(); });
            if (advance26)
                *advance26 = dense26[cp];
            return dense[cp];
        }
        return Lookup(cp, advance26);
    }
};

CScaledFont::CScaledFont(std::shared_ptr<const Tables> tables) : m_tables(std::move(tables)) {}

double CScaledFont::LetterFrequencyWidth(const CFontFace& face) {
    double sum = kSpaceWeight * static_cast<double>(face.Advance(face.GlyphFor(U' ')));
    for (int i = 0; i < 26; ++i)
        sum += kLetterWeights[static_cast<std::size_t>(i)] *
               static_cast<double>(face.Advance(face.GlyphFor(static_cast<char32_t>(U'a' + i))));
    return sum / 1000.0;
}

CScaledFont CScaledFont::Make(const FontRequest& request, CFontResolver* resolver) {
    auto tables = std::make_shared<Tables>();
    tables->resolver = resolver ? resolver : &CFontResolver::Shared();
    tables->weight = request.weight;
    tables->italic = request.italic;
    tables->colourPictures = request.colourPictures;
    tables->face = tables->resolver->Resolve(request.family, request.weight, request.italic,
                                             request.monospaceHint);
    const FacePtr& face = tables->face;
    if (!face)
        return CScaledFont(std::move(tables));

    tables->pixelSize = std::max(request.pixelSize, 1);
    const double wanted = std::abs(static_cast<double>(request.width));
    const bool byFrequency = request.widthRule == FontRequest::WidthRule::LetterFrequency &&
                             LetterFrequencyWidth(*face) > 0;
    // Narrower than the face: its family's condensed member where there is one in the style
    // asked for (a bold or italic made up from it would be worse than the real one
    // squeezed), scaled to the width from its own; unless the width is nearer the face's
    // (at or above the geometric mean of the two), so neither is distorted more than the
    // other would be.
    const auto natural = [&](const CFontFace& of) {
        return LetterFrequencyWidth(of) * tables->pixelSize / std::max(of.UnitsPerEm(), 1);
    };
    const auto madeUp = [&](const CFontFace& of) {
        return SyntheticStyleOf(of, request.weight, request.italic, tables->pixelSize).Any();
    };
    if (byFrequency && wanted > 0 && wanted < natural(*face)) {
        FacePtr condensed = tables->resolver->Condensed(*face, request.weight, request.italic);
        if (condensed && wanted * wanted < natural(*face) * natural(*condensed) &&
            (!madeUp(*condensed) || madeUp(*face))) {
            tables->family = face;
            tables->face = std::move(condensed);
        }
    }
    const int upem = face->UnitsPerEm();
    const Fixed unscaled = ScaleFor(tables->pixelSize, 1.0, upem);
    const double frequency = LetterFrequencyWidth(*face);
    if (wanted > 0) {
        if (byFrequency) {
            const double average = frequency * tables->pixelSize / upem;
            tables->horizontal = std::clamp(wanted / average, 0.01, 40.0);
        } else {
            // Whole percent steps against the rounded average, as the printer font's width
            // has always been resolved.
            const int average = Round26(MulFix(face->AverageCharWidth(), unscaled));
            if (average > 0)
                tables->horizontal =
                    std::clamp(std::round(100.0 * wanted / average), 1.0, 4000.0) / 100.0;
        }
    }
    tables->xScale = ScaleFor(tables->pixelSize, tables->horizontal, upem);
    tables->yScale = unscaled;
    tables->ascent = Round26(MulFix(face->Ascender(), tables->yScale));
    tables->descent = Round26(MulFix(-face->Descender(), tables->yScale));
    tables->leading = Round26(MulFix(face->LineGap(), tables->yScale));
    // A width resolved by letter frequency reports the average it was resolved against, so
    // the asked width comes back; otherwise the face's own average.
    if (byFrequency && wanted > 0)
        tables->aveCharWidth =
            Round26(std::llround(frequency * static_cast<double>(tables->xScale) / 65536.0));
    else
        tables->aveCharWidth = Round26(MulFix(face->AverageCharWidth(), tables->xScale));

    for (char32_t cp = 0; cp < kDenseLimit; ++cp) {
        const std::uint32_t id = IsControl(cp) ? 0 : face->GlyphFor(cp);
        if (id != 0)
            tables->Store(cp, Glyph{face.get(), id, cp, 0});
        else
            tables->deferred[cp] = true;
    }
    return CScaledFont(std::move(tables));
}

const FacePtr& CScaledFont::Face() const {
    return m_tables->face;
}

double CScaledFont::PixelSize() const {
    return m_tables->pixelSize;
}

double CScaledFont::HorizontalScale() const {
    return m_tables->horizontal;
}

double CScaledFont::ScaleX() const {
    return static_cast<double>(m_tables->xScale) / (64.0 * 65536.0);
}

double CScaledFont::ScaleY() const {
    return static_cast<double>(m_tables->yScale) / (64.0 * 65536.0);
}

int CScaledFont::Ascent() const {
    return m_tables->ascent;
}

int CScaledFont::Descent() const {
    return m_tables->descent;
}

int CScaledFont::Height() const {
    return m_tables->ascent + m_tables->descent;
}

int CScaledFont::ExternalLeading() const {
    return m_tables->leading;
}

int CScaledFont::LinePitch() const {
    return Height() + m_tables->leading;
}

int CScaledFont::AveCharWidth() const {
    return m_tables->aveCharWidth;
}

int CScaledFont::Weight() const {
    return m_tables->weight;
}

bool CScaledFont::Italic() const {
    return m_tables->italic;
}

SyntheticStyle CScaledFont::Synthetic(const CFontFace& face) const {
    return SyntheticStyleOf(face, m_tables->weight, m_tables->italic, m_tables->pixelSize);
}

CScaledFont::Glyph CScaledFont::GlyphOf(char32_t codePoint) const {
    if (!m_tables->face)
        return {};
    return m_tables->Resolve(codePoint, nullptr);
}

const CFontFace* CScaledFont::FaceOf(std::u32string_view cluster) const {
    if (cluster.empty())
        return nullptr;
    const Glyph base = GlyphOf(cluster[0]);
    const auto ignorable = Ignorable;
    const auto covers = [&](const CFontFace& face) {
        return std::all_of(cluster.begin(), cluster.end(),
                           [&](char32_t c) { return ignorable(c) || face.GlyphFor(c) != 0; });
    };
    // A stand-in (a control picture, U+FFFD) is drawn alone.
    if (!base.face || base.shown != cluster[0] || covers(*base.face))
        return base.face;
    const auto missing = std::find_if(cluster.begin(), cluster.end(), [&](char32_t c) {
        return !ignorable(c) && base.face->GlyphFor(c) == 0;
    });
    if (m_tables->family && covers(*m_tables->family))
        return m_tables->family.get();
    if (m_tables->resolver != nullptr) {
        if (const FacePtr other =
                m_tables->resolver->FallbackFor(*missing, m_tables->weight, m_tables->italic);
            other && covers(*other))
            return other.get();
    }
    return base.face;
}

const CFontFace* CScaledFont::ColourFaceOf(std::u32string_view cluster) const {
    const auto first = std::find_if_not(cluster.begin(), cluster.end(), Ignorable);
    if (first == cluster.end() || !m_tables->colourPictures || !m_tables->face ||
        m_tables->resolver == nullptr)
        return nullptr;
    const FacePtr face = m_tables->resolver->ColourFaceFor(*first);
    if (!face || !std::all_of(first, cluster.end(), [&face](char32_t c) {
            return Ignorable(c) || face->GlyphFor(c) != 0;
        }))
        return nullptr;
    return face.get();
}

double CScaledFont::AdvanceExact(char32_t codePoint) const {
    return GlyphOf(codePoint).advance;
}

int CScaledFont::Advance(char32_t codePoint) const {
    return Round26(std::llround(AdvanceExact(codePoint) * 64.0));
}

int CScaledFont::TextExtent(std::u32string_view text) const {
    if (!m_tables->face)
        return 0;
    Fixed sum = 0;
    for (const char32_t cp : text) {
        Fixed advance = 0;
        m_tables->Resolve(cp, &advance); // controls sit in the dense table
        sum += advance;
    }
    return Round26(sum);
}

int CScaledFont::TextExtent(std::string_view utf8) const {
    if (!m_tables->face)
        return 0;
    Fixed sum = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = NextUtf8(utf8, pos);
        Fixed advance = 0;
        m_tables->Resolve(cp, &advance); // controls sit in the dense table
        sum += advance;
    }
    return Round26(sum);
}
