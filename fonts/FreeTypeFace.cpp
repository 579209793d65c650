// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/FreeTypeFace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include "fonts/GlyfSubset.h"

namespace {

constexpr std::uint16_t kUseTypoMetrics = 0x80; // OS/2 fsSelection bit 7
// Pixels a colour glyph's side may have: strikes are a few hundred at most.
constexpr unsigned int kColourLimit = 1024;

// PDF names take printable ASCII without delimiters.
std::string CleanPostScriptName(const char* name) {
    // Keeps the bytes from 0x21 to 0x7E that are not delimiters, so "Foo Bar(1)" gives "FooBar1".
    // The range test comes first, which also keeps a zero byte away from strchr, where it would
    // match the terminator. A null name, or one with nothing left, gives "Font", so the result is
    // never empty.
    std::string clean;
    for (const char* p = name ? name : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c > 0x20 && c < 0x7F && !std::strchr("()<>[]{}/%#", c))
            clean += static_cast<char>(c);
    }
    return clean.empty() ? "Font" : clean;
}

// Copies the blob's bytes out and gives up the caller's reference. Pass a reference that is yours
// to lose: a freshly returned one, or one taken with hb_blob_reference() for a blob that must live
// on.
std::string TakeBlob(hb_blob_t* blob) {
    unsigned int length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    std::string bytes(data ? data : "", data ? length : 0);
    hb_blob_destroy(blob);
    return bytes;
}

// Font tables are big-endian: 600 (0x0258) is stored as 0x02, 0x58. There is no bounds check, so
// the caller makes sure that at + 1 lies inside the table.
void PutU16(std::string& table, std::size_t at, std::uint16_t value) {
    table[at] = static_cast<char>(value >> 8);
    table[at + 1] = static_cast<char>(value & 0xFF);
}

// A font file of the face's tables, the replaced ones taken from the list instead.
std::string Rebuilt(hb_face_t* face,
                    std::initializer_list<std::pair<hb_tag_t, const std::string*>> replaced = {}) {
    // The builder collects tables and writes them as a new single-face file when its blob is asked
    // for.
    hb_face_t* builder = hb_face_builder_create();
    hb_tag_t tags[64];
    // Tags are read in pages of 64. A page that is not full is the last one; a face with exactly
    // 64 tables costs one more call, which gives 0 tags and ends the loop.
    for (unsigned int start = 0;;) {
        unsigned int count = 64;
        hb_face_get_table_tags(face, start, &count, tags);
        for (unsigned int i = 0; i < count; ++i) {
            const std::string* changed = nullptr;
            for (const auto& [tag, data] : replaced)
                if (tag == tags[i])
                    changed = data;
            // The blob borrows the replacement's bytes without copying them, so the strings in the
            // list must live until the new file has been written below. Tables that are not
            // replaced are shared with the face.
            hb_blob_t* table = changed ? hb_blob_create(changed->data(),
                                                        static_cast<unsigned int>(changed->size()),
                                                        HB_MEMORY_MODE_READONLY, nullptr, nullptr)
                                       : hb_face_reference_table(face, tags[i]);
            // The builder takes its own reference to the table, so ours is dropped right after.
            hb_face_builder_add_table(builder, tags[i], table);
            hb_blob_destroy(table);
        }
        if (count < 64)
            break;
        start += count;
    }
    // The bytes are copied out before the builder goes, and with it the references to the tables
    // it was given.
    std::string bytes = TakeBlob(hb_face_reference_blob(builder));
    hb_face_destroy(builder);
    return bytes;
}

