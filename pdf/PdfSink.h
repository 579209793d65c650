// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Buffered output to a file descriptor that knows the byte offset of everything written.
// The first failed write(2) is remembered (its errno) and later writes are dropped.
class CPdfSink {
public:
    explicit CPdfSink(int fd);
    ~CPdfSink();
    CPdfSink(const CPdfSink&) = delete;
    CPdfSink& operator=(const CPdfSink&) = delete;

    void Write(std::string_view bytes);
    std::uint64_t Offset() const { return m_offset; }
    // Writes out the buffer; false once any write failed.
    bool Flush();
    int Error() const { return m_error; }
    void SetError(int error);

private:
    void WriteOut(const char* data, std::size_t size);

    int m_fd;
    int m_error = 0;
    std::uint64_t m_offset = 0;
    std::string m_buffer;
};
