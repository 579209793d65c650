// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words the program and its highlighting helper exchange over a pair of pipes. A frame
// is a kind byte, a little-endian 32-bit payload length and the payload. Strings are a
// 32-bit length and their bytes; counts and offsets inside runs are unsigned LEB128.
//
//   program                               helper
//   Hello                           ->    Hello: version, style count, per style the
//                                         theme's colour (32 bits), bold, italic (bytes)
//   Languages                       ->    Languages: count, names
//   File: path, name, language      ->    Chosen: the language taken, "" for none (then
//                                         the file ends here)
//   Lines: lines as strings ...     ->
//   End: thread count (32 bits)     ->    Runs: per line in order, its run count and per
//                                         run the offset after the last run's end, the
//                                         length and the style (a byte) ... then Done:
//                                         the line count (32 bits)
// Offsets and lengths count UTF-16 units of a line; styles are the library's default
// styles (0 normal ... kStyleCount - 1). The helper ends when its input ends.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace HighlightProtocol {

constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kStyleCount = 31;
constexpr std::uint32_t kMaxFrame = 1U << 26;

enum Kind : char {
    kHello = 'H',
    kLanguages = 'L',
    kFile = 'F',
    kChosen = 'C',
    kLines = 'T',
    kEnd = 'E',
    kRuns = 'R',
    kDone = 'D',
};

inline void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void PutVarint(std::string& out, std::uint32_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

inline void PutString(std::string& out, std::string_view s) {
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    out.append(s);
}

// Starts a frame in out; EndFrame fills in its length once the payload is appended.
inline std::size_t BeginFrame(std::string& out, Kind kind) {
    out += static_cast<char>(kind);
    const std::size_t at = out.size();
    PutU32(out, 0);
    return at;
}

inline void EndFrame(std::string& out, std::size_t at) {
    const auto length = static_cast<std::uint32_t>(out.size() - at - 4);
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
}

// Reads a payload front to back; any read past its end leaves it failed for good.
class Reader {
public:
    explicit Reader(std::string_view data) : m_data(data) {}
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_pos >= m_data.size(); }
    std::size_t Position() const { return m_pos; }

    std::uint32_t U32() {
        if (m_data.size() - m_pos < 4) {
            m_ok = false;
            m_pos = m_data.size();
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_data[m_pos++])) << (8 * i);
        return v;
    }
    std::uint8_t Byte() {
        if (m_pos >= m_data.size()) {
            m_ok = false;
            return 0;
        }
        return static_cast<std::uint8_t>(m_data[m_pos++]);
    }
    std::uint32_t Varint() {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (m_pos >= m_data.size()) {
                m_ok = false;
                return 0;
            }
            const auto b = static_cast<unsigned char>(m_data[m_pos++]);
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return v;
        }
        m_ok = false;
        return 0;
    }
    std::string_view String() {
        const std::uint32_t n = U32();
        if (!m_ok || m_data.size() - m_pos < n) {
            m_ok = false;
            m_pos = m_data.size();
            return {};
        }
        const std::string_view s = m_data.substr(m_pos, n);
        m_pos += n;
        return s;
    }

private:
    std::string_view m_data;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

// Reads one frame (kind byte, little-endian length, payload) through read(buffer, size),
// which fills all of buffer or returns false; false as well for a frame over kMaxFrame.
template <class ReadExactly> bool ReadFrame(ReadExactly&& read, char& kind, std::string& payload) {
    char head[5];
    if (!read(head, sizeof head))
        return false;
    kind = head[0];
    Reader length(std::string_view(head + 1, 4));
    const std::uint32_t size = length.U32();
    if (size > kMaxFrame)
        return false;
    payload.resize(size);
    return read(payload.data(), size);
}

} // namespace HighlightProtocol