// A face's font file with every advance in hmtx, and the widest in hhea, set to one value;
// the outlines and side bearings stay. Empty when its tables are too short to be read.
std::string WithAdvanceOf(hb_face_t* face, std::uint16_t advance) {
    // Both tables are copied into strings because they are edited in place; the face's own data is
    // read-only.
    std::string hhea = TakeBlob(hb_face_reference_table(face, HB_TAG('h', 'h', 'e', 'a')));
    std::string hmtx = TakeBlob(hb_face_reference_table(face, HB_TAG('h', 'm', 't', 'x')));
    if (hhea.size() < 36)
        return {};
    // numberOfHMetrics, the last two bytes of the 36-byte hhea: it counts the four-byte entries
    // (advance, then side bearing) at the start of hmtx. With bytes 0x00 0x03 there are 3 entries,
    // so hmtx must hold at least 12 bytes.
    const std::size_t metrics =
        (static_cast<std::size_t>(static_cast<unsigned char>(hhea[34])) << 8) |
        static_cast<unsigned char>(hhea[35]);
    if (hmtx.size() < 4 * metrics)
        return {};
    // Writes the first two bytes of each full entry, at 0, 4, 8 and so on, and steps over the side
    // bearing. Glyphs past the full entries repeat the last advance, so they change with it.
    for (std::size_t i = 0; i < metrics; ++i)
        PutU16(hmtx, 4 * i, advance);
    PutU16(hhea, 10, advance); // advanceWidthMax
    return Rebuilt(face,
                   {{HB_TAG('h', 'h', 'e', 'a'), &hhea}, {HB_TAG('h', 'm', 't', 'x'), &hmtx}});
}

std::string WithAdvance(hb_face_t* subset, std::uint16_t advance) {
    // A subset is a builder face, which need not list its tables: it is read as a file.
    hb_blob_t* file = hb_face_reference_blob(subset);
    // The new face holds its own reference to the file, so the blob can be released before the
    // face is used.
    hb_face_t* face = hb_face_create(file, 0);
    hb_blob_destroy(file);
    std::string bytes = WithAdvanceOf(face, advance);
    hb_face_destroy(face);
    return bytes;
}

// HarfBuzz's subsetter, for the faces the direct glyf path cannot take (CFF outlines, tables
// it does not trust): loaded when first needed, so a print whose faces are all plain glyf
// never maps or relocates it. All null when it cannot be loaded.
struct HarfBuzzSubsetter {
    // Types come from HarfBuzz's own declarations through decltype, which names the functions
    // without linking to them. A signature that changes in the header changes here too.
    decltype(&hb_subset_input_create_or_fail) createInput = nullptr;
    decltype(&hb_subset_input_glyph_set) glyphSet = nullptr;
    decltype(&hb_subset_input_set_flags) setFlags = nullptr;
    decltype(&hb_subset_input_set) set = nullptr;
    decltype(&hb_subset_or_fail) subset = nullptr;
    decltype(&hb_subset_input_destroy) destroyInput = nullptr;
    // One missing symbol counts as no subsetter at all, so callers test this once and then call
    // through the pointers without further checks.
    bool Loaded() const {
        return createInput && glyphSet && setFlags && set && subset && destroyInput;
    }
};

// Function is deduced from the member passed in, so the cast takes that member's type. A symbol
// the library lacks leaves it null, which Loaded() reports.
template <typename Function> void Take(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
}

const HarfBuzzSubsetter& Subsetter() {
    // The static is initialised once even when several threads arrive together; the others wait. A
    // failed load is remembered as well and is not tried again in this process.
    static const HarfBuzzSubsetter loaded = [] {
        HarfBuzzSubsetter found;
        // It binds to the HarfBuzz already loaded; it stays loaded for the process.
        void* library = ::dlopen("libharfbuzz-subset.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return found;
        Take(library, "hb_subset_input_create_or_fail", found.createInput);
        Take(library, "hb_subset_input_glyph_set", found.glyphSet);
        Take(library, "hb_subset_input_set_flags", found.setFlags);
        Take(library, "hb_subset_input_set", found.set);
        Take(library, "hb_subset_or_fail", found.subset);
        Take(library, "hb_subset_input_destroy", found.destroyInput);
        return found;
    }();
    return loaded;
}

// Tables a PDF renderer never reads from an embedded font program.
constexpr hb_tag_t kDroppedTables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('k', 'e', 'r', 'n'), HB_TAG('h', 'd', 'm', 'x'), HB_TAG('L', 'T', 'S', 'H'),
    HB_TAG('V', 'D', 'M', 'X'), HB_TAG('D', 'S', 'I', 'G'), HB_TAG('g', 'a', 's', 'p'),
    HB_TAG('P', 'f', 'E', 'd'), HB_TAG('F', 'F', 'T', 'M'), HB_TAG('m', 'o', 'r', 'x'),
};

