// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfSink.h"

#include <cerrno>

#include <unistd.h>

namespace {
// Collects small writes in a one-MiB buffer and sends them to the descriptor in order. Write()
// queues or passes on the bytes, WriteOut() repeats short writes until the block is out, and
// Flush() must be called at the end because the destructor writes nothing.
constexpr std::size_t kBufferSize = 1 << 20;
}

CPdfSink::CPdfSink(int fd) : m_fd(fd) {
    m_buffer.reserve(kBufferSize);
}

CPdfSink::~CPdfSink() = default;

void CPdfSink::SetError(int error) {
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
}

void CPdfSink::Write(std::string_view bytes) {
    // Counted before the error check, so offsets keep advancing after a failure.
    m_offset += bytes.size();
    if (m_error != 0)
        return;
    if (m_buffer.size() + bytes.size() <= kBufferSize) {
        m_buffer.append(bytes);
        return;
    }
    // Bytes already queued must leave before this block to keep the order.
    Flush();
    // A large block (a compressed page or font) goes out without copying.
    if (bytes.size() >= kBufferSize / 2)
        WriteOut(bytes.data(), bytes.size());
    else
        m_buffer.append(bytes);
}

void CPdfSink::WriteOut(const char* data, std::size_t size) {
    while (size > 0 && m_error == 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            SetError(errno);
            return;
        }
        if (written == 0) {
            SetError(EIO);
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

bool CPdfSink::Flush() {
    if (m_error == 0 && !m_buffer.empty())
        WriteOut(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    return m_error == 0;
}
