// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "interfaces/Utf8.h" // AppendUtf8

// Text decoding for the print engine: a file is either UTF-8 or one 8-bit character set.

using ByteTable = std::array<char32_t, 256>;

// Checks UTF-8 validity incrementally: feed the file in chunks of any size, then Finish.
class Utf8Validator {
public:
    void Feed(std::string_view bytes);
    // True when everything fed forms complete, well-formed UTF-8.
    bool Finish() const { return m_valid && m_pending == 0; }
    bool Failed() const { return !m_valid; }

private:
    bool m_valid = true;
    int m_pending = 0;         // continuation bytes still expected
    unsigned char m_lo = 0x80; // allowed range of the next continuation byte
    unsigned char m_hi = 0xBF;
};

// Windows-1252, with its five unassigned bytes mapped to the C1 controls of that value.
const ByteTable& Windows1252Table();

// The table of the current C locale's character set when it is a single-byte set other
// than ASCII, else Windows-1252. Bytes the set does not define become U+FFFD.
ByteTable LocaleByteTable();

// Each byte of an iconv character set decoded on its own: the table of what each byte is,
// U+FFFD where a byte is no character alone, and whether the set is a single-byte one
// (no byte waits for more, none gives two characters, ASCII bytes are themselves). False
// when iconv does not know the set.
bool DecodeEachByte(const char* codeset, ByteTable& table, bool& singleByte);

std::string ToUtf8(std::u32string_view text);
