// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfCMaps.h"

#include <algorithm>
#include <vector>

#include "pdf/PdfFormat.h"

namespace pdf {

namespace {

// Puts together the text of three CMap programs, each as a common head, its own code ranges or
// mappings, and a common tail. Head opens two dictionaries with "begin" and defines CMapName;
// kTail closes both and registers the CMap under that name, so the two must change together. CMap
// type 1 maps codes to CIDs, type 2 maps them to Unicode.
std::string Head(const char* name, const char* ordering, int type) {
    std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (";
    out += ordering;
    out += ") /Supplement 0 >> def\n/CMapName /";
    out += name;
    out += " def\n/CMapType ";
    AppendInt(out, type);
    out += " def\n";
    return out;
}

constexpr const char* kTail = "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

} // namespace

std::string OneByteEncodingCMap() {
    std::string out = Head(kOneByteCMapName, "Identity", 1);
    // The range starts at CID 0, so code <41> selects CID 65, the same number.
    out += "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
           "1 begincidrange\n<00> <FF> 0\nendcidrange\n";
    out += kTail;
    return out;
}

std::string OneByteToUnicodeCMap() {
    std::string out = Head("Quenderly-OneByte-UCS", "UCS", 2);
    // Codes below <20> get no text. Within the range the target rises with the code, so <41> gives
    // U+0041.
    out += "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
           "1 beginbfrange\n<20> <FF> <0020>\nendbfrange\n";
    out += kTail;
    return out;
}

std::string GlyphToUnicodeCMap(const std::map<std::uint32_t, std::u32string>& glyphs) {
    std::string out = Head("Adobe-Identity-UCS", "UCS", 2);
    out += "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Pointers to the map's own entries avoid copying the strings. The element type needs its
    // const key: without it each entry would be converted to a temporary and the pointer would
    // dangle.
    std::vector<const std::pair<const std::uint32_t, std::u32string>*> mapped;
    for (const auto& entry : glyphs)
        if (!entry.second.empty() && entry.first <= 0xFFFF)
            mapped.push_back(&entry);
    // At most 100 mappings per block.
    for (std::size_t start = 0; start < mapped.size(); start += 100) {
        const std::size_t end = std::min(mapped.size(), start + 100);
        AppendInt(out, static_cast<std::int64_t>(end - start));
        out += " beginbfchar\n";
        for (std::size_t i = start; i < end; ++i) {
            out += '<';
            AppendHex(out, mapped[i]->first, 4);
            out += "> <";
            // One glyph may stand for several characters: a ligature with the text "fi" maps to
            // <00660069>.
            for (const char32_t cp : mapped[i]->second)
                AppendUtf16Hex(out, cp);
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += kTail;
    return out;
}

} // namespace pdf
