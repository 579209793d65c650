// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TextReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a regular file and hands out its text line by line, as code points or, for plain ASCII, as
// a view of the buffered bytes. Opening settles the decoding and seeks to where the text starts;
// ReadLine then chooses a decoder, which consumes the bytes between m_pos and m_end and calls Fill
// when they run short. In a one-pass open Fill also feeds the UTF-8 check, and once that fails no
// further line is returned until the file is opened again.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// How far past a line the bit map of the buffer's marked bytes (controls and non-ASCII) is made at
// once.
constexpr std::size_t kBitsAhead = std::size_t{1} << 14;

// pread leaves the descriptor's own position alone, so Validate can go through the file while Fill
// keeps its place. A read interrupted by a signal is repeated; other errors come back negative
// with errno set.
ssize_t ReadAt(int fd, char* to, std::size_t count, std::uint64_t offset) {
    for (;;) {
        const ssize_t r = pread(fd, to, count, static_cast<off_t>(offset));
        if (r >= 0 || errno != EINTR)
            return r;
    }
}

// Notes a control byte of an ASCII line at index i; false for a byte that ends the ASCII
// reading (above ASCII, or a carriage return) and, through length, for the line feed.
inline bool NoteControl(const char* s, std::size_t i, std::size_t& length, LineControls& controls) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x80 || b == '\r')
        return false;
    if (b == '\n') {
        length = i + 1;
        return true;
    }
    if (controls.count < LineControls::kListed)
        controls.at[controls.count++] = static_cast<std::uint16_t>(i);
    else
        controls.count = LineControls::kUnlisted;
    controls.end = i + 1;
    return true;
}

} // namespace

// The floor of 16384 bytes holds the largest request made for a line of 998 characters, 8 * 998 +
// 8 = 7992 bytes in ReadIconv.
CTextReader::CTextReader(std::size_t bufferSize)
    : m_bufferSize(std::max<std::size_t>(bufferSize, 1 << 14)) {}

bool CTextReader::OpenFile(const std::string& path) {
    Close();
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_error = SystemError({});
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        m_error = SystemError({});
        close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        m_error = Error{{}, S_ISDIR(st.st_mode) ? EISDIR : EINVAL};
        close(fd);
        return false;
    }
    m_fd = fd;
    m_error = Error{};
    // A short file needs no more than itself: the buffer is zeroed when it is made.
    const auto whole = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1;
    Allocate(
        std::clamp<std::size_t>(whole, std::min<std::size_t>(m_bufferSize, 1 << 14), m_bufferSize));
    return true;
}

// Unless an encoding is forced, the content is validated before this returns, so the file is read
// up to twice.
bool CTextReader::Open(const std::string& path, std::string_view forcedEncoding) {
    return OpenDetecting(path, forcedEncoding, false);
}

// Leaves the UTF-8 check to the reads themselves where the content decides. The caller must ask
// ProvisionFailed after the last line and, if it is set, discard what it made and read again.
bool CTextReader::OpenForOnePass(const std::string& path, std::string_view forcedEncoding) {
    return OpenDetecting(path, forcedEncoding, true);
}

bool CTextReader::OpenDetecting(const std::string& path, std::string_view forcedEncoding,
                                bool onePass) {
    if (!OpenFile(path))
        return false;
    char head[4] = {};
    const ssize_t got = ReadAt(m_fd, head, sizeof head, 0);
    if (got < 0) {
        m_error = SystemError({});
        Close();
        return false;
    }
    const std::string_view start(head, static_cast<std::size_t>(got));
    Decoding decoding;
    // Only a file without a byte-order mark is decoded by whether all of it is UTF-8.
    const Decoding ifUtf8 = DetectedDecoding(start, true);
    const bool byContent = onePass && forcedEncoding.empty() &&
                           ifUtf8.kind == Decoding::Kind::Utf8 && ifUtf8.start == 0;
    if (!forcedEncoding.empty()) {
        decoding = ForcedDecoding(forcedEncoding, start);
    } else if (byContent) {
        decoding = ifUtf8;
    } else {
        bool valid = false;
        if (!Validate(Utf8MarkLength(start), valid)) {
            m_error = SystemError({});
            Close();
            return false;
        }
        decoding = DetectedDecoding(start, valid);
    }
    // The caller may pass a name that Close() clears, so it is copied first.
    const std::string keep = path; // NOLINT(performance-unnecessary-copy-initialization)
    Close();
    if (!Open(keep, decoding))
        return false;
    if (byContent) {
        m_provisional.emplace();
        m_checkedTo = 0;
        m_head = start;
    }
    return true;
}

