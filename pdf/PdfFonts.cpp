// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfFonts.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

#include "pdf/Deflater.h"
#include "pdf/PdfCMaps.h"
#include "pdf/PdfFormat.h"
#include "pdf/PdfObjectWriter.h"

namespace {

// Gathers the fonts a PDF's pages use and writes them once all use is known. While pages come in,
// ObjectFor() and ClusterObjectFor() hand out object numbers for the variants of a face, and
// Merge() adds up the codes and glyphs drawn. WriteAll() then has SubsetOf() cut one font program
// per face, and WriteFace() writes it with a descriptor that the face's variants share. The font
// objects handed out have no body until then, so WriteAll() has to run before the file is
// finished.
bool HasCode(const std::array<std::uint64_t, 4>& bytes, unsigned code) {
    return (bytes[code >> 6] >> (code & 63)) & 1;
}

// /W entries for (cid, width) pairs sorted by cid, leaving out those at the default width.
std::string WidthArray(const std::vector<std::pair<std::uint32_t, double>>& widths, double dw) {
    std::string out = "[";
    std::size_t i = 0;
    while (i < widths.size()) {
        // An exact comparison: 600.4 counts towards a default of 600 in DefaultWidth() but is
        // still listed here with its own width.
        if (widths[i].second == dw) {
            ++i;
            continue;
        }
        // A run goes on while cids are consecutive and off the default. With dw 600, the widths
        // 32: 250, 33: 600, 34: 333, 35: 400 give two groups, 32 with [250] and 34 with [333 400].
        std::size_t j = i + 1;
        while (j < widths.size() && widths[j].first == widths[j - 1].first + 1 &&
               widths[j].second != dw)
            ++j;
        pdf::AppendInt(out, widths[i].first);
        out += '[';
        for (std::size_t k = i; k < j; ++k) {
            if (k > i)
                out += ' ';
            pdf::AppendFixed(out, widths[k].second);
        }
        out += ']';
        i = j;
    }
    out += ']';
    return out;
}

// The most common width (the smallest of equals) rounded, so /W lists only the
// exceptions. Readers take /DW as an integer only.
double DefaultWidth(const std::vector<std::pair<std::uint32_t, double>>& widths) {
    std::map<double, int> counts;
    for (const auto& w : widths)
        ++counts[std::round(w.second)];
    // With no widths at all this stays 1000, which is also what PDF assumes when /DW is absent.
    double best = 1000;
    int bestCount = 0;
    for (const auto& [width, count] : counts) {
        // The map runs from narrow to wide, so only a strictly larger count may replace the best:
        // 500 and 600 twice each give 500.
        if (count > bestCount) {
            best = width;
            bestCount = count;
        }
    }
    return best;
}

int Scaled(const CFontFace& face, int fontUnits) {
    // Font units to the thousandths of an em that PDF font dictionaries use: 1900 in an em of 2048
    // gives 928. The lower bound of 1 avoids a division by zero.
    return static_cast<int>(std::lround(fontUnits * 1000.0 / std::max(face.UnitsPerEm(), 1)));
}

// Shared by the CIDFonts and the one-byte CMap, since a CMap and the CIDFont it is used with have
// to name the same character collection.
constexpr const char* kIdentitySystem =
    "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>";

} // namespace