// HarfBuzz makes the default language on first use and publishes it through atomics of its
// own; taking it once behind a static makes every later shaping thread see it complete.
hb_language_t DefaultLanguage() {
    // The first call decides the language for the whole process; a later change of locale does not
    // reach shaping.
    static const hb_language_t language = hb_language_get_default();
    return language;
}

// The face file mapped read-only; none unless it is a regular file. It is opened without
// blocking, so a FIFO or a device put where a face was expected cannot hold the run.
hb_blob_t* MapFaceFile(const std::string& path) {
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
    // the descriptor out of programs started meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    void* data = MAP_FAILED;
    std::size_t size = 0;
    // The type is checked on the open descriptor, not on the path, so it is the file that gets
    // mapped that was tested. An empty file cannot be mapped, and a HarfBuzz blob holds its length
    // in an unsigned int, which sets the upper limit.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        static_cast<std::uint64_t>(info.st_size) <= std::numeric_limits<unsigned int>::max()) {
        size = static_cast<std::size_t>(info.st_size);
        data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    ::close(fd);
    // The mapping does not need the descriptor, which is already closed on both outcomes.
    if (data == MAP_FAILED)
        return nullptr;
    struct Mapping {
        void* data;
        std::size_t size;
    };
    // munmap needs the size as well as the address, while the blob's destroy callback gets one
    // pointer, so the two travel together on the heap.
    auto* mapping = new Mapping{data, size};
    // The callback runs when the last reference to the blob goes, or at once if the blob cannot be
    // made, so the mapping is released either way. Faces and table blobs made from this one keep
    // the file mapped.
    hb_blob_t* blob =
        hb_blob_create_or_fail(static_cast<const char*>(data), static_cast<unsigned int>(size),
                               HB_MEMORY_MODE_READONLY, mapping, [](void* user) {
                                   auto* held = static_cast<Mapping*>(user);
                                   ::munmap(held->data, held->size);
                                   delete held;
                               });
    return blob;
}

} // namespace

// Builds the face in place and hands it out as const only after ReadTables() has succeeded. On
// failure the shared pointer drops the unfinished face, whose destructor releases what had been
// opened. A family given by the caller wins over the name in the file.
std::shared_ptr<const CFreeTypeFace> CFreeTypeFace::Load(const std::string& path, int index,
                                                         std::string family) {
    std::shared_ptr<CFreeTypeFace> face(new CFreeTypeFace);
    face->m_path = path;
    face->m_index = index;
    face->m_family = std::move(family);
    if (!face->ReadTables(path, index))
        return nullptr;
    return face;
}

// No other thread may still be using the face here, so relaxed loads are enough. EmptyBlock() is
// one static object shared by all faces and must not be deleted; every other block belongs to this
// face.
CFreeTypeFace::~CFreeTypeFace() {
    for (std::atomic<const Block*>& entry : m_bmp) {
        const Block* block = entry.load(std::memory_order_relaxed);
        if (block != &EmptyBlock())
            delete block;
    }
    hb_blob_destroy(m_hmtx);
    hb_font_destroy(m_hbFont);
    hb_face_destroy(m_hbFace);
    hb_blob_destroy(m_blob);
}

