// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/FontResolver.h"

#include <algorithm>
#include <map>
#include <optional>
#include <shared_mutex>
#include <system_error>

#include <fontconfig/fontconfig.h>

#include "fonts/FontChoiceFile.h"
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

// Whether a remembered face lies right in a folder fontconfig scanned when the choices
// were made (the stamp records each, and is current): a face anywhere else is not one
// fontconfig could have chosen.
bool InListedFolder(const FontconfigStamp& stamp, const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (path.empty() || path.front() != '/' || slash == 0 || slash == std::string::npos)
        return false;
    const std::string folder = path.substr(0, slash);
    return std::any_of(stamp.files.begin(), stamp.files.end(), [&folder](const FileState& file) {
        return file.exists && file.path == folder;
    });
}

// The shared resolver's choice file, taken when Shared() first makes it.
std::mutex& SharedSetupMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& SharedChoiceFile() {
    static std::string path;
    return path;
}

} // namespace

struct CFontResolver::Impl {
    using StyleKey = std::tuple<int, bool>;

    std::string choicePath;
    FcConfig* config = nullptr; // loaded on first need, under the unique lock
    bool fontconfigLoaded = false;
    bool choicesRead = false;
    // The choice file's content, when its stamp was current on reading.
    std::optional<FontChoices> stored;
    // What the choice file is rewritten with: fontconfig's answers under the stamp taken
    // when it was loaded, plus the stored ones when they were taken under that same stamp.
    std::optional<FontChoices> toWrite;
    std::shared_mutex mutex;
    std::map<std::pair<std::string, int>, FacePtr> faces; // by file and index
    std::map<std::tuple<std::string, int, bool, bool>, FacePtr> resolved;
    // The condensed member of each family asked for; nullptr when it has none.
    std::map<std::tuple<std::string, int, bool>, FacePtr> condensed;
    // The fallback face of each code point asked for; nullptr when no face has it.
    std::map<std::tuple<char32_t, int, bool>, FacePtr> fallbacks;
    std::map<std::tuple<int, bool, bool>, FcFontSet*> fallbackOrders;
    std::map<char32_t, FacePtr> colourFaces;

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
            if (face && !face->IsCff() && !face->ColourOnly() &&
                (codePoint == 0 || face->GlyphFor(codePoint) != 0))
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

    void ReadChoicesLocked() {
        if (choicesRead)
            return;
        choicesRead = true;
        if (choicePath.empty())
            return;
        std::optional<FontChoices> file = ReadFontChoiceFile(choicePath);
        if (file && IsCurrent(file->stamp))
            stored = std::move(file);
    }

    FcConfig* FontconfigLocked() {
        if (fontconfigLoaded)
            return config;
        fontconfigLoaded = true;
        config = FcInitLoadConfigAndFonts();
        if (config && !choicePath.empty()) {
            FontconfigStamp stamp = StampOf(config);
            ReadChoicesLocked();
            if (stored && stored->stamp == stamp)
                toWrite = stored;
            else
                toWrite = FontChoices{std::move(stamp), {}};
        }
        return config;
    }

    // The stored answer, when its face file is unchanged and still loads.
    FacePtr RememberedLocked(const FontChoiceKey& key) {
        ReadChoicesLocked();
        if (!stored)
            return nullptr;
        const auto it = stored->choices.find(key);
        if (it == stored->choices.end())
            return nullptr;
        const FontChoice& choice = it->second;
        if (choice.path.empty())
            return nullptr;
        if (!InListedFolder(stored->stamp, choice.path))
            return nullptr;
        const FileState file = StateOf(choice.path);
        if (!file.exists || file.size != choice.size || file.mtimeNs != choice.mtimeNs)
            return nullptr;
        FacePtr face = LoadLocked(choice.path, choice.index, choice.family);
        return face && !face->ColourOnly() ? face : nullptr;
    }

    // Whether the file says fontconfig had no face for the question.
    bool RememberedNoneLocked(const FontChoiceKey& key) {
        ReadChoicesLocked();
        if (!stored)
            return false;
        const auto it = stored->choices.find(key);
        return it != stored->choices.end() && it->second.path.empty();
    }