std::string CPdfFonts::SubsetTag(const CFontFace& face, const std::vector<std::uint32_t>& glyphs) {
    // FNV-1a over the face's name and the glyph ids.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const char c : face.PostScriptName())
        mix(static_cast<std::uint8_t>(c));
    for (const std::uint32_t g : glyphs)
        for (int shift = 0; shift < 32; shift += 8)
            mix(static_cast<std::uint8_t>(g >> shift));
    std::string tag(6, 'A');
    for (char& c : tag) {
        // Six base-26 digits of the hash, as PDF wants six capital letters before the plus sign of
        // a subset font's name.
        c = static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

CPdfFonts::Face& CPdfFonts::Record(const CFontFace* face) {
    // m_faces.size() is read before the new record is appended, so it is the index that record
    // will get. Faces thus keep the order of first use, in which WriteAll() writes them.
    auto [it, added] = m_index.try_emplace(face, m_faces.size());
    if (added) {
        m_faces.emplace_back();
        m_faces.back().face = face;
    }
    return m_faces[it->second];
}

int CPdfFonts::ObjectFor(const PdfFontKey& key, CPdfObjectWriter& objects) {
    Face& face = Record(key.face);
    // Cluster variants are passed over because their codes belong to a single call of
    // ClusterObjectFor(); a plain font with the same cell and span must not share them.
    for (const Variant& variant : face.variants)
        if (!variant.cluster && variant.oneByte == key.oneByte && variant.cell == key.cell &&
            variant.span == key.span)
            return variant.object;
    face.variants.push_back(
        Variant{key.oneByte, key.cell, key.span, objects.Reserve(), false, {}, 0, 0});
    // One pair of CMaps serves the one-byte fonts of all faces. It is reserved with the first such
    // font, and 0 tells WriteAll() that there was none.
    if (key.oneByte && m_oneByteCMap == 0) {
        m_oneByteCMap = objects.Reserve();
        m_oneByteToUnicode = objects.Reserve();
    }
    return face.variants.back().object;
}

int CPdfFonts::ClusterObjectFor(const PdfFontKey& key, const PdfClusterCodes& codes,
                                CPdfObjectWriter& objects, CDeflater& deflater) {
    Face& face = Record(key.face);
    // No search for an equal variant: each call makes a font of its own, as the codes mean
    // something only together with this list.
    Variant variant{false, key.cell, key.span, objects.Reserve(), true, {}, 0, 0};
    variant.clusterMap = objects.Reserve();
    variant.clusterToUnicode = objects.Reserve();
    // Code i + 1 stands for codes[i], two bytes each with the high one first. Code 0 keeps glyph
    // 0. If codes[0] is glyph 0x0124, map[2] is 0x01 and map[3] is 0x24.
    std::string map(2 * (codes.size() + 1), '\0');
    std::map<std::uint32_t, std::u32string> texts;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::uint32_t glyph = codes[i].glyph;
        variant.clusterGlyphs.emplace_back(glyph, codes[i].width);
        map[2 * (i + 1)] = static_cast<char>(glyph >> 8);
        map[2 * (i + 1) + 1] = static_cast<char>(glyph);
        texts.emplace(static_cast<std::uint32_t>(i + 1), codes[i].text);
    }
    // These two streams are complete already and go out now; the font object that refers to them
    // waits for WriteFace().
    objects.Stream(variant.clusterMap, "", map, deflater);
    objects.Stream(variant.clusterToUnicode, "", pdf::GlyphToUnicodeCMap(texts), deflater);
    face.variants.push_back(std::move(variant));
    return face.variants.back().object;
}

void CPdfFonts::Merge(const PdfFaceUsage& usage) {
    // This may create a record without variants, which WriteAll() leaves out since no page refers
    // to a font of it.
    Face& face = Record(usage.face);
    for (std::size_t i = 0; i < face.bytes.size(); ++i)
        face.bytes[i] |= usage.bytes[i];
    for (const auto& [glyph, text] : usage.glyphs)
        CPdfPage::KeepGlyphText(face.glyphs[glyph], text);
}

bool CPdfFonts::WriteAll(CPdfObjectWriter& objects, CDeflater& deflater) {
    std::vector<const Face*> used;
    for (const Face& face : m_faces) {
        if (!face.variants.empty())
            used.push_back(&face);
    }
    // HarfBuzz's subsetter (CFF outlines) takes most of a document's end, so those faces are
    // subset side by side; glyf faces are cut in microseconds, here. They are written in
    // their order all the same.
    std::vector<Subset> subsets(used.size());
    std::vector<bool> done(used.size(), false);
    {
        std::vector<std::jthread> helpers;
        // Starts at 1, so the first face is always subset on this thread and a document with one
        // face starts no helper.
        for (std::size_t i = 1; i < used.size(); ++i) {
            if (!used[i]->face->IsCff())
                continue;
            try {
                // Each helper writes only its own element of a vector that is already at full
                // size, so no lock is needed. i is captured by value because the loop goes on
                // changing it.
                helpers.emplace_back([&, i] { subsets[i] = SubsetOf(*used[i]); });
                done[i] = true;
            } catch (const std::system_error&) {
                break; // the rest are subset here
            }
        }
        // Runs while the helpers work. The jthreads join at the end of this block, before any of
        // their results is read.
        for (std::size_t i = 0; i < used.size(); ++i) {
            if (!done[i])
                subsets[i] = SubsetOf(*used[i]);
        }
    }
    bool ok = true;
    for (std::size_t i = 0; i < used.size(); ++i)
        ok = WriteFace(*used[i], subsets[i], objects, deflater) && ok;
    if (m_oneByteCMap != 0) {
        std::string dict = "/Type/CMap/CMapName";
        pdf::AppendName(dict, pdf::kOneByteCMapName);
        dict += kIdentitySystem;
        objects.Stream(m_oneByteCMap, dict, pdf::OneByteEncodingCMap(), deflater);
        objects.Stream(m_oneByteToUnicode, "", pdf::OneByteToUnicodeCMap(), deflater);
    }
    return ok;
}

CPdfFonts::Subset CPdfFonts::SubsetOf(const Face& record) {
    const CFontFace& face = *record.face;
    Subset made;
    bool& oneByte = made.oneByte;
    // A face can be drawn through both encodings, so both flags may be set. Cluster variants set
    // neither, as they bring their own maps.
    for (const Variant& variant : record.variants)
        if (!variant.cluster)
            (variant.oneByte ? oneByte : made.identity) = true;

    std::vector<std::uint32_t>& glyphs = made.glyphs;
    // Glyph 0 is the face's .notdef, which a font program has to contain whatever was drawn.
    glyphs.push_back(0);
    auto& codes = made.codes;
    std::vector<std::uint8_t>& cidToGid = made.cidToGid;
    // Two bytes for each of 256 codes; codes that were not drawn stay on glyph 0.
    cidToGid.assign(512, 0);
    if (oneByte) {
        for (unsigned code = 0x20; code <= 0xFF; ++code) {
            if (!HasCode(record.bytes, code))
                continue;
            const std::uint32_t gid = face.GlyphFor(code);
            glyphs.push_back(gid);
            codes.emplace_back(code, gid);
            // Code 0x41 with glyph 0x0124 puts 0x01 at byte 130 and 0x24 at byte 131.
            const std::size_t at = 2 * static_cast<std::size_t>(code);
            cidToGid[at] = static_cast<std::uint8_t>(gid >> 8);
            cidToGid[at + 1] = static_cast<std::uint8_t>(gid);
        }
    }
    // The program's own character map: the codes and the text of single characters, where
    // the face maps them to the glyph drawn.
    std::vector<CFontFace::CodePointGlyph> characters;
    characters.reserve(codes.size() + record.glyphs.size());
    for (const auto& [code, gid] : codes)
        characters.emplace_back(static_cast<char32_t>(code), gid);
    for (const auto& [glyph, text] : record.glyphs) {
        // Clusters add no glyphs to the subset themselves, so theirs have to be in the usage
        // passed to Merge().
        glyphs.push_back(glyph);
        // Ligatures, and glyphs the face would not pick for that character by itself, stay out of
        // the character map and are reached by id alone.
        if (text.size() == 1 && face.GlyphFor(text.front()) == glyph)
            characters.emplace_back(text.front(), glyph);
    }
    // A glyph can come in both by code and by id, so duplicates go. The sorted list also gives
    // equal sets of glyphs the same SubsetTag().
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    // Where every font object of the face gives its glyphs one width (a grid's cells), the
    // program says so too.
    double width = 0;
    // Width 0 means nothing seen yet, and -1 means no common width, which no later value undoes:
    // 600, 600 leaves 600, while 600, 1200, 600 ends at -1.
    const auto meet = [&width](double each) { width = width == 0 || width == each ? each : -1; };
    for (const Variant& variant : record.variants) {
        if (!variant.cluster)
            meet(variant.cell > 0 ? variant.span * variant.cell : -1);
        for (const auto& code : variant.clusterGlyphs)
            meet(code.second);
    }
    // Thousandths of an em back to font units: 600 in an em of 2048 gives 1229. Subset() gets 0
    // when there is no common width.
    const int advance =
        width > 0 ? static_cast<int>(std::lround(width * face.UnitsPerEm() / 1000.0)) : 0;
    made.program = face.Subset(glyphs, characters, advance);
    return made;
}

bool CPdfFonts::WriteFace(const Face& record, const Subset& subset, CPdfObjectWriter& objects,
                          CDeflater& deflater) {
    const CFontFace& face = *record.face;
    const bool cff = face.IsCff();
    const bool oneByte = subset.oneByte, identity = subset.identity;
    const std::vector<std::uint32_t>& glyphs = subset.glyphs;
    const auto& codes = subset.codes;
    const std::vector<std::uint8_t>& cidToGid = subset.cidToGid;
    const std::string& program = subset.program;
    std::string name = face.PostScriptName();
    // Without a program the face is still written under its plain name, with no font file, and the
    // result is false. The tag is only for a font that is embedded as a subset.
    if (!program.empty())
        name = SubsetTag(face, glyphs) + "+" + name;

    int fontFile = 0;
    if (!program.empty()) {
        fontFile = objects.Reserve();
        std::string dict;
        // CFF goes in as a bare CID-keyed program, named by its subtype. A TrueType program needs
        // its uncompressed length in /Length1 instead.
        if (cff) {
            dict = "/Subtype/CIDFontType0C";
        } else {
            dict = "/Length1 ";
            pdf::AppendInt(dict, static_cast<std::int64_t>(program.size()));
        }
        objects.Stream(fontFile, dict, program, deflater);
    }

    const int descriptor = objects.Reserve();
    {
        const CFontFace::Box box = face.BoundingBox();
        int flags = 4; // symbolic: glyphs are addressed by id, not by a standard encoding
        // A fixed-pitch italic face ends up with 4 + 1 + 64 = 69.
        if (face.IsFixedPitch())
            flags |= 1;
        if (face.ItalicAngle() != 0)
            flags |= 64;
        std::string body = "<</Type/FontDescriptor/FontName";
        pdf::AppendName(body, name);
        body += "/Flags ";
        pdf::AppendInt(body, flags);
        body += "/FontBBox[";
        pdf::AppendInt(body, Scaled(face, box.xMin));
        body += ' ';
        pdf::AppendInt(body, Scaled(face, box.yMin));
        body += ' ';
        pdf::AppendInt(body, Scaled(face, box.xMax));
        body += ' ';
        pdf::AppendInt(body, Scaled(face, box.yMax));
        body += "]/ItalicAngle ";
        pdf::AppendInt(body, face.ItalicAngle());
        body += "/Ascent ";
        pdf::AppendInt(body, Scaled(face, face.Ascender()));
        body += "/Descent ";
        pdf::AppendInt(body, Scaled(face, face.Descender()));
        body += "/CapHeight ";
        pdf::AppendInt(body, Scaled(face, face.CapHeight()));
        body += "/StemV ";
        // Chosen by weight, not measured: 700 gives 120 and 400 gives 80.
        pdf::AppendInt(body, face.Weight() >= 600 ? 120 : 80);
        if (fontFile != 0) {
            body += cff ? "/FontFile3 " : "/FontFile2 ";
            pdf::AppendInt(body, fontFile);
            body += " 0 R";
        }
        body += ">>";
        objects.Object(descriptor, body);
    }

    // Writes the two objects that make up one composite font: the Type0 font under the number
    // pages already refer to, and its CIDFont under a new one. widths has to be sorted by cid for
    // WidthArray().
    const auto writeFont = [&](int type0, const std::string& encoding, int toUnicode,
                               const std::vector<std::pair<std::uint32_t, double>>& widths,
                               const std::string& cidToGidMap) {
        const int cidFont = objects.Reserve();
        std::string body = "<</Type/Font/Subtype/Type0/BaseFont";
        pdf::AppendName(body, name);
        body += "/Encoding ";
        body += encoding;
        body += "/DescendantFonts[";
        pdf::AppendInt(body, cidFont);
        body += " 0 R]/ToUnicode ";
        pdf::AppendInt(body, toUnicode);
        body += " 0 R>>";
        objects.Object(type0, body);

        const double dw = DefaultWidth(widths);
        body = cff ? "<</Type/Font/Subtype/CIDFontType0/BaseFont"
                   : "<</Type/Font/Subtype/CIDFontType2/BaseFont";
        pdf::AppendName(body, name);
        body += kIdentitySystem;
        body += "/FontDescriptor ";
        pdf::AppendInt(body, descriptor);
        body += " 0 R/DW ";
        pdf::AppendInt(body, static_cast<std::int64_t>(dw));
        body += "/W";
        body += WidthArray(widths, dw);
        // Only a CIDFontType2 takes a /CIDToGIDMap, so a CFF face leaves it out.
        if (!cff) {
            body += "/CIDToGIDMap";
            body += cidToGidMap;
        }
        body += ">>";
        objects.Object(cidFont, body);
    };

    int map = 0;
    // The leading space parts the number from the key it is appended to; the name /Identity needs
    // none, as its slash already does that.
    std::string mapRef = " ";
    if (oneByte) {
        map = objects.Reserve();
        pdf::AppendInt(mapRef, map);
        mapRef += " 0 R";
    }
    // One ToUnicode map by glyph id serves all two-byte variants of the face, so it is reserved
    // here and written once after the loop.
    const int toUnicode = identity ? objects.Reserve() : 0;
    std::string oneByteEncoding;
    pdf::AppendInt(oneByteEncoding, m_oneByteCMap);
    oneByteEncoding += " 0 R";
    for (const Variant& variant : record.variants) {
        const PdfFontKey key{record.face, variant.oneByte, variant.cell, variant.span};
        std::vector<std::pair<std::uint32_t, double>> widths;
        if (variant.oneByte) {
            // The cid is the character code here, but the width is that of the glyph it maps to.
            for (const auto& [code, gid] : codes)
                widths.emplace_back(code, key.Width(gid));
            writeFont(variant.object, oneByteEncoding, m_oneByteToUnicode, widths, mapRef);
        } else if (variant.cluster) {
            for (std::size_t k = 0; k < variant.clusterGlyphs.size(); ++k) {
                const auto [glyph, width] = variant.clusterGlyphs[k];
                // k + 1 is the code ClusterObjectFor() gave the entry. A negative width means the
                // cluster set none, so the font's width for the glyph is used.
                widths.emplace_back(k + 1, width >= 0 ? width : key.Width(glyph));
            }
            std::string clusterMap = " ";
            pdf::AppendInt(clusterMap, variant.clusterMap);
            clusterMap += " 0 R";
            writeFont(variant.object, "/Identity-H", variant.clusterToUnicode, widths, clusterMap);
        } else {
            for (const auto& entry : record.glyphs)
                widths.emplace_back(entry.first, key.Width(entry.first));
            writeFont(variant.object, "/Identity-H", toUnicode, widths, "/Identity");
        }
    }
    // Written once, after the fonts that refer to it through mapRef.
    if (oneByte)
        objects.Stream(
            map, "",
            std::string_view(reinterpret_cast<const char*>(cidToGid.data()), cidToGid.size()),
            deflater);
    if (identity)
        objects.Stream(toUnicode, "", pdf::GlyphToUnicodeCMap(record.glyphs), deflater);
    return !program.empty();
}