// Reads once everything the simple getters need, through a FreeType face that lives only for this
// call, and leaves the HarfBuzz face and font behind for lookups, shaping and subsetting.
// FreeType's table pointers die with its face, so values are copied into members before it is
// closed.
bool CFreeTypeFace::ReadTables(const std::string& path, int index) {
    m_blob = MapFaceFile(path);
    if (!m_blob || index < 0)
        return false;
    unsigned int length = 0;
    const char* data = hb_blob_get_data(m_blob, &length);

    // The HarfBuzz face takes its own reference to the blob. It is made immutable because const
    // methods on several threads share it.
    m_hbFace = hb_face_create(m_blob, static_cast<unsigned int>(index));
    hb_face_make_immutable(m_hbFace);

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    // FreeType reads the mapped bytes in place and does not copy them; m_blob outlives this face,
    // which is closed before the method returns.
    bool ok = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data),
                                 static_cast<FT_Long>(length), index, &face) == 0;
    // A face of colour bitmap strikes has no scalable outlines, and FreeType gives it no
    // units per em; its head table has them, as its advances and shaping use them.
    m_colourOnly = ok && FT_IS_SFNT(face) && !FT_IS_SCALABLE(face) && FT_HAS_COLOR(face) &&
                   FT_HAS_FIXED_SIZES(face);
    const auto* head =
        ok ? static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD)) : nullptr;
    // Zero stands for no usable value and fails the check below, so m_unitsPerEm is positive in
    // every face that Load() returns and can be scaled by.
    const int unitsPerEm = !ok                      ? 0
                           : face->units_per_EM > 0 ? face->units_per_EM
                           : m_colourOnly && head   ? head->Units_Per_EM
                                                    : 0;
    // A face without a Unicode character map is refused too, since glyphs are looked up by code
    // point.
    ok = ok && FT_IS_SFNT(face) && (FT_IS_SCALABLE(face) || m_colourOnly) && unitsPerEm > 0 &&
         FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
    if (ok) {
        const char* format = FT_Get_Font_Format(face);
        m_cff = format && std::string_view(format) == "CFF";
        m_fixedPitch = FT_IS_FIXED_WIDTH(face);
        m_postScriptName = CleanPostScriptName(FT_Get_Postscript_Name(face));
        // The file's own name is a fallback, used when the caller gave no family.
        if (m_family.empty() && face->family_name)
            m_family = face->family_name;
        m_unitsPerEm = unitsPerEm;
        m_box = {static_cast<int>(face->bbox.xMin), static_cast<int>(face->bbox.yMin),
                 static_cast<int>(face->bbox.xMax), static_cast<int>(face->bbox.yMax)};

        // Line metrics: the typographic ones when the face asks for them, else hhea, else
        // the Windows ones.
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
        // FreeType marks an absent OS/2 table with version 0xFFFF, so the version is tested before
        // any field is trusted. A pair of zeros counts as not filled in, and the next source is
        // tried.
        if (os2 && os2->version != 0xFFFF && (os2->fsSelection & kUseTypoMetrics) &&
            (os2->sTypoAscender != 0 || os2->sTypoDescender != 0)) {
            m_ascender = os2->sTypoAscender;
            m_descender = os2->sTypoDescender;
            m_lineGap = os2->sTypoLineGap;
        } else if (hhea && (hhea->Ascender != 0 || hhea->Descender != 0)) {
            m_ascender = hhea->Ascender;
            m_descender = hhea->Descender;
            m_lineGap = hhea->Line_Gap;
        } else if (os2 && os2->version != 0xFFFF) {
            m_ascender = os2->usWinAscent;
            // usWinDescent is a positive distance below the baseline, while the other sources give
            // a signed position, so it is negated here.
            m_descender = -static_cast<int>(os2->usWinDescent);
        } else {
            m_ascender = face->ascender;
            m_descender = face->descender;
        }
        // Some faces store the descent as a positive number; the rule for the rest of the class is
        // zero or below, so 212 becomes -212.
        if (m_descender > 0)
            m_descender = -m_descender;
        if (os2 && os2->version != 0xFFFF) {
            m_weight = os2->usWeightClass;
            m_averageWidth = os2->xAvgCharWidth;
            // sCapHeight exists from version 2 of the table on. When it is missing or zero, the
            // ascender stands in for it below.
            if (os2->version >= 2)
                m_capHeight = os2->sCapHeight;
        }
        if (m_capHeight == 0)
            m_capHeight = m_ascender;
        // italicAngle is 16.16 fixed point: -786432 / 65536 gives -12 degrees, and fractions are
        // rounded to the nearest degree.
        if (post)
            m_italicAngle =
                static_cast<int>(std::lround(static_cast<double>(post->italicAngle) / 65536.0));

        m_glyphCount = static_cast<int>(face->num_glyphs);
        m_longMetrics = hhea ? hhea->number_Of_HMetrics : 0;
        // The face's own hmtx answers every advance when it has full entries; else the
        // outlines do, through FreeType, once for all.
        if (m_longMetrics == 0 || !MapHorizontalMetrics()) {
            m_advances.resize(static_cast<std::size_t>(m_glyphCount));
            std::vector<FT_Fixed> advances(m_advances.size());
            // FT_LOAD_NO_SCALE gives advances in font units, the same as hmtx holds. If the call
            // fails, the zeros from resize() stay.
            if (!advances.empty() && FT_Get_Advances(face, 0, static_cast<FT_UInt>(advances.size()),
                                                     FT_LOAD_NO_SCALE, advances.data()) == 0) {
                std::transform(advances.begin(), advances.end(), m_advances.begin(),
                               [](FT_Fixed a) { return static_cast<int>(a); });
            }
        }
    }
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok)
        return false;

    // With the scale set to the units per em, HarfBuzz's positions come out in font units, so
    // Shape() and Advance() speak the same measure. It has to follow the reading of m_unitsPerEm.
    m_hbFont = hb_font_create(m_hbFace);
    hb_font_set_scale(m_hbFont, m_unitsPerEm, m_unitsPerEm);
    hb_font_make_immutable(m_hbFont);
    return true;
}

