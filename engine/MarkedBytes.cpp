// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MarkedBytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The bits of 64 bytes at s: one signed compare finds both those below 0x20 and those
// above ASCII.
std::uint64_t MarkedBits(const char* s) {
#if defined(__SSE2__)
    const __m128i limit = _mm_set1_epi8(0x20);
    const auto* v = reinterpret_cast<const __m128i*>(s);
    const auto bits = [&](int i) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmplt_epi8(_mm_loadu_si128(v + i), limit))));
    };
    return bits(0) | bits(1) << 16 | bits(2) << 32 | bits(3) << 48;
#else
    std::uint64_t bits = 0;
    for (int i = 0; i < 64; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        bits |= static_cast<std::uint64_t>(b < 0x20 || b >= 0x80) << i;
    }
    return bits;
#endif
}

} // namespace

void CMarkedBytes::Update(const char* data, std::size_t size) {
    const std::size_t words = (size + 63) / 64;
    if (m_bits.size() < words + kSpareWords)
        m_bits.resize(words + kSpareWords);
    // The last word may have been made from bytes that were not read yet.
    for (std::size_t w = m_valid / 64; w < words; ++w)
        m_bits[w] = MarkedBits(data + 64 * w);
    m_valid = size;
}

void CMarkedBytes::Clear() {
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_valid = 0;
}

std::size_t CMarkedBytes::Beyond(std::size_t word, std::size_t to) const {
    for (std::size_t w = word; w * 64 < to; ++w) {
        if (m_bits[w] != 0) {
            const std::size_t at = w * 64 + static_cast<std::size_t>(__builtin_ctzll(m_bits[w]));
            return at < to ? at : to;
        }
    }
    return to;
}
