// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/GlyfSubset.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Builds a smaller TrueType font in memory from the tables of a larger one. SubsetGlyfFont checks
// the source tables, then works through a list of pending glyphs, stripping instructions from each
// and queueing the parts of composites, until the kept set is closed. From that set it writes
// glyf, hmtx and the offsets together, then patches copies of the header tables to agree with
// them, and last lays out the directory, the padded tables and the whole-font checksum. The byte
// helpers read and write big-endian values and leave bounds to their callers.
constexpr std::uint32_t Tag(const char (&name)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

// Reads without a bounds check, so callers compare sizes first. The casts to unsigned char keep
// bytes from 0x80 up from being sign-extended where char is signed.
std::uint16_t U16(std::string_view data, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) << 8 |
                                      static_cast<unsigned char>(data[at + 1]));
}

std::uint32_t U32(std::string_view data, std::size_t at) {
    return static_cast<std::uint32_t>(U16(data, at)) << 16 | U16(data, at + 2);
}

// Overwrites two bytes that must already exist; bits above the low 16 are dropped.
void Put16(std::string& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<char>(value >> 8 & 0xFF);
    out[at + 1] = static_cast<char>(value & 0xFF);
}

void Put32(std::string& out, std::size_t at, std::uint32_t value) {
    Put16(out, at, value >> 16);
    Put16(out, at + 2, value & 0xFFFF);
}

void Append16(std::string& out, std::uint32_t value) {
    out.append(2, '\0');
    Put16(out, out.size() - 2, value);
}

void Append32(std::string& out, std::uint32_t value) {
    out.append(4, '\0');
    Put32(out, out.size() - 4, value);
}

// The outer remainder makes an aligned size add nothing: size 5 gets 3 bytes, size 8 gets none.
void PadTo4(std::string& out) {
    out.append((4 - out.size() % 4) % 4, '\0');
}

// The sum of a table as big-endian 32-bit words, zero-padded.
std::uint32_t CheckSum(std::string_view data) {
    std::uint32_t sum = 0;
    std::size_t at = 0;
    for (; at + 4 <= data.size(); at += 4)
        sum += U32(data, at);
    // One to three leftover bytes fill a word from its high end, as if zeros followed: 00 00 00 01
    // 02 sums to 1 + 0x02000000.
    std::uint32_t last = 0;
    for (int shift = 24; at < data.size(); ++at, shift -= 8)
        last |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) << shift;
    return sum + last;
}

// Component flags of a composite glyph.
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kHaveScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHaveXYScale = 0x0040;
constexpr std::uint16_t kHaveTwoByTwo = 0x0080;
constexpr std::uint16_t kHaveInstructions = 0x0100;

// A simple glyph with its instructions left out; false when the record is cut short.
bool WithoutInstructions(std::string_view glyph, int contours, std::string& out) {
    // The offset of the instruction length: a 10-byte header, then a 2-byte end point per contour.
    // With 2 contours it is 14, and 30 bytes of instructions put the flags and coordinates at 46.
    const std::size_t count = 10 + 2 * static_cast<std::size_t>(contours);
    if (count + 2 > glyph.size())
        return false;
    const std::size_t rest = count + 2 + U16(glyph, count);
    if (rest > glyph.size())
        return false;
    out.assign(glyph.substr(0, count));
    // The length word stays, as zero, because the format has it in every simple glyph that has
    // data.
    Append16(out, 0);
    out.append(glyph.substr(rest));
    return true;
}

// A composite glyph without its instructions, the glyphs it is made of added to parts;
// false when the record is cut short.
bool CompositeWithoutInstructions(std::string_view glyph, std::string& out,
                                  std::vector<std::uint32_t>& parts) {
    out.assign(glyph.substr(0, 10));
    for (std::size_t at = 10;;) {
        if (at + 4 > glyph.size())
            return false;
        const std::uint16_t flags = U16(glyph, at);
        // Flags and glyph id take 4 bytes, then come the arguments and an optional transform.
        // Flags 0x0021 give 8 bytes with another component following; adding 0x0080 makes it 16.
        std::size_t length = 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale)
            length += 2;
        else if (flags & kHaveXYScale)
            length += 4;
        else if (flags & kHaveTwoByTwo)
            length += 8;
        if (at + length > glyph.size())
            return false;
        // The component's id is copied unchanged, which works because the subset keeps the face's
        // glyph ids.
        parts.push_back(U16(glyph, at + 2));
        const std::size_t start = out.size();
        out.append(glyph.substr(at, length));
        // Instructions would follow the last component and are not copied, so the flag has to go
        // too, or a renderer would look for them past the end of the record.
        Put16(out, start, flags & ~kHaveInstructions);
        at += length;
        if (!(flags & kMoreComponents))
            return true;
    }
}