bool CTextReader::Open(const std::string& path, const Decoding& decoding) {
    if (!OpenFile(path))
        return false;
    m_decoding = decoding;
    if (decoding.kind == Decoding::Kind::Iconv) {
        const iconv_t cd = iconv_open("UTF-32LE", decoding.iconvName.c_str());
        if (cd == kNoConverter) {
            m_error = SystemError({});
            Close();
            return false;
        }
        m_iconv = cd;
    }
    Seek(decoding.start);
    return true;
}

void CTextReader::OpenText(std::string_view text) {
    Close();
    m_inMemory = true;
    m_memory = text;
    m_error = Error{};
    Allocate(std::clamp<std::size_t>(text.size() + 1, std::size_t{1} << 14, m_bufferSize));
    m_decoding = Decoding{};
    Seek(0);
}

ssize_t CTextReader::ReadSource(char* to, std::size_t count, std::uint64_t offset) const {
    if (!m_inMemory)
        return ReadAt(m_fd, to, count, offset);
    if (offset >= m_memory.size())
        return 0;
    const std::size_t n =
        std::min<std::size_t>(count, m_memory.size() - static_cast<std::size_t>(offset));
    std::memcpy(to, m_memory.data() + offset, n);
    return static_cast<ssize_t>(n);
}

void CTextReader::Close() {
    if (m_fd >= 0)
        close(m_fd);
    m_inMemory = false;
    m_memory = {};
    if (m_iconv != nullptr)
        iconv_close(static_cast<iconv_t>(m_iconv));
    m_iconv = nullptr;
    m_fd = -1;
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_room = 0;
    m_marked.Clear();
    m_pos = m_end = 0;
    m_bufferStart = 0;
    m_eof = false;
    m_limit = std::numeric_limits<std::uint64_t>::max();
    m_provisional.reset();
    m_checkedTo = 0;
    m_provisionFailed = false;
}

bool CTextReader::Validate(std::uint64_t from, bool& valid) {
    // A buffer of its own: the reading buffer may hold text already.
    std::vector<char> chunk(std::size_t{1} << 16);
    Utf8Validator validator;
    std::uint64_t offset = from;
    for (;;) {
        const ssize_t r = ReadSource(chunk.data(), chunk.size(), offset);
        if (r < 0)
            return false;
        if (r == 0)
            break;
        validator.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(r)));
        if (validator.Failed())
            break;
        offset += static_cast<std::uint64_t>(r);
    }
    valid = validator.Finish();
    return true;
}

// The validator must see each byte once and in file order. m_checkedTo is the offset it has
// reached, so a read that starts elsewhere, as after a Seek, cannot be fed to it.
void CTextReader::CheckProvision(std::uint64_t at, std::string_view bytes, bool atEnd) {
    if (!m_provisional)
        return;
    bool invalid = false;
    if (at != m_checkedTo) {
        // Read out of order: the whole content is checked the usual way instead.
        bool valid = true;
        // Starts at 0 because a provisional file has no mark to skip. If this read fails, the
        // provisional decoding stands.
        invalid = Validate(0, valid) && !valid;
        m_provisional.reset();
    } else {
        m_provisional->Feed(bytes);
        m_checkedTo += bytes.size();
        // Finish is asked only at the end of the file, since a character may be split between two
        // blocks.
        invalid = m_provisional->Failed() || (atEnd && !m_provisional->Finish());
        if (invalid || atEnd)
            m_provisional.reset();
    }
    if (invalid) {
        // The byte table is made only for a file that needs it.
        m_corrected = DetectedDecoding(m_head, false);
        m_provisionFailed = true;
        m_eof = true; // nothing more is read in a decoding that does not hold
    }
}

