// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/PdfPage.h"

class CDeflater;
class CPdfObjectWriter;

// The document's faces: the font objects pages refer to (numbers reserved at first use, in
// page order) and the glyphs every page used, merged. At the end each face is written once
// as a subset keeping its glyph ids, shared by its one-byte and its Identity-H font.
class CPdfFonts {
public:
    // The Type0 font object for a page's font resource.
    int ObjectFor(const PdfFontKey& key, CPdfObjectWriter& objects);
    // A page's cluster font (key.cluster): an object of its own, whose character maps are
    // written now.
    int ClusterObjectFor(const PdfFontKey& key, const PdfClusterCodes& codes,
                         CPdfObjectWriter& objects, CDeflater& deflater);
    void Merge(const PdfFaceUsage& usage);
    // Writes every font; false when a face could not be subset (it is then referenced
    // without its program).
    bool WriteAll(CPdfObjectWriter& objects, CDeflater& deflater);

    // Six capital letters from the face and its glyph set, so the same glyphs always give
    // the same tag.
    static std::string SubsetTag(const CFontFace& face, const std::vector<std::uint32_t>& glyphs);

private:
    struct Variant {
        bool oneByte = false;
        double cell = 0;
        int span = 0;
        int object = 0;
        // A cluster font: its codes' glyphs (code k + 1 draws clusterGlyphs[k]) and its
        // CIDToGIDMap and ToUnicode streams.
        bool cluster = false;
        std::vector<std::pair<std::uint32_t, double>> clusterGlyphs; // glyph, width
        int clusterMap = 0;
        int clusterToUnicode = 0;
    };
    struct Face {
        const CFontFace* face = nullptr;
        std::vector<Variant> variants; // in order of first use
        std::array<std::uint64_t, 4> bytes{};
        std::map<std::uint32_t, std::u32string> glyphs;
    };
    Face& Record(const CFontFace* face);
    // What a face's font objects are made from: its glyphs, its one-byte codes and the
    // subset font program.
    struct Subset {
        bool oneByte = false, identity = false;
        std::vector<std::uint32_t> glyphs;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> codes; // one-byte code, glyph
        std::vector<std::uint8_t> cidToGid;
        std::string program;
    };
    static Subset SubsetOf(const Face& face);
    bool WriteFace(const Face& face, const Subset& subset, CPdfObjectWriter& objects,
                   CDeflater& deflater);

    std::vector<Face> m_faces;
    std::unordered_map<const CFontFace*, std::size_t> m_index;
    int m_oneByteCMap = 0;
    int m_oneByteToUnicode = 0;
};