// A cmap with one Windows Unicode BMP subtable (format 4) mapping these code points, sorted
// and unique, each run of consecutive code points and glyphs one segment.
std::string CharacterMap(const std::vector<std::pair<char32_t, std::uint32_t>>& characters) {
    struct Segment {
        std::uint32_t first, last, delta;
    };
    std::vector<Segment> segments;
    for (const auto& [code, glyph] : characters) {
        // Wraps modulo 65536, as the reader's addition does: code 0x41 with glyph 36 gives 0xFFE3,
        // and so does 0x42 with glyph 37, so both share a segment.
        const std::uint32_t delta = (glyph - code) & 0xFFFF;
        if (!segments.empty() && segments.back().last + 1 == code && segments.back().delta == delta)
            segments.back().last = code;
        else
            segments.push_back({code, code, delta});
    }
    segments.push_back({0xFFFF, 0xFFFF, 1}); // the closing segment, mapping to .notdef
    const auto count = static_cast<std::uint32_t>(segments.size());
    // The largest power of two within count and its exponent feed the binary search fields: 5
    // segments give power 4, selector 2, and the values 8, 2 and 2.
    std::uint32_t power = 1;
    std::uint32_t selector = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    std::string out;
    Append16(out, 0); // version
    Append16(out, 1); // one subtable
    Append16(out, 3); // Windows
    Append16(out, 1); // Unicode BMP
    // The subtable starts after the 4-byte cmap header and one 8-byte encoding record.
    Append32(out, 12);
    Append16(out, 4);
    // Subtable length: 14 bytes of header, the 2-byte pad and four 2-byte values per segment.
    Append16(out, 16 + 8 * count);
    Append16(out, 0); // language
    Append16(out, 2 * count);
    Append16(out, 2 * power);
    Append16(out, selector);
    Append16(out, 2 * count - 2 * power);
    for (const Segment& segment : segments)
        Append16(out, segment.last);
    Append16(out, 0); // reserved pad
    for (const Segment& segment : segments)
        Append16(out, segment.first);
    for (const Segment& segment : segments)
        Append16(out, segment.delta);
    for (std::uint32_t i = 0; i < count; ++i)
        Append16(out, 0); // idRangeOffset: glyph = code + delta
    return out;
}

} // namespace

