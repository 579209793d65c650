// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

// Takes parameters from the front of a fuzzer input; what is left is the payload. Reading
// past the end gives zeros, so every input is a valid one.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    int Int16() {
        const int lo = Byte();
        const int hi = Byte();
        return static_cast<std::int16_t>(lo | hi << 8);
    }

    int Int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<std::int32_t>(v);
    }

    // A value in [lo, hi] from one or two bytes.
    int Range(int lo, int hi) {
        const unsigned span = static_cast<unsigned>(hi - lo) + 1;
        const unsigned raw = span > 256 ? static_cast<std::uint16_t>(Int16()) : Byte();
        return lo + static_cast<int>(raw % span);
    }

    // Mostly ordinary numbers, sometimes the extremes that break arithmetic.
    double Double() {
        switch (Byte() % 8) {
        case 0: {
            double d;
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
            std::memcpy(&d, &bits, sizeof d);
            return d; // any bit pattern: NaN, infinities, denormals
        }
        case 1:
            return -static_cast<double>(Byte());
        default:
            return static_cast<double>(Int16()) / 10.0;
        }
    }

    std::string_view Rest() const {
        return m_pos < m_size
                   ? std::string_view(reinterpret_cast<const char*>(m_data) + m_pos, m_size - m_pos)
                   : std::string_view();
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// A scratch file of this process, rewritten for every input.
inline std::string ScratchPath(std::string_view name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/quenderly-fuzz-" +
           std::to_string(getpid()) + "-" + std::string(name);
}

inline bool WriteWhole(const std::string& path, std::string_view bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