// Decodes a glyph on first request and keeps it. The pointer belongs to the face: the map holds
// each bitmap through a unique_ptr, so adding others does not move it. Glyph 0 and glyphs out of
// range give nullptr.
const ColourBitmap* CFreeTypeFace::ColourGlyph(std::uint32_t glyph) const {
    if (!m_colourOnly || glyph == 0 || glyph >= static_cast<std::uint32_t>(m_glyphCount))
        return nullptr;
    // Held through the decoding as well, so two threads asking for one glyph do not both do the
    // work.
    const std::lock_guard lock(m_colourMutex);
    const auto known = m_colour.find(glyph);
    // A null entry is an answer too: the glyph was tried before and has no usable bitmap.
    if (known != m_colour.end())
        return known->second.get();
    std::unique_ptr<ColourBitmap> made;
    unsigned int length = 0;
    const char* data = hb_blob_get_data(m_blob, &length);
    // ReadTables() closed its FreeType face, and a FreeType face may not be shared between
    // threads, so each decoding opens its own over the mapped file.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) == 0 &&
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data),
                           static_cast<FT_Long>(length), m_index, &face) == 0 &&
        face->num_fixed_sizes > 0) {
        // The largest strike: the image is drawn scaled to its cells on any device.
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (face->available_sizes[i].y_ppem > face->available_sizes[best].y_ppem)
                best = i;
        const FT_Pos ppem = face->available_sizes[best].y_ppem; // 26.6
        // A reference to the glyph slot's bitmap: its fields mean something only after
        // FT_Load_Glyph, which the condition below calls before it looks at them.
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        if (ppem > 0 && FT_Select_Size(face, best) == 0 &&
            FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) == 0 &&
            bitmap.pixel_mode == FT_PIXEL_MODE_BGRA && bitmap.width > 0 && bitmap.rows > 0 &&
            bitmap.width <= kColourLimit && bitmap.rows <= kColourLimit) {
            made = std::make_unique<ColourBitmap>();
            made->width = static_cast<int>(bitmap.width);
            made->height = static_cast<int>(bitmap.rows);
            // ppem is in 64ths of a pixel, hence the 64. For a strike of 109 pixels (6976) in a
            // face of 2048 units per em, one pixel is 2048 * 64 / 6976, about 18.8 units, and a
            // glyph 136 pixels wide spans about 2555.
            made->unitsPerPixel = m_unitsPerEm * 64.0 / static_cast<double>(ppem);
            made->left = face->glyph->bitmap_left * made->unitsPerPixel;
            made->top = face->glyph->bitmap_top * made->unitsPerPixel;
            made->rgba.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows * 4);
            made->opaque = true;
            std::uint8_t* out = made->rgba.data();
            for (unsigned int y = 0; y < bitmap.rows; ++y) {
                // Rows lie pitch bytes apart, which need not equal four times the width; the
                // signed cast keeps the sign of the pitch in the product.
                const unsigned char* row =
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                for (unsigned int x = 0; x < bitmap.width; ++x, out += 4, row += 4) {
                    // FreeType's BGRA is premultiplied; PDF and Qt's RGBA8888 take it straight.
                    const unsigned a = row[3];
                    // Divides the alpha out again, rounding to nearest: a stored 64 at alpha 128
                    // gives (64 * 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and
                    // would divide by zero; min() holds a component larger than its alpha at 255.
                    const auto straight = [a](unsigned c) {
                        return static_cast<std::uint8_t>(
                            a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
                    };
                    out[0] = straight(row[2]);
                    out[1] = straight(row[1]);
                    out[2] = straight(row[0]);
                    out[3] = static_cast<std::uint8_t>(a);
                    made->opaque = made->opaque && a == 255;
                }
            }
        }
    }
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
    const ColourBitmap* result = made.get();
    // Stored even when null, so a glyph that failed is not opened and decoded again.
    m_colour.emplace(glyph, std::move(made));
    return result;
}