    // A failed write only costs the next run a fontconfig load.
    void RememberNoneLocked(const FontChoiceKey& key) {
        if (!toWrite)
            return;
        toWrite->choices[key] = FontChoice{};
        WriteFontChoiceFile(choicePath, *toWrite);
    }

    void RememberLocked(const FontChoiceKey& key, const FacePtr& face) {
        if (!toWrite || !face)
            return;
        const FileState file = StateOf(face->FilePath());
        if (!file.exists)
            return;
        toWrite->choices[key] = FontChoice{face->FilePath(), face->FaceIndex(), face->Family(),
                                           file.size, file.mtimeNs};
        WriteFontChoiceFile(choicePath, *toWrite);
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

CFontResolver::CFontResolver() : m_impl(std::make_unique<Impl>()) {}

CFontResolver::CFontResolver(std::string choiceFile) : m_impl(std::make_unique<Impl>()) {
    m_impl->choicePath = std::move(choiceFile);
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
    static CFontResolver shared([] {
        std::lock_guard lock(SharedSetupMutex());
        return SharedChoiceFile();
    }());
    return shared;
}

std::jthread CFontResolver::MakeSharedInBackground(std::string choiceFile) {
    {
        std::lock_guard lock(SharedSetupMutex());
        SharedChoiceFile() = std::move(choiceFile);
    }
    try {
        return std::jthread([] { Shared().Prepare(); });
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
    const auto it = m_impl->resolved.find(key);
    if (it != m_impl->resolved.end())
        return it->second;
    const FontChoiceKey question{std::get<0>(key), weight, italic, monospaceHint};
    FacePtr face = m_impl->RememberedLocked(question);
    if (!face) {
        FcConfig* config = m_impl->FontconfigLocked();
        if (!config)
            return nullptr;
        FcPattern* pattern = FcPatternCreate();
        if (!family.empty())
            FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(std::get<0>(key).c_str()));
        if (monospaceHint)
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
        face = m_impl->FirstOf(Pattern(config, weight, italic, pattern));
        FcPatternDestroy(pattern);
        m_impl->RememberLocked(question, face);
    }
    m_impl->resolved.emplace(key, face);
    return face;
}

namespace {

// Whether a family name is the family's own or one of its members': "Liberation Sans
// Narrow" is named after "Liberation Sans".
bool NamedAfter(std::string_view name, std::string_view family) {
    return name.size() > family.size()
               ? name.substr(0, family.size()) == family && name[family.size()] == ' '
               : name == family;
}

bool HasFamily(FcPattern* font, std::string_view family) {
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (name && family == reinterpret_cast<const char*>(name))
            return true;
    }
    return false;
}

int WidthOf(FcPattern* font) {
    int width = FC_WIDTH_NORMAL;
    FcPatternGetInteger(font, FC_WIDTH, 0, &width);
    return width;
}

// The family of the widest embeddable faces below normal width named after a family, and
// that width; an empty name when there are none.
std::pair<std::string, int> CondensedMember(FcConfig* config, std::string_view family) {
    std::pair<std::string, int> member{std::string(), 0};
    FcPattern* any = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_WIDTH, FC_OUTLINE, FC_SCALABLE, FC_COLOR,
                                            FC_FONTFORMAT, nullptr);
    FcFontSet* list = FcFontList(config, any, objects);
    for (int i = 0; list && i < list->nfont; ++i) {
        FcPattern* font = list->fonts[i];
        const int width = WidthOf(font);
        if (width >= FC_WIDTH_NORMAL || width <= member.second || !Embeddable(font))
            continue;
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            if (name && NamedAfter(reinterpret_cast<const char*>(name), family)) {
                member = {reinterpret_cast<const char*>(name), width};
                break;
            }
        }
    }
    if (list)
        FcFontSetDestroy(list);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(any);
    return member;
}

} // namespace