// The views that table returns are read until the end of the call, so the callback must keep their
// bytes alive that long.
std::string SubsetGlyfFont(const std::function<std::string_view(std::uint32_t tag)>& table,
                           const std::vector<std::uint32_t>& glyphs,
                           const std::vector<std::pair<char32_t, std::uint32_t>>& characters,
                           std::uint16_t advance) {
    const std::string_view head = table(Tag("head"));
    const std::string_view hhea = table(Tag("hhea"));
    const std::string_view maxp = table(Tag("maxp"));
    const std::string_view hmtx = table(Tag("hmtx"));
    const std::string_view loca = table(Tag("loca"));
    const std::string_view glyf = table(Tag("glyf"));
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || glyf.empty())
        return {};
    const std::uint16_t locaFormat = U16(head, 50);
    const std::uint32_t glyphCount = U16(maxp, 4);
    const std::size_t locaEntry = locaFormat == 0 ? 2 : 4;
    const std::uint32_t longMetrics = U16(hhea, 34);
    // loca has one entry more than there are glyphs, so a record's end can be read for the last
    // glyph too. At least one full metric is required because newLongMetrics - 1 is used as an
    // index below.
    if (locaFormat > 1 || glyphCount == 0 || loca.size() < locaEntry * (glyphCount + 1) ||
        longMetrics == 0 || longMetrics > glyphCount)
        return {};
    const auto record = [&](std::uint32_t glyph, std::string_view& bytes) {
        const std::size_t at = locaEntry * glyph;
        // Short loca entries hold half the byte offset, so 50 means byte 100.
        const std::size_t start = locaFormat == 0 ? 2 * std::size_t{U16(loca, at)} : U32(loca, at);
        const std::size_t end =
            locaFormat == 0 ? 2 * std::size_t{U16(loca, at + 2)} : U32(loca, at + 4);
        if (start > end || end > glyf.size())
            return false;
        bytes = glyf.substr(start, end - start);
        return true;
    };

    // The glyphs asked for, .notdef and every part of a composite, without hinting.
    std::map<std::uint32_t, std::string> kept;
    std::vector<std::uint32_t> pending{0};
    for (const std::uint32_t glyph : glyphs) {
        // An id out of range is skipped when the caller asks for it, but one named by a composite
        // fails the whole subset, since that outline could not be drawn.
        if (glyph < glyphCount)
            pending.push_back(glyph);
    }
    while (!pending.empty()) {
        const std::uint32_t glyph = pending.back();
        pending.pop_back();
        // Repeated requests and shared parts are handled once; this also ends the loop when
        // composites refer to each other in a circle.
        if (kept.count(glyph) != 0)
            continue;
        std::string_view bytes;
        if (!record(glyph, bytes))
            return {};
        std::string stripped;
        if (!bytes.empty()) {
            if (bytes.size() < 10)
                return {};
            // Read as signed because a negative contour count marks a composite: 0xFFFF is -1.
            const auto contours = static_cast<std::int16_t>(U16(bytes, 0));
            std::vector<std::uint32_t> parts;
            const bool ok = contours >= 0 ? WithoutInstructions(bytes, contours, stripped)
                                          : CompositeWithoutInstructions(bytes, stripped, parts);
            if (!ok)
                return {};
            for (const std::uint32_t part : parts) {
                if (part >= glyphCount)
                    return {};
                pending.push_back(part);
            }
        }
        // A glyph with no outline, such as a space, is kept as an empty string so that its metrics
        // are still copied.
        kept.emplace(glyph, std::move(stripped));
    }

    // Ids are kept up to the last glyph kept; the ones between are empty, with no metrics.
    // Short offsets where they reach: long runs of one offset, and of zero metrics, are what
    // deflate shrinks best when the ids kept are few and far apart, as in a CJK face.
    const std::uint32_t count = kept.rbegin()->first + 1;
    std::string newGlyf;
    std::vector<std::uint32_t> offsets;
    offsets.reserve(count + 1);
    // Full entries are 4 bytes, advance and side bearing; later glyphs have a 2-byte bearing only.
    // With 1 full entry and 40 ids the table takes 4 + 78 = 82 bytes.
    const std::uint32_t newLongMetrics = std::min(longMetrics, count);
    const std::size_t hmtxSize =
        4 * std::size_t{newLongMetrics} + 2 * std::size_t{count - newLongMetrics};
    if (hmtx.size() < hmtxSize)
        return {};
    std::string newHmtx(hmtxSize, '\0');
    // The last full entry's advance stands for every glyph after it.
    newHmtx.replace(4 * std::size_t{newLongMetrics - 1}, 2,
                    hmtx.substr(4 * std::size_t{newLongMetrics - 1}, 2));
    auto next = kept.begin();
    for (std::uint32_t glyph = 0; glyph < count; ++glyph) {
        // Recorded before the glyph is added, so an id not kept repeats the next one's offset and
        // reads as empty.
        offsets.push_back(static_cast<std::uint32_t>(newGlyf.size()));
        if (next == kept.end() || next->first != glyph)
            continue;
        newGlyf += next->second;
        // Even lengths let every offset be halved for the short format without loss.
        newGlyf.append(newGlyf.size() % 2, '\0');
        ++next;
        const std::size_t at = glyph < newLongMetrics ? 4 * std::size_t{glyph}
                                                      : 4 * std::size_t{newLongMetrics} +
                                                            2 * std::size_t{glyph - newLongMetrics};
        const std::size_t length = glyph < newLongMetrics ? 4 : 2;
        newHmtx.replace(at, length, hmtx.substr(at, length));
    }
    // The closing entry marks the end of the last glyph.
    offsets.push_back(static_cast<std::uint32_t>(newGlyf.size()));
    const bool shortOffsets = newGlyf.size() <= 2 * std::size_t{0xFFFF};
    std::string newLoca;
    for (const std::uint32_t offset : offsets) {
        if (shortOffsets)
            Append16(newLoca, offset / 2);
        else
            Append32(newLoca, offset);
    }

    std::string newHhea(hhea.substr(0, 36));
    Put16(newHhea, 34, newLongMetrics);
    // Zero leaves the face's own advances. Otherwise the full entries are enough, since the ids
    // after them take the last one's advance.
    if (advance > 0) {
        for (std::uint32_t glyph = 0; glyph < newLongMetrics; ++glyph)
            Put16(newHmtx, 4 * std::size_t{glyph}, advance);
        Put16(newHhea, 10, advance); // advanceWidthMax
    }
    std::string newMaxp(maxp);
    Put16(newMaxp, 4, count);
    if (U32(maxp, 0) == 0x00010000 && maxp.size() >= 32) {
        // No hinting: one zone, no twilight points, storage, functions, stack or instructions.
        Put16(newMaxp, 14, 1);
        for (std::size_t at = 16; at <= 26; at += 2)
            Put16(newMaxp, at, 0);
    }
    std::string newHead(head.substr(0, 54));
    // Must be zero before the checksums are taken, both the table's and the whole font's.
    Put32(newHead, 8, 0); // checkSumAdjustment, set once the whole font is written
    // Has to match the entry size chosen for newLoca.
    Put16(newHead, 50, shortOffsets ? 0 : 1);

    std::vector<std::pair<std::uint32_t, std::string>> tables;
    tables.emplace_back(Tag("glyf"), std::move(newGlyf));
    tables.emplace_back(Tag("head"), std::move(newHead));
    tables.emplace_back(Tag("hhea"), std::move(newHhea));
    tables.emplace_back(Tag("hmtx"), std::move(newHmtx));
    tables.emplace_back(Tag("loca"), std::move(newLoca));
    tables.emplace_back(Tag("maxp"), std::move(newMaxp));
    std::vector<std::pair<char32_t, std::uint32_t>> mapped;
    for (const auto& [code, glyph] : characters) {
        // 0xFFFF belongs to the closing segment, and glyph 0 is what an unmapped code gives
        // anyway.
        if (code < 0xFFFF && glyph != 0 && kept.count(glyph) != 0)
            mapped.emplace_back(code, glyph);
    }
    // Gives CharacterMap the order it relies on. Pairs sort by code, then glyph, so a code given
    // twice keeps its lowest glyph.
    std::sort(mapped.begin(), mapped.end());
    mapped.erase(std::unique(mapped.begin(), mapped.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 mapped.end());
    tables.emplace_back(Tag("cmap"), CharacterMap(mapped));
    if (const std::string_view os2 = table(Tag("OS/2")); !os2.empty())
        tables.emplace_back(Tag("OS/2"), std::string(os2));
    if (const std::string_view post = table(Tag("post")); post.size() >= 32) {
        std::string header(post.substr(0, 32));
        Put32(header, 0, 0x00030000); // no glyph names
        tables.emplace_back(Tag("post"), std::move(header));
    }
    // The directory must be in tag order, as readers may search it by halves; OS/2 comes first
    // because capitals sort below small letters.
    std::sort(tables.begin(), tables.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    const auto tableCount = static_cast<std::uint32_t>(tables.size());
    std::uint32_t power = 1;
    std::uint32_t selector = 0;
    while (power * 2 <= tableCount) {
        power *= 2;
        ++selector;
    }
    std::string font;
    Append32(font, 0x00010000);
    Append16(font, tableCount);
    Append16(font, 16 * power);
    Append16(font, selector);
    Append16(font, 16 * tableCount - 16 * power);
    // Table data starts after the 12-byte header and 16 bytes per directory entry: 156 with nine
    // tables.
    std::size_t offset = font.size() + 16 * tables.size();
    std::size_t headAt = 0;
    for (const auto& [tag, bytes] : tables) {
        Append32(font, tag);
        Append32(font, CheckSum(bytes));
        Append32(font, static_cast<std::uint32_t>(offset));
        Append32(font, static_cast<std::uint32_t>(bytes.size()));
        if (tag == Tag("head"))
            headAt = offset;
        // Rounds up just as PadTo4 does below, so the offsets match where the tables land; the
        // directory itself holds the unpadded length.
        offset += (bytes.size() + 3) / 4 * 4;
    }
    for (const auto& entry : tables) {
        font += entry.second;
        PadTo4(font);
    }
    // Makes the 32-bit sum of the finished font 0xB1B0AFBA, wrapping if needed. It comes last
    // because any later change to the bytes would break that sum.
    Put32(font, headAt + 8, 0xB1B0AFBA - CheckSum(font));
    return font;
}