// The blob is kept in m_hmtx because m_hmtxData points into it; the destructor releases it. On
// false m_hmtxData is not set, which sends Advance() to m_advances instead.
bool CFreeTypeFace::MapHorizontalMetrics() {
    m_hmtx = hb_face_reference_table(m_hbFace, HB_TAG('h', 'm', 't', 'x'));
    unsigned int length = 0;
    const char* data = hb_blob_get_data(m_hmtx, &length);
    if (!data || length == 0)
        return false;
    m_hmtxData = reinterpret_cast<const unsigned char*>(data);
    m_hmtxSize = length;
    return true;
}

// The glyphs of 256 neighbouring code points, built on first use and published without a lock.
// U+0416 lies in entry 4, whose block starts at U+0400, at place 0x16. The code point must be
// below 0x10000, which GlyphFor() checks.
const CFreeTypeFace::Block& CFreeTypeFace::BlockOf(char32_t codePoint) const {
    std::atomic<const Block*>& entry = m_bmp[codePoint >> 8];
    // Acquire pairs with the release in the exchange below, so a thread that sees the pointer also
    // sees the filled block.
    if (const Block* block = entry.load(std::memory_order_acquire))
        return *block;
    auto made = std::make_unique<Block>();
    const char32_t first = codePoint & ~char32_t{0xFF};
    bool any = false;
    for (unsigned i = 0; i < made->size(); ++i) {
        hb_codepoint_t glyph = 0;
        // Entries are 16 bits wide; a code point without a glyph, or with a glyph number beyond
        // that, keeps 0.
        if (hb_font_get_nominal_glyph(m_hbFont, first + i, &glyph) && glyph <= 0xFFFF) {
            (*made)[i] = static_cast<std::uint16_t>(glyph);
            any = any || glyph != 0;
        }
    }
    // Ranges the face does not cover share one static block, so looking through many scripts costs
    // no memory for the empty ones.
    const Block* mine = any ? made.release() : &EmptyBlock(); // m_bmp owns it from here
    const Block* expected = nullptr;
    // Succeeds only while the entry is still null. When another thread was first, expected
    // receives its pointer; that block has the same content, and a published block is not
    // replaced, so references to it hold for the life of the face.
    if (!entry.compare_exchange_strong(expected, mine, std::memory_order_acq_rel,
                                       std::memory_order_acquire)) {
        if (any)
            delete mine; // another thread published the same block first
        return *expected;
    }
    return *mine;
}

