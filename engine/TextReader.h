#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Charset.h"

// Reads a text file as source lines of decoded characters through one open descriptor.
// The file is decoded as UTF-8 when the whole of it is valid UTF-8, otherwise byte by byte
// through an 8-bit table; either way every line starts on a character boundary, so a byte
// offset is all that is needed to resume reading anywhere a line began.
class CTextReader {
public:
    struct Status {
        std::uint64_t size = 0;
        timespec mtime{};
        bool operator==(const Status& o) const {
            return size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
                   mtime.tv_nsec == o.mtime.tv_nsec;
        }
    };

    CTextReader() = default;
    ~CTextReader() { Close(); }
    CTextReader(const CTextReader&) = delete;
    CTextReader& operator=(const CTextReader&) = delete;

    // Opens a regular file without blocking (FIFOs and devices are refused) and decides
    // its encoding with one pass over the content.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    bool IsUtf8() const { return m_utf8; }

    // Size and last-write time now; false when the status cannot be read.
    bool Stat(Status& status) const;

    void Seek(std::uint64_t offset);
    // Byte offset of the next character to be read.
    std::uint64_t Tell() const { return m_bufferStart + m_pos; }

    // Reads one source line into `line`: at most maxChars characters, ending after the line
    // feed when it fits. A carriage return directly before a line feed is dropped. False at
    // the end of the file (nothing read).
    bool ReadLine(std::u32string& line, std::size_t maxChars);

private:
    bool Fill();
    bool Validate();
    char32_t DecodeUtf8();

    int m_fd = -1;
    bool m_utf8 = true;
    ByteTable m_table{};
    std::vector<char> m_buffer;
    std::size_t m_pos = 0; // next byte in m_buffer
    std::size_t m_end = 0; // bytes held in m_buffer
    std::uint64_t m_bufferStart = 0;
    bool m_eof = false;
};