bool CTextReader::Identify(FileIdentity& identity) const {
    if (m_inMemory) {
        identity = FileIdentity{};
        identity.size = m_memory.size();
        return true;
    }
    struct stat st;
    if (m_fd < 0 || fstat(m_fd, &st) != 0)
        return false;
    identity.device = static_cast<std::uint64_t>(st.st_dev);
    identity.inode = static_cast<std::uint64_t>(st.st_ino);
    identity.size = static_cast<std::uint64_t>(st.st_size);
    identity.mtime = st.st_mtim;
    return true;
}

void CTextReader::Allocate(std::size_t room) {
    // Zeroed, so the slack past what is read holds no stale bytes at first.
    m_buffer.assign(room + CMarkedBytes::kSlack, 0);
    m_room = room;
    m_marked.Invalidate();
}

void CTextReader::Seek(std::uint64_t offset) {
    m_bufferStart = offset;
    m_pos = m_end = 0;
    m_eof = false;
    m_marked.Invalidate();
}

bool CTextReader::Fill(std::size_t wanted) {
    if (!IsOpen() || m_eof)
        return false;
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_bufferStart += m_pos;
        m_end -= m_pos;
        m_pos = 0;
        m_marked.Invalidate();
    }
    bool grew = false;
    while (m_end < std::min(wanted, m_room)) {
        const std::uint64_t at = m_bufferStart + m_end;
        const std::size_t room = static_cast<std::size_t>(
            std::min<std::uint64_t>(m_room - m_end, at < m_limit ? m_limit - at : 0));
        const ssize_t r = room == 0 ? 0 : ReadSource(m_buffer.data() + m_end, room, at);
        if (r <= 0) {
            // A read error ends the text like the end of the file does.
            if (r == 0)
                CheckProvision(at, {}, true);
            m_eof = true;
            break;
        }
        CheckProvision(at, std::string_view(m_buffer.data() + m_end, static_cast<std::size_t>(r)),
                       false);
        m_end += static_cast<std::size_t>(r);
        grew = true;
        if (m_provisionFailed)
            break;
    }
    return grew;
}

// Expects m_pos at a byte of 0x80 or above. The bytes E2 82 AC give 2, then 2 * 64 + 2 = 130, then
// 130 * 64 + 44 = 8364, which is 0x20AC.
char32_t CTextReader::DecodeUtf8() {
    // Fill may move the bytes, so the pointer is taken only after it.
    if (m_end - m_pos < 4)
        Fill(4);
    const auto* s = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_pos);
    const std::size_t avail = m_end - m_pos;
    const unsigned char b = s[0];
    int len = 0;
    char32_t c = 0;
    char32_t min = 0;
    // C0 and C1 could only begin overlong forms, and F5 and above lie beyond 0x10FFFF. These and
    // stray continuation bytes leave len at 0 and are rejected below.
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
    // min rejects overlong forms: E0 80 80 decodes to 0, below 0x800. Only one byte is consumed on
    // failure, so C3 41 gives U+FFFD and then still the letter A.
    if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        // A byte that is not UTF-8 in a file read as UTF-8 shows as unreadable.
        ++m_pos;
        return 0xFFFD;
    }
    m_pos += static_cast<std::size_t>(len);
    return c;
}

