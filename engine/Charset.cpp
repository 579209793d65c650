// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Charset.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Skips plain ASCII, the bulk of text files: 64 bytes at a time where the machine compares
// 16 at once, then eight.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    // Comparing the remaining length, rather than forming p + 64, keeps the pointer arithmetic
    // inside the buffer for short input.
    while (end - p >= 64) {
        const auto* v = reinterpret_cast<const __m128i*>(p);
        const __m128i any =
            _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                         _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
        // The OR has a top bit set when one of the 64 bytes has, and movemask gathers those bits.
        // On a hit p stays at the start of the block, and the next loop narrows the place down
        // eight bytes at a time.
        if (_mm_movemask_epi8(any) != 0)
            break;
        p += 64;
    }
#endif
    while (end - p >= 8) {
        std::uint64_t word;
        // Copied because p can have any alignment, which a direct 64-bit read would not allow.
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL)
            break;
        p += 8;
    }
    // The result need not point at a non-ASCII byte: up to seven ASCII bytes can precede one, or
    // be a tail shorter than eight. The caller must still test the byte.
    return p;
}

} // namespace

// The pending count and the allowed range outlive the call, so a sequence may be cut between
// chunks: E2 82 leaves one byte pending and AC in the next chunk completes it. After a failure
// m_valid stays false and later chunks are ignored.
void Utf8Validator::Feed(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (m_valid && p < end) {
        if (m_pending == 0) {
            p = SkipAscii(p, end);
            if (p == end)
                break;
            const unsigned char b = *p++;
            if (b < 0x80)
                continue;
            m_lo = 0x80;
            m_hi = 0xBF;
            // C0 and C1 could only start overlong forms, and 80 to BF cannot lead, so they all
            // fall through to the invalid case.
            if (b >= 0xC2 && b <= 0xDF) {
                m_pending = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                m_pending = 2;
                if (b == 0xE0)
                    m_lo = 0xA0; // no overlong forms
                else if (b == 0xED)
                    m_hi = 0x9F; // no surrogates
            } else if (b >= 0xF0 && b <= 0xF4) {
                m_pending = 3;
                if (b == 0xF0)
                    m_lo = 0x90;
                else if (b == 0xF4)
                    m_hi = 0x8F; // nothing above U+10FFFF
            } else {
                m_valid = false;
            }
        } else {
            const unsigned char b = *p++;
            if (b < m_lo || b > m_hi) {
                m_valid = false;
                break;
            }
            // Only the second byte of a sequence has a narrowed range; those after it take the
            // full 80 to BF.
            m_lo = 0x80;
            m_hi = 0xBF;
            --m_pending;
        }
    }
}

const ByteTable& Windows1252Table() {
    // Built once, on the first call, so the returned reference stays good for the rest of the run.
    static const ByteTable table = [] {
        // 0x80..0x9F; 0 marks the unassigned bytes, which keep their C1 value.
        static const char32_t high[32] = {
            0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
        ByteTable t{};
        for (int b = 0; b < 256; ++b)
            t[b] = static_cast<char32_t>(b);
        for (int i = 0; i < 32; ++i)
            if (high[i] != 0)
                t[0x80 + i] = high[i];
        return t;
    }();
    return table;
}

namespace {

bool IsAsciiOrUtf8(std::string_view codeset) {
    return codeset == "UTF-8" || codeset == "utf8" || codeset == "ANSI_X3.4-1968" ||
           codeset == "ASCII" || codeset == "US-ASCII" || codeset.empty();
}

} // namespace

ByteTable LocaleByteTable() {
    const char* codeset = nl_langinfo(CODESET);
    // A multibyte locale has no table of single bytes, hence the MB_CUR_MAX test; it also makes
    // singleByte below needless as a condition.
    if (codeset == nullptr || MB_CUR_MAX != 1 || IsAsciiOrUtf8(codeset))
        return Windows1252Table();
    ByteTable t{};
    bool singleByte = false;
    return DecodeEachByte(codeset, t, singleByte) ? t : Windows1252Table();
}

bool DecodeEachByte(const char* codeset, ByteTable& table, bool& singleByte) {
    // Naming the byte order keeps iconv from writing a byte-order mark, so one character is
    // exactly four bytes of output.
    iconv_t cd = iconv_open("UTF-32LE", codeset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    singleByte = true;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[16] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Returns the converter to its initial state, so that a failed or incomplete byte does not
        // affect the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (r == static_cast<std::size_t>(-1) || sizeof out - outLeft != 4) {
            // A lead byte waiting for more (EINVAL), or a byte giving two characters.
            if (r != static_cast<std::size_t>(-1) || errno == EINVAL)
                singleByte = false;
            table[b] = 0xFFFD;
            continue;
        }
        // Put together from the low byte up, whatever the host's byte order: E9 00 00 00 gives
        // U+00E9.
        table[b] = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
        if (b < 0x80 && table[b] != static_cast<char32_t>(b))
            singleByte = false;
    }
    iconv_close(cd);
    return true;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}
