// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/FontResolver.h"

#include <algorithm>
#include <map>
#include <shared_mutex>
#include <system_error>

#include <fontconfig/fontconfig.h>

#include "fonts/FreeTypeFace.h"

namespace {

std::string StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return reinterpret_cast<const char*>(value);
}

bool BoolOf(FcPattern* pattern, const char* object, bool otherwise) {
    FcBool value = FcFalse;
    if (FcPatternGetBool(pattern, object, 0, &value) != FcResultMatch)
        return otherwise;
    return value == FcTrue;
}

// Faces whose outlines can be embedded: scalable TrueType outlines, no colour glyphs.
bool Embeddable(FcPattern* font) {
    return BoolOf(font, FC_OUTLINE, false) && BoolOf(font, FC_SCALABLE, false) &&
           !BoolOf(font, FC_COLOR, false) && StringOf(font, FC_FONTFORMAT) == "TrueType";
}

// A pattern asking for a weight (100-900) and slant, substituted the way fontconfig's
// clients do, so its aliases ("Arial" to Liberation Sans) apply.
FcPattern* Pattern(FcConfig* config, int weight, bool italic, FcPattern* pattern) {
    FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(std::clamp(weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// Pictographs ask for fontconfig's emoji family first, so a face drawn for them is
// preferred over a text face that carries a few.
bool IsPictograph(char32_t cp) {
    return cp >= 0x1F000 && cp <= 0x1FAFF;
}

} // namespace

struct CFontResolver::Impl {
    using StyleKey = std::tuple<int, bool>;

    FcConfig* config = nullptr;
    std::shared_mutex mutex;
    std::map<std::pair<std::string, int>, FacePtr> faces; // by file and index
    std::map<std::tuple<std::string, int, bool, bool>, FacePtr> resolved;
    // The fallback face of each code point asked for; nullptr when no face has it.
    std::map<std::tuple<char32_t, int, bool>, FacePtr> fallbacks;
    std::map<std::tuple<int, bool, bool>, FcFontSet*> fallbackOrders;

    FacePtr LoadLocked(const std::string& path, int index, const std::string& family) {
        const auto key = std::make_pair(path, index);
        const auto it = faces.find(key);
        if (it != faces.end())
            return it->second;
        FacePtr face = CFreeTypeFace::Load(path, index, family);
        faces.emplace(key, face);
        return face;
    }

    // The first embeddable face of a font set in its order that has the code point (any
    // face when codePoint is 0).
    FacePtr FirstIn(FcFontSet* set, char32_t codePoint) {
        for (int i = 0; set && i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            if (!Embeddable(font))
                continue;
            if (codePoint != 0) {
                FcCharSet* charset = nullptr;
                if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
                    !FcCharSetHasChar(charset, codePoint))
                    continue;
            }
            int index = 0;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            FacePtr face = LoadLocked(StringOf(font, FC_FILE), index, StringOf(font, FC_FAMILY));
            if (face && !face->IsCff() && (codePoint == 0 || face->GlyphFor(codePoint) != 0))
                return face;
        }
        return nullptr;
    }

    // The first embeddable face of fontconfig's order for a pattern.
    FacePtr FirstOf(FcPattern* pattern) {
        FcResult result = FcResultNoMatch;
        FcFontSet* set = FcFontSort(config, pattern, FcFalse, nullptr, &result);
        FacePtr found = FirstIn(set, 0);
        if (set)
            FcFontSetDestroy(set);
        return found;
    }

    // Fontconfig's order of every face for a style, sorted once. A pattern asking for one
    // code point ranks the faces that have it in this same order (coverage is one more
    // criterion, equal among them), so the faces that have it are picked from here instead
    // of sorting all faces again for each code point.
    FcFontSet* FallbackOrder(int weight, bool italic, bool pictograph) {
        const auto key = std::make_tuple(weight, italic, pictograph);
        const auto it = fallbackOrders.find(key);
        if (it != fallbackOrders.end())
            return it->second;
        FcPattern* pattern = FcPatternCreate();
        if (pictograph)
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("emoji"));
        FcResult result = FcResultNoMatch;
        FcFontSet* set =
            FcFontSort(config, Pattern(config, weight, italic, pattern), FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
        fallbackOrders.emplace(key, set);
        return set;
    }
};

CFontResolver::CFontResolver() : m_impl(std::make_unique<Impl>()) {
    m_impl->config = FcInitLoadConfigAndFonts();
}

CFontResolver::~CFontResolver() {
    for (const auto& [key, set] : m_impl->fallbackOrders) {
        if (set)
            FcFontSetDestroy(set);
    }
    if (m_impl->config)
        FcConfigDestroy(m_impl->config);
}

CFontResolver& CFontResolver::Shared() {
    // Faces handed out are shared pointers and outlive it.
    static CFontResolver shared;
    return shared;
}

std::jthread CFontResolver::MakeSharedInBackground() {
    try {
        return std::jthread([] { Shared(); });
    } catch (const std::system_error&) {
        return {}; // Shared() then loads it when first asked
    }
}

FacePtr CFontResolver::Resolve(std::string_view family, int weight, bool italic,
                               bool monospaceHint) {
    const auto key = std::make_tuple(std::string(family), weight, italic, monospaceHint);
    {
        std::shared_lock lock(m_impl->mutex);
        const auto it = m_impl->resolved.find(key);
        if (it != m_impl->resolved.end())
            return it->second;
    }
    std::unique_lock lock(m_impl->mutex);
    if (!m_impl->config)
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    if (monospaceHint)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    FacePtr face = m_impl->FirstOf(Pattern(m_impl->config, weight, italic, pattern));
    FcPatternDestroy(pattern);
    m_impl->resolved.emplace(key, face);
    return face;
}

FacePtr CFontResolver::FallbackFor(char32_t codePoint, int weight, bool italic) {
    if (codePoint == 0 || codePoint > 0x10FFFF)
        return nullptr;
    // Remembered per code point: the face is then the first in fontconfig's order that has
    // it, whatever was asked before, so threads drawing in any order embed the same faces.
    const auto point = std::make_tuple(codePoint, weight, italic);
    {
        std::shared_lock lock(m_impl->mutex);
        const auto it = m_impl->fallbacks.find(point);
        if (it != m_impl->fallbacks.end())
            return it->second;
    }
    std::unique_lock lock(m_impl->mutex);
    const auto it = m_impl->fallbacks.find(point);
    if (it != m_impl->fallbacks.end())
        return it->second;
    FacePtr face;
    if (m_impl->config)
        face = m_impl->FirstIn(m_impl->FallbackOrder(weight, italic, IsPictograph(codePoint)),
                               codePoint);
    m_impl->fallbacks.emplace(point, face);
    return face;
}

std::vector<std::string> CFontResolver::Families(bool fixedPitchOnly) {
    std::unique_lock lock(m_impl->mutex);
    std::vector<std::string> families;
    if (!m_impl->config)
        return families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, FC_FONTFORMAT, FC_OUTLINE,
                                            FC_SCALABLE, FC_COLOR, nullptr);
    FcFontSet* set = FcFontList(m_impl->config, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        if (!Embeddable(font))
            continue;
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        if (fixedPitchOnly && spacing < FC_MONO)
            continue;
        std::string family = StringOf(font, FC_FAMILY);
        if (!family.empty())
            families.push_back(std::move(family));
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

FacePtr CFontResolver::Load(const std::string& path, int index) {
    std::unique_lock lock(m_impl->mutex);
    return m_impl->LoadLocked(path, index, {});
}
