#include "engine/TextReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 1 << 18;

ssize_t ReadAt(int fd, char* to, std::size_t count, std::uint64_t offset) {
    for (;;) {
        const ssize_t r = pread(fd, to, count, static_cast<off_t>(offset));
        if (r >= 0 || errno != EINTR)
            return r;
    }
}

} // namespace

bool CTextReader::Open(const std::string& path) {
    Close();
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    m_fd = fd;
    m_buffer.resize(kBufferSize);
    if (!Validate()) {
        Close();
        return false;
    }
    if (!m_utf8)
        m_table = LocaleByteTable();
    Seek(0);
    return true;
}

void CTextReader::Close() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_pos = m_end = 0;
    m_bufferStart = 0;
    m_eof = false;
}

bool CTextReader::Validate() {
    Utf8Validator validator;
    std::uint64_t offset = 0;
    for (;;) {
        const ssize_t r = ReadAt(m_fd, m_buffer.data(), m_buffer.size(), offset);
        if (r < 0)
            return false;
        if (r == 0)
            break;
        validator.Feed(std::string_view(m_buffer.data(), static_cast<std::size_t>(r)));
        if (validator.Failed())
            break;
        offset += static_cast<std::uint64_t>(r);
    }
    m_utf8 = validator.Finish();
    return true;
}

bool CTextReader::Stat(Status& status) const {
    struct stat st;
    if (m_fd < 0 || fstat(m_fd, &st) != 0)
        return false;
    status.size = static_cast<std::uint64_t>(st.st_size);
    status.mtime = st.st_mtim;
    return true;
}

void CTextReader::Seek(std::uint64_t offset) {
    m_bufferStart = offset;
    m_pos = m_end = 0;
    m_eof = false;
}

bool CTextReader::Fill() {
    if (m_fd < 0 || m_eof)
        return false;
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_bufferStart += m_pos;
        m_end -= m_pos;
        m_pos = 0;
    }
    const ssize_t r =
        ReadAt(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end, m_bufferStart + m_end);
    if (r <= 0) {
        // A read error ends the text like the end of the file does.
        m_eof = true;
        return false;
    }
    m_end += static_cast<std::size_t>(r);
    return true;
}

char32_t CTextReader::DecodeUtf8() {
    if (m_end - m_pos < 4)
        Fill();
    const auto* s = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_pos);
    const std::size_t avail = m_end - m_pos;
    const unsigned char b = s[0];
    int len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        c = b & 0x1F;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        c = b & 0x0F;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        c = b & 0x07;
        min = 0x10000;
    }
    bool ok = len > 0 && static_cast<std::size_t>(len) <= avail;
    for (int k = 1; ok && k < len; ++k) {
        if ((s[k] & 0xC0) != 0x80)
            ok = false;
        else
            c = (c << 6) | (s[k] & 0x3F);
    }
    if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        // Only a file rewritten since its check gets here: show the byte as unreadable.
        ++m_pos;
        return 0xFFFD;
    }
    m_pos += static_cast<std::size_t>(len);
    return c;
}

bool CTextReader::ReadLine(std::u32string& line, std::size_t maxChars) {
    line.clear();
    while (line.size() < maxChars) {
        if (m_pos >= m_end && !Fill())
            break;
        // A run of plain ASCII, the bulk of most files, goes over in one piece.
        const char* run = m_buffer.data() + m_pos;
        const std::size_t most = std::min(maxChars - line.size(), m_end - m_pos);
        std::size_t n = 0;
        while (n < most && static_cast<unsigned char>(run[n]) < 0x80 && run[n] != '\n' &&
               run[n] != '\r')
            ++n;
        if (n > 0) {
            line.append(run, run + n);
            m_pos += n;
            continue;
        }
        const unsigned char b = static_cast<unsigned char>(m_buffer[m_pos]);
        if (b == '\n') {
            ++m_pos;
            line.push_back(U'\n');
            return true;
        }
        if (b == '\r') {
            if (m_pos + 1 >= m_end)
                Fill();
            if (m_pos + 1 < m_end && m_buffer[m_pos + 1] == '\n') {
                m_pos += 2;
                line.push_back(U'\n');
                return true;
            }
            ++m_pos;
            line.push_back(U'\r');
            continue;
        }
        if (b < 0x80) {
            ++m_pos;
            line.push_back(b);
        } else if (m_utf8) {
            line.push_back(DecodeUtf8());
        } else {
            ++m_pos;
            line.push_back(m_table[b]);
        }
    }
    return !line.empty();
}