// Finds the end of a line of plain ASCII at m_pos within most bytes (fewer than 65536): its
// length (after the line feed when there is one) and its control bytes. False when a byte
// above ASCII or a carriage return comes first: such a line is decoded character by
// character. The bytes between the line's indent of tabs and its first other control byte
// (mostly its line feed) are passed over by their bits.
bool CTextReader::ScanAscii(std::size_t most, std::size_t& length, LineControls& controls) {
    // The bits are made a stretch ahead, not for the whole buffer: a page drawn reads a few
    // lines of what one read brings.
    const std::size_t to = m_pos + most;
    if (m_marked.Valid() < to)
        m_marked.Update(m_buffer.data(), std::min(m_end, to + kBitsAhead));
    const char* s = m_buffer.data() + m_pos;
    length = 0;
    static constexpr std::uint16_t kIndent[LineControls::kListed] = {0, 1, 2,  3,  4,  5,  6, 7,
                                                                     8, 9, 10, 11, 12, 13, 14};
    std::memcpy(controls.at, kIndent, sizeof kIndent);
    const std::size_t indent = std::min({LeadingTabs(s), most, LineControls::kListed});
    controls.count = static_cast<std::uint8_t>(indent);
    controls.end = indent;
    controls.leadingTabs = static_cast<std::uint8_t>(indent);
    for (std::size_t from = m_pos + indent;;) {
        const std::size_t at = m_marked.Next(from, to);
        if (at == to) {
            length = most;
            return true;
        }
        if (!NoteControl(s, at - m_pos, length, controls))
            return false;
        if (length != 0)
            return true;
        from = at + 1;
    }
}

bool CTextReader::ReadLine(SourceLine& line, std::size_t maxChars) {
    line.text.clear();
    line.bytes = {};
    if (m_provisionFailed)
        return false;
    const Decoding::Kind kind = m_decoding.kind;
    if (kind == Decoding::Kind::Utf8 || kind == Decoding::Kind::Table) {
        const std::size_t wanted = 4 * maxChars + 4;
        if (m_end - m_pos < wanted)
            Fill(wanted);
        if (m_pos >= m_end)
            return false;
        const std::size_t most = std::min(maxChars, m_end - m_pos);
        std::size_t length = 0;
        if (ScanAscii(most, length, line.controls)) {
            line.ascii = true;
            line.bytes = std::string_view(m_buffer.data() + m_pos, length);
            m_pos += length;
            return true;
        }
    }
    line.ascii = false;
    return ReadLine(line.text, maxChars);
}

bool CTextReader::ReadLine(std::u32string& line, std::size_t maxChars) {
    line.clear();
    if (m_provisionFailed)
        return false;
    switch (m_decoding.kind) {
    case Decoding::Kind::Utf8:
    case Decoding::Kind::Table:
        ReadDecoded(line, maxChars);
        break;
    case Decoding::Kind::Utf16Le:
    case Decoding::Kind::Utf16Be:
        ReadUtf16(line, maxChars);
        break;
    case Decoding::Kind::Iconv:
        ReadIconv(line, maxChars);
        break;
    }
    // A blank source line still holds its line feed, so an empty result means the text has ended.
    return !line.empty();
}

void CTextReader::ReadDecoded(std::u32string& line, std::size_t maxChars) {
    const bool utf8 = m_decoding.kind == Decoding::Kind::Utf8;
    while (line.size() < maxChars) {
        if (m_pos >= m_end && !Fill(m_room))
            break;
        // A run of plain ASCII goes over in one piece.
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
            return;
        }
        if (b == '\r') {
            if (m_pos + 1 >= m_end)
                Fill(2);
            if (m_pos + 1 < m_end && m_buffer[m_pos + 1] == '\n') {
                m_pos += 2;
                line.push_back(U'\n');
                return;
            }
            ++m_pos;
            line.push_back(U'\r');
            continue;
        }
        if (b < 0x80) {
            ++m_pos;
            line.push_back(b);
        } else if (utf8) {
            line.push_back(DecodeUtf8());
        } else {
            ++m_pos;
            line.push_back((*m_decoding.table)[b]);
        }
    }
}

