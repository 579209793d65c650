// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Charset.h"
#include "engine/Encoding.h"
#include "engine/LineControls.h"
#include "engine/MarkedBytes.h"
#include "interfaces/Error.h"

// What identifies a file's content for a job: a page drawn later reads the same bytes
// only when all of it is unchanged.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    timespec mtime{};
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

// One source line. A line of plain ASCII (the bulk of most files) is handed over as the
// reader's own bytes, valid until the next read; any other line as decoded characters.
struct SourceLine {
    bool ascii = true;
    LineControls controls;  // ascii: its bytes below 0x20, found while its end was
    std::string_view bytes; // ascii
    std::u32string text;    // otherwise
    bool empty() const { return ascii ? bytes.empty() : text.empty(); }
    // False for a piece of a longer line, and for a file's last line without a line feed.
    bool EndsWithLineFeed() const {
        return ascii ? !bytes.empty() && bytes.back() == '\n'
                     : !text.empty() && text.back() == U'\n';
    }
};

// Reads a text file as source lines through its own descriptor and buffer. Each instance is
// used by one thread; any number can read one file at once.
class CTextReader {
public:
    explicit CTextReader(std::size_t bufferSize = std::size_t{1} << 18);
    ~CTextReader() { Close(); }
    CTextReader(const CTextReader&) = delete;
    CTextReader& operator=(const CTextReader&) = delete;

    // Opens a regular file without blocking (FIFOs and devices are refused) and decides
    // its decoding: the forced encoding when one is named, else from a byte-order mark or
    // one pass over the content. Reading starts where the text begins.
    bool Open(const std::string& path, std::string_view forcedEncoding = {});
    // The same, for a caller that reads the whole file once from its start: where the
    // decoding rests on the whole content being UTF-8, the content is taken as UTF-8 at once
    // and checked as it is read, instead of in a pass of its own. Once it shows otherwise,
    // reading ends there and ProvisionFailed() says that the file must be read again with
    // GetDecoding(), which then holds the decoding Open would have chosen.
    bool OpenForOnePass(const std::string& path, std::string_view forcedEncoding = {});
    bool ProvisionFailed() const { return m_provisionFailed; }
    // Opens a file whose decoding is known, reading nothing ahead.
    bool Open(const std::string& path, const Decoding& decoding);
    // Reads UTF-8 text held in memory instead of a file; text must outlive the reading. Its
    // identity is its size alone.
    void OpenText(std::string_view text);
    void Close();
    bool IsOpen() const { return m_fd >= 0 || m_inMemory; }
    const Decoding& GetDecoding() const { return m_provisionFailed ? m_corrected : m_decoding; }
    bool IsUtf8() const { return m_decoding.kind == Decoding::Kind::Utf8; }
    // Why the last Open failed (its errno), or no failure.
    const Error& LastError() const { return m_error; }

    // The identity of the open file now; false when it cannot be read.
    bool Identify(FileIdentity& identity) const;

    // Reading ends at this byte offset as if the file ended there: a file that grew since it
    // was measured is read as it was. Open lifts the limit.
    void SetEnd(std::uint64_t end) { m_limit = end; }

    void Seek(std::uint64_t offset);
    // Byte offset of the next character to be read.
    std::uint64_t Tell() const { return m_bufferStart + m_pos; }

    // Reads one source line: at most maxChars characters, ending after the line feed when
    // it fits. A carriage return directly before a line feed is dropped. False at the end
    // of the file (nothing read).
    bool ReadLine(SourceLine& line, std::size_t maxChars);
    // The same, always as decoded characters.
    bool ReadLine(std::u32string& line, std::size_t maxChars);

private:
    bool OpenFile(const std::string& path);
    // pread(2) on the file, or a copy out of the text in memory.
    ssize_t ReadSource(char* to, std::size_t count, std::uint64_t offset) const;
    bool Fill(std::size_t wanted);
    // Sizes the buffer to read room bytes at once.
    void Allocate(std::size_t room);
    bool ScanAscii(std::size_t most, std::size_t& length, LineControls& controls);
    bool OpenDetecting(const std::string& path, std::string_view forcedEncoding, bool onePass);
    bool Validate(std::uint64_t from, bool& valid);
    // Checks bytes read at offset `at` while UTF-8 is taken on trust; atEnd after the last.
    void CheckProvision(std::uint64_t at, std::string_view bytes, bool atEnd);
    char32_t DecodeUtf8();
    void ReadDecoded(std::u32string& line, std::size_t maxChars);
    void ReadUtf16(std::u32string& line, std::size_t maxChars);
    void ReadIconv(std::u32string& line, std::size_t maxChars);

    int m_fd = -1;
    Error m_error;
    bool m_inMemory = false; // OpenText
    std::string_view m_memory;
    Decoding m_decoding;
    void* m_iconv = nullptr; // iconv_t of an Iconv decoding
    std::size_t m_bufferSize;
    std::vector<char> m_buffer; // m_room bytes to read into, then CMarkedBytes::kSlack more
    std::size_t m_room = 0;
    CMarkedBytes m_marked; // of m_buffer
    std::size_t m_pos = 0; // next byte in m_buffer
    std::size_t m_end = 0; // bytes held in m_buffer
    std::uint64_t m_bufferStart = 0;
    bool m_eof = false;
    std::uint64_t m_limit = std::numeric_limits<std::uint64_t>::max(); // SetEnd
    // While UTF-8 is taken on trust: the check of what was read so far, and up to where.
    std::optional<Utf8Validator> m_provisional;
    std::uint64_t m_checkedTo = 0;
    std::string m_head;   // the file's first bytes, which choose the decoding otherwise
    Decoding m_corrected; // the decoding once the content proved not to be UTF-8
    bool m_provisionFailed = false;
};
