// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Charset.h"

// How the bytes of a file become characters. Every kind can start decoding at any byte
// offset where a line began, which is what lets a page be drawn from its own offset.
struct Decoding {
    enum class Kind { Utf8, Table, Utf16Le, Utf16Be, Iconv };
    Kind kind = Kind::Utf8;
    // Table: one character per byte, ASCII to itself; held once and shared by the readers.
    std::shared_ptr<const ByteTable> table;
    std::string iconvName;   // Iconv: a stateless, ASCII-compatible multi-byte encoding
    std::uint64_t start = 0; // where the text begins, after a byte-order mark
};

// Whether an encoding name can be forced on a run's files.
enum class EncodingCheck {
    Usable,
    Unknown,  // iconv does not know the name
    Stateful, // shift states (ISO-2022-JP, UTF-7): a page's offset cannot be decoded alone
    NotAsciiCompatible, // line feeds are not the byte 0x0A (EBCDIC, UTF-32)
};
EncodingCheck CheckEncoding(std::string_view name);

// The encoding forced on every file of the run, empty to decide per file (UTF-8 when valid,
// else the locale's 8-bit set, else Windows-1252). Set before a job starts; a name that
// CheckEncoding does not find usable is refused (false) and the setting kept.
bool SetForcedEncoding(std::string_view name);
std::string ForcedEncoding();

// The decoding of a forced encoding (which CheckEncoding found usable). A byte-order mark
// of the same encoding at the start of the file is skipped.
Decoding ForcedDecoding(std::string_view name, std::string_view head);

// The decoding a file gets without a forced encoding, from its first bytes (head) and the
// result of a UTF-8 check of everything after a UTF-8 byte-order mark: a UTF-8 mark is
// skipped, a UTF-16 one selects UTF-16 of that order.
Decoding DetectedDecoding(std::string_view head, bool validUtf8);
// The length of a UTF-8 byte-order mark at the start of head, 0 or 3.
std::size_t Utf8MarkLength(std::string_view head);
