// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Encoding.h"

#include <algorithm>
#include <cctype>
#include <iconv.h>
#include <mutex>

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

std::mutex& ForcedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& ForcedSlot() {
    static std::string name;
    return name;
}

std::string Canonical(std::string_view name) {
    std::string out;
    for (const char c : name)
        if (c != '-' && c != '_')
            out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return out;
}

bool IsUtf8Name(std::string_view name) {
    return Canonical(name) == "UTF8";
}

// UTF-16 is read by the reader itself: 0 not UTF-16, 1 little-endian, 2 big-endian
// (the plain name means big-endian unless a mark says otherwise).
int Utf16Order(std::string_view name) {
    const std::string c = Canonical(name);
    if (c == "UTF16LE")
        return 1;
    if (c == "UTF16BE" || c == "UTF16")
        return 2;
    return 0;
}

// Converts one character to `to`; the bytes written, or empty when it cannot be.
// `flushed` receives what the converter writes to return to its initial state.
bool Encode(iconv_t cd, char32_t c, std::string& bytes, std::string& flushed) {
    char in[4];
    for (int i = 0; i < 4; ++i)
        in[i] = static_cast<char>((c >> (8 * i)) & 0xFF);
    char out[64];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
        return false;
    bytes.assign(out, sizeof out - outLeft);
    char* flushPtr = out;
    std::size_t flushLeft = sizeof out;
    iconv(cd, nullptr, nullptr, &flushPtr, &flushLeft);
    flushed.assign(out, sizeof out - flushLeft);
    return true;
}

// A single-byte table when every byte decodes alone to one character, ASCII to itself.
bool SingleByteTable(std::string_view name, ByteTable& table) {
    bool singleByte = false;
    return DecodeEachByte(std::string(name).c_str(), table, singleByte) && singleByte;
}

} // namespace

EncodingCheck CheckEncoding(std::string_view name) {
    if (name.empty())
        return EncodingCheck::Unknown;
    if (IsUtf8Name(name) || Utf16Order(name) != 0)
        return EncodingCheck::Usable;
    const std::string encoding(name);
    iconv_t decoder = iconv_open("UTF-32LE", encoding.c_str());
    if (decoder == kNoConverter)
        return EncodingCheck::Unknown;
    iconv_close(decoder);
    iconv_t cd = iconv_open(encoding.c_str(), "UTF-32LE");
    if (cd == kNoConverter)
        return EncodingCheck::Unknown;
    EncodingCheck result = EncodingCheck::Usable;
    std::string bytes;
    std::string flushed;
    // The line feed and letters must be their ASCII bytes, or lines cannot be found.
    for (const char32_t c : {U'\n', U'A', U'z', U' '}) {
        if (!Encode(cd, c, bytes, flushed) || bytes.size() != 1 ||
            bytes[0] != static_cast<char>(c) || !flushed.empty())
            result = EncodingCheck::NotAsciiCompatible;
    }
    // A converter that needs bytes to return to its initial state after some character
    // keeps shift states.
    static constexpr char32_t kSamples[] = {0xE9,   0x416,  0x3B1,  0x5D0,
                                            0x3042, 0x6F22, 0xD55C, 0x20AC};
    for (const char32_t c : kSamples)
        if (result == EncodingCheck::Usable && Encode(cd, c, bytes, flushed) && !flushed.empty())
            result = EncodingCheck::Stateful;
    iconv_close(cd);
    // UTF-7 writes no reset bytes in glibc, yet its "+...-" runs are a shift state.
    if (result == EncodingCheck::Usable && Canonical(name).starts_with("UTF7"))
        result = EncodingCheck::Stateful;
    return result;
}

bool SetForcedEncoding(std::string_view name) {
    if (!name.empty() && CheckEncoding(name) != EncodingCheck::Usable)
        return false;
    const std::lock_guard lock(ForcedMutex());
    ForcedSlot() = std::string(name);
    return true;
}

std::string ForcedEncoding() {
    const std::lock_guard lock(ForcedMutex());
    return ForcedSlot();
}

std::size_t Utf8MarkLength(std::string_view head) {
    return head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

namespace {

int Utf16MarkOrder(std::string_view head) {
    if (head.starts_with("\xFF\xFE"))
        return 1;
    if (head.starts_with("\xFE\xFF"))
        return 2;
    return 0;
}

Decoding Utf16(int order, std::uint64_t start) {
    Decoding d;
    d.kind = order == 1 ? Decoding::Kind::Utf16Le : Decoding::Kind::Utf16Be;
    d.start = start;
    return d;
}

} // namespace

Decoding ForcedDecoding(std::string_view name, std::string_view head) {
    Decoding d;
    if (IsUtf8Name(name)) {
        d.start = Utf8MarkLength(head);
        return d;
    }
    if (const int order = Utf16Order(name)) {
        const int mark = Utf16MarkOrder(head);
        // "UTF-16" takes the order of its mark; a mark of the named order is skipped.
        if (Canonical(name) == "UTF16" && mark != 0)
            return Utf16(mark, 2);
        return Utf16(order, mark == order ? 2 : 0);
    }
    ByteTable table{};
    if (SingleByteTable(name, table)) {
        d.kind = Decoding::Kind::Table;
        d.table = std::make_shared<const ByteTable>(table);
        return d;
    }
    d.kind = Decoding::Kind::Iconv;
    d.iconvName = std::string(name);
    return d;
}

Decoding DetectedDecoding(std::string_view head, bool validUtf8) {
    if (const int order = Utf16MarkOrder(head))
        return Utf16(order, 2);
    Decoding d;
    d.start = Utf8MarkLength(head);
    if (validUtf8 || d.start > 0)
        return d;
    d.kind = Decoding::Kind::Table;
    d.table = std::make_shared<const ByteTable>(LocaleByteTable());
    return d;
}
