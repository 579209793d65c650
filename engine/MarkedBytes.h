// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Which bytes of a reading buffer are below 0x20 or above ASCII, one bit a byte, made in one
// pass over what was read: a line's end and its control bytes are then found with a few
// word operations, and a line of plain bytes is never looked at byte by byte.
class CMarkedBytes {
public:
    // Bytes readable past the end of what Update is given.
    static constexpr std::size_t kSlack = 64;

    // Brings the bits up to date for data[0, size); data holds kSlack readable bytes past
    // size. Only bytes after the last update are looked at.
    void Update(const char* data, std::size_t size);
    // The data changed from its start (moved, or read anew).
    void Invalidate() { m_valid = 0; }
    std::size_t Valid() const { return m_valid; }
    void Clear();

    // The first of the bytes [from, to) that is below 0x20 or above ASCII, else to; to is at
    // most Valid().
    std::size_t Next(std::size_t from, std::size_t to) const {
        if (from >= to)
            return to;
        // The first four words are chosen among without a branch: a line's end mostly lies
        // in them, and in which of them is as random as the lengths of the lines.
        const std::size_t w = from / 64;
        const std::uint64_t first = m_bits[w] >> (from % 64);
        std::uint64_t bits = m_bits[w + 3];
        std::size_t base = (w + 3) * 64;
        // By masks: a compiler turns a choice written as a condition back into a branch.
        const auto prefer = [&](std::uint64_t word, std::size_t at) {
            const std::uint64_t held = 0 - static_cast<std::uint64_t>(word != 0);
            bits = (word & held) | (bits & ~held);
            base = (at & held) | (base & ~held);
        };
        prefer(m_bits[w + 2], (w + 2) * 64);
        prefer(m_bits[w + 1], (w + 1) * 64);
        prefer(first, from);
        if (bits == 0)
            return Beyond(w + 4, to);
        const std::size_t at = base + static_cast<std::size_t>(__builtin_ctzll(bits));
        return at < to ? at : to;
    }

    // Words past the last one of the bytes given: Next looks at four at once.
    static constexpr std::size_t kSpareWords = 4;

private:
    std::size_t Beyond(std::size_t word, std::size_t to) const;

    std::vector<std::uint64_t> m_bits; // bit i % 64 of word i / 64 for byte i
    std::size_t m_valid = 0;           // bytes whose bits are known
};

// The tabs that begin s, of its first 16 bytes.
inline std::size_t LeadingTabs(const char* s) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const auto tabs =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
    return static_cast<std::size_t>(__builtin_ctz(~tabs));
#else
    std::size_t n = 0;
    while (n < 16 && s[n] == '\t')
        ++n;
    return n;
#endif
}