FacePtr CFontResolver::Condensed(const CFontFace& face, int weight, bool italic) {
    const auto key = std::make_tuple(face.Family(), weight, italic);
    {
        std::shared_lock lock(m_impl->mutex);
        const auto it = m_impl->condensed.find(key);
        if (it != m_impl->condensed.end())
            return it->second;
    }
    std::unique_lock lock(m_impl->mutex);
    const auto it = m_impl->condensed.find(key);
    if (it != m_impl->condensed.end())
        return it->second;
    const FontChoiceKey question{face.Family(), weight, italic, false, true};
    FacePtr found = m_impl->RememberedLocked(question);
    if (!found && !m_impl->RememberedNoneLocked(question)) {
        FcConfig* config = m_impl->FontconfigLocked();
        if (!config)
            return nullptr;
        const auto [member, width] = CondensedMember(config, face.Family());
        if (!member.empty()) {
            // That member in the weight and slant nearest the ones asked for.
            FcPattern* pattern = FcPatternCreate();
            FcPatternAddString(pattern, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(member.c_str()));
            FcPatternAddInteger(pattern, FC_WIDTH, width);
            FcResult result = FcResultNoMatch;
            FcFontSet* set = FcFontSort(config, Pattern(config, weight, italic, pattern), FcFalse,
                                        nullptr, &result);
            for (int i = 0; set && i < set->nfont && !found; ++i) {
                FcPattern* font = set->fonts[i];
                if (!HasFamily(font, member) || WidthOf(font) >= FC_WIDTH_NORMAL ||
                    !Embeddable(font))
                    continue;
                int index = 0;
                FcPatternGetInteger(font, FC_INDEX, 0, &index);
                found =
                    m_impl->LoadLocked(StringOf(font, FC_FILE), index, StringOf(font, FC_FAMILY));
                if (found && found->IsCff())
                    found = nullptr;
            }
            if (set)
                FcFontSetDestroy(set);
            FcPatternDestroy(pattern);
        }
        if (found)
            m_impl->RememberLocked(question, found);
        else
            m_impl->RememberNoneLocked(question);
    }
    m_impl->condensed.emplace(key, found);
    return found;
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
    if (m_impl->FontconfigLocked())
        face = m_impl->FirstIn(m_impl->FallbackOrder(weight, italic, IsPictograph(codePoint)),
                               codePoint);
    m_impl->fallbacks.emplace(point, face);
    return face;
}

FacePtr CFontResolver::ColourFaceFor(char32_t codePoint) {
    if (codePoint == 0 || codePoint > 0x10FFFF)
        return nullptr;
    {
        std::shared_lock lock(m_impl->mutex);
        const auto it = m_impl->colourFaces.find(codePoint);
        if (it != m_impl->colourFaces.end())
            return it->second;
    }
    std::unique_lock lock(m_impl->mutex);
    const auto it = m_impl->colourFaces.find(codePoint);
    if (it != m_impl->colourFaces.end())
        return it->second;
    FacePtr found;
    FcFontSet* set = m_impl->FontconfigLocked() ? m_impl->FallbackOrder(400, false, true) : nullptr;
    for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcPattern* font = set->fonts[i];
        FcCharSet* charset = nullptr;
        if (!BoolOf(font, FC_COLOR, false) ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
            !FcCharSetHasChar(charset, codePoint))
            continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FacePtr face =
            m_impl->LoadLocked(StringOf(font, FC_FILE), index, StringOf(font, FC_FAMILY));
        if (face && face->ColourOnly() && face->GlyphFor(codePoint) != 0)
            found = std::move(face);
    }
    m_impl->colourFaces.emplace(codePoint, found);
    return found;
}

std::vector<std::string> CFontResolver::Families(bool fixedPitchOnly) {
    std::unique_lock lock(m_impl->mutex);
    std::vector<std::string> families;
    if (!m_impl->FontconfigLocked())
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

void CFontResolver::Prepare() {
    std::unique_lock lock(m_impl->mutex);
    m_impl->ReadChoicesLocked();
    if (m_impl->choicePath.empty() || !m_impl->stored)
        m_impl->FontconfigLocked();
}

bool CFontResolver::FontconfigLoaded() const {
    std::shared_lock lock(m_impl->mutex);
    return m_impl->fontconfigLoaded;
}

FacePtr CFontResolver::Load(const std::string& path, int index) {
    std::unique_lock lock(m_impl->mutex);
    return m_impl->LoadLocked(path, index, {});
}
