// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

struct libdeflate_compressor;

// zlib-format compression (what /FlateDecode reads) at a fixed level. One per thread: a
// compressor keeps scratch state and is not shared.
class CDeflater {
public:
    // level 0 stores streams uncompressed; 1 (fastest) to 12 (smallest).
    explicit CDeflater(int level);
    ~CDeflater();
    CDeflater(const CDeflater&) = delete;
    CDeflater& operator=(const CDeflater&) = delete;

    int Level() const { return m_level; }
    bool Enabled() const { return m_compressor != nullptr; }
    // Compressed bytes of data; with level 0, data itself.
    std::string Compress(std::string_view data);

    // The level chosen for a number of drawing threads: on one or two threads deflate is
    // the bottleneck, so the fastest level; with more, the spare cores buy smaller files.
    static int LevelForThreads(int threads);

private:
    int m_level;
    libdeflate_compressor* m_compressor = nullptr;
    std::string m_scratch;
};