const CFreeTypeFace::Block& CFreeTypeFace::EmptyBlock() {
    static const Block empty{};
    return empty;
}

// Returns 0, the missing glyph, when the face lacks the code point. Those from U+10000 up are
// asked of HarfBuzz each time instead of being cached.
std::uint32_t CFreeTypeFace::GlyphFor(char32_t codePoint) const {
    if (codePoint < 0x10000)
        return BlockOf(codePoint)[codePoint & 0xFF];
    hb_codepoint_t glyph = 0;
    if (codePoint > 0x10FFFF || !hb_font_get_nominal_glyph(m_hbFont, codePoint, &glyph))
        return 0;
    return glyph;
}

int CFreeTypeFace::Advance(std::uint32_t glyph) const {
    if (glyph >= static_cast<std::uint32_t>(m_glyphCount))
        return 0;
    if (!m_hmtxData)
        return glyph < m_advances.size() ? m_advances[glyph] : 0;
    // Past the full entries a glyph takes the last full entry's advance.
    const std::size_t at = 4 * static_cast<std::size_t>(std::min(glyph, m_longMetrics - 1));
    // A full entry takes four bytes, but past the full entries only the two advance bytes are
    // needed. With 3 full entries glyph 7 reads bytes 8 and 9, the advance of glyph 2. A truncated
    // table gives 0 instead of a read past its end.
    if (at + (glyph < m_longMetrics ? 4 : 2) > m_hmtxSize)
        return 0;
    return (m_hmtxData[at] << 8) | m_hmtxData[at + 1];
}

// Lays out one run in one direction with the face's default features. Each glyph carries its
// cluster, the index in text of the character it came from, so callers can map glyphs back; one
// character may give several glyphs and several characters one.
std::vector<CFontFace::ShapedGlyph> CFreeTypeFace::Shape(std::u32string_view text,
                                                         bool rightToLeft) const {
    std::vector<ShapedGlyph> shaped;
    if (text.empty())
        return shaped;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_language(buffer, DefaultLanguage());
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, here the script, taken from the text. Language and
    // direction are set before it so that they stay as given.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_hbFont, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    shaped.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
        shaped.push_back({info[i].codepoint, pos[i].x_advance, pos[i].x_offset, pos[i].y_offset,
                          info[i].cluster});
    hb_buffer_destroy(buffer);
    return shaped;
}

std::vector<CFontFace::CodePointGlyph>
CFreeTypeFace::WithEveryGlyphMapped(const std::vector<std::uint32_t>& glyphs,
                                    const std::vector<CodePointGlyph>& characters) const {
    // The caller's pairs come first and are kept as they are; pairs found in the face are added
    // after them. Glyph 0 is not looked up, and a glyph that no code point maps to directly stays
    // without one.
    std::vector<CodePointGlyph> mapped = characters;
    std::vector<std::uint32_t> missing;
    for (const std::uint32_t glyph : glyphs) {
        if (glyph != 0 &&
            std::none_of(characters.begin(), characters.end(),
                         [glyph](const CodePointGlyph& c) { return c.second == glyph; }))
            missing.push_back(glyph);
    }
    if (missing.empty())
        return mapped;
    // Glyphs drawn from shaped text (marks, ligatures) have no character of their own: the
    // code points the face maps to them are looked up in its whole character map, which
    // only such a job walks.
    std::sort(missing.begin(), missing.end());
    hb_set_t* codes = hb_set_create();
    hb_face_collect_unicodes(m_hbFace, codes);
    // HB_SET_VALUE_INVALID starts the walk at the set's first element. Each code point of a
    // missing glyph is added, so one glyph can get several pairs.
    for (hb_codepoint_t code = HB_SET_VALUE_INVALID; hb_set_next(codes, &code);) {
        hb_codepoint_t glyph = 0;
        if (hb_font_get_nominal_glyph(m_hbFont, code, &glyph) &&
            std::binary_search(missing.begin(), missing.end(), glyph))
            mapped.emplace_back(static_cast<char32_t>(code), glyph);
    }
    hb_set_destroy(codes);
    return mapped;
}

