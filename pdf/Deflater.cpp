// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/Deflater.h"

#include <algorithm>

#include <libdeflate.h>

// Wraps one libdeflate compressor that produces zlib-format data. Level 0, or a failed allocation,
// leaves the pointer null, and Compress then returns a plain copy.
CDeflater::CDeflater(int level) : m_level(std::clamp(level, 0, 12)) {
    if (m_level > 0)
        m_compressor = libdeflate_alloc_compressor(m_level);
}

CDeflater::~CDeflater() {
    if (m_compressor)
        libdeflate_free_compressor(m_compressor);
}

std::string CDeflater::Compress(std::string_view data) {
    if (!m_compressor)
        return std::string(data);
    // Into scratch room for the worst case, then out at its own size: a page waiting for its
    // turn holds a fifth of what the bound asks for.
    m_scratch.resize(libdeflate_zlib_compress_bound(m_compressor, data.size()));
    const std::size_t size = libdeflate_zlib_compress(m_compressor, data.data(), data.size(),
                                                      m_scratch.data(), m_scratch.size());
    return std::string(m_scratch.data(), size);
}

int CDeflater::LevelForThreads(int threads) {
    return threads <= 2 ? 1 : 6;
}