void CTextReader::ReadUtf16(std::u32string& line, std::size_t maxChars) {
    const bool little = m_decoding.kind == Decoding::Kind::Utf16Le;
    // Joins the two bytes at an index by the file's byte order: 0A 00 is 0x000A in little-endian.
    const auto unit = [&](std::size_t at) -> char32_t {
        const auto lo = static_cast<unsigned char>(m_buffer[at + (little ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(m_buffer[at + (little ? 1 : 0)]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    while (line.size() < maxChars) {
        // Four bytes are enough to see a surrogate pair or a CR LF whole.
        if (m_end - m_pos < 4)
            Fill(4 * maxChars + 8);
        const std::size_t avail = m_end - m_pos;
        if (avail < 2) {
            if (avail == 1) { // an odd byte at the end
                ++m_pos;
                line.push_back(0xFFFD);
            }
            return;
        }
        const char32_t u = unit(m_pos);
        if (u == U'\n') {
            m_pos += 2;
            line.push_back(U'\n');
            return;
        }
        if (u == U'\r' && avail >= 4 && unit(m_pos + 2) == U'\n') {
            m_pos += 4;
            line.push_back(U'\n');
            return;
        }
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && avail >= 4) {
            const char32_t low = unit(m_pos + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                m_pos += 4;
                line.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        m_pos += 2;
        // A surrogate without its partner takes up only its own two bytes, so the unit after it is
        // decoded by itself.
        line.push_back(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
}

// Finds the end of the line in the raw bytes before converting, so it relies on an encoding in
// which the byte 0x0A is nothing but a line feed.
void CTextReader::ReadIconv(std::u32string& line, std::size_t maxChars) {
    const std::size_t wanted = 8 * maxChars + 8;
    if (m_end - m_pos < wanted)
        Fill(wanted);
    if (m_pos >= m_end)
        return;
    char* run = m_buffer.data() + m_pos;
    const std::size_t avail = m_end - m_pos;
    const char* lf = static_cast<const char*>(std::memchr(run, '\n', avail));
    std::size_t content = lf != nullptr ? static_cast<std::size_t>(lf - run) : avail;
    // The carriage return of a CR LF is kept from the converter; the step past the line feed below
    // skips it too.
    if (lf != nullptr && content > 0 && run[content - 1] == '\r')
        --content;

    const iconv_t cd = static_cast<iconv_t>(m_iconv);
    // Puts the converter back in its initial state, so nothing carries over from the line before
    // or from ahead of a Seek.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // UTF-32 takes four bytes a character, so a full output buffer is exactly maxChars characters
    // and E2BIG marks the limit.
    std::vector<unsigned char> out(4 * maxChars);
    char* in = run;
    std::size_t inLeft = content;
    char* outPtr = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size();
    const auto produced = [&] { return (out.size() - outLeft) / 4; };
    while (inLeft > 0) {
        // On failure iconv has already moved in and outPtr past all it could convert, so the loop
        // resumes at the offending byte.
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            break;
        if (errno == EINVAL && lf == nullptr && !m_eof)
            break; // a character cut by the end of what is read: the next line starts there
        if (outLeft < 4)
            break;
        // An invalid or unfinished sequence shows as unreadable, one byte at a time.
        const char32_t bad = 0xFFFD;
        // Writes FD FF 00 00, the same byte order the converter produces.
        for (int i = 0; i < 4; ++i)
            *outPtr++ = static_cast<char>((bad >> (8 * i)) & 0xFF);
        outLeft -= 4;
        ++in;
        --inLeft;
    }
    const std::size_t count = produced();
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* b = out.data() + 4 * i;
        line.push_back(static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24));
    }
    const std::size_t consumed = static_cast<std::size_t>(in - run);
    // The line feed is taken only if everything before it was converted and there is room left;
    // otherwise it waits for the next call.
    if (consumed == content && lf != nullptr && line.size() < maxChars) {
        m_pos += static_cast<std::size_t>(lf - run) + 1;
        line.push_back(U'\n');
        return;
    }
    if (consumed == 0 && line.empty()) {
        ++m_pos; // never stand still on a byte nothing can decode
        line.push_back(0xFFFD);
        return;
    }
    // Whatever was not converted, a cut character or the rest of a long line, starts the next
    // call.
    m_pos += consumed;
}