// Tries the direct glyf cut first, then HarfBuzz's subsetter; CFF faces go straight to the latter.
// The result is a font file for glyf outlines but the bare CFF table for CFF ones. It is empty
// when neither way works.
std::string CFreeTypeFace::Subset(const std::vector<std::uint32_t>& glyphs,
                                  const std::vector<CodePointGlyph>& characters,
                                  int advance) const {
    if (!m_cff) {
        // glyf outlines are cut straight from the tables; HarfBuzz's subsetter, which plans
        // every table of the face first, only takes what that cannot.
        const std::vector<CodePointGlyph> mapped = WithEveryGlyphMapped(glyphs, characters);
        // The string views handed to SubsetGlyfFont point into these blobs, so every reference is
        // held until it has returned.
        std::vector<hb_blob_t*> held;
        std::string program = SubsetGlyfFont(
            [this, &held](std::uint32_t tag) {
                hb_blob_t* table = hb_face_reference_table(m_hbFace, tag);
                held.push_back(table);
                unsigned int length = 0;
                const char* data = hb_blob_get_data(table, &length);
                return data ? std::string_view(data, length) : std::string_view();
            },
            glyphs, mapped, std::clamp(advance, 0, 0xFFFF));
        for (hb_blob_t* table : held)
            hb_blob_destroy(table);
        if (!program.empty())
            return program;
    }
    const HarfBuzzSubsetter& hb = Subsetter();
    hb_subset_input_t* input = hb.Loaded() ? hb.createInput() : nullptr;
    if (!input)
        return {};
    hb_set_t* keep = hb.glyphSet(input);
    // Glyph 0 is kept whatever was asked for, as a font program must have its missing glyph.
    // Numbers the face does not have are left out below.
    hb_set_add(keep, 0);
    for (const std::uint32_t glyph : glyphs) {
        if (glyph < static_cast<std::uint32_t>(m_glyphCount))
            hb_set_add(keep, glyph);
    }
    // Retained glyph numbers mean that the ones the caller already holds, from GlyphFor() or
    // Shape(), also select the right outlines in the subset.
    hb.setFlags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    hb_set_t* drop = hb.set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tag : kDroppedTables)
        hb_set_add(drop, tag);
    hb_face_t* subset = hb.subset(m_hbFace, input);
    hb.destroyInput(input);
    if (!subset)
        return {};
    std::string bytes;
    if (m_cff) {
        bytes = TakeBlob(hb_face_reference_table(subset, HB_TAG('C', 'F', 'F', ' ')));
    } else {
        if (advance > 0)
            bytes = WithAdvance(subset, static_cast<std::uint16_t>(std::min(advance, 0xFFFF)));
        // Reached with no bytes when no common advance was asked for or when WithAdvance() found
        // the tables too short; the subset is then written with its own advances.
        if (bytes.empty())
            bytes = TakeBlob(hb_face_reference_blob(subset));
    }
    hb_face_destroy(subset);
    return bytes;
}

std::string CFreeTypeFace::StandaloneData() const {
    // A file with a single face is returned whole. TakeBlob() gives up a reference, so one is
    // added first; otherwise m_blob would lose the one this face holds. From a collection, only
    // this face's tables are written, as a file of its own.
    if (hb_face_count(m_blob) <= 1)
        return TakeBlob(hb_blob_reference(m_blob));
    return Rebuilt(m_hbFace);
}
