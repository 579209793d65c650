// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/PdfSink.h"

class CDeflater;

// Numbered objects on a sink: numbers can be reserved before the object is written. Objects
// other than streams may be gathered into object streams, whose dictionaries deflate as one
// and cost no plain line of the cross-reference each; the cross-reference is a stream
// (both PDF 1.5).
class CPdfObjectWriter {
public:
    // The deflater compresses the object streams and the cross-reference; it must outlive
    // the writer.
    CPdfObjectWriter(int fd, CDeflater& deflater) : m_sink(fd), m_deflater(deflater) {}

    CPdfSink& Sink() { return m_sink; }
    int Reserve();
    // A whole object: "n 0 obj\n" body "\nendobj\n".
    void Object(int number, std::string_view body);
    // An object other than a stream, kept for an object stream.
    void Packed(int number, std::string_view body);
    // A stream object; dict holds the entries besides /Length and /Filter. When compress is
    // true the data is deflated here (unless the deflater stores).
    void Stream(int number, std::string_view dict, std::string_view data, CDeflater& deflater);
    // A stream whose data is already in its final form.
    void RawStream(int number, std::string_view dict, std::string_view data, bool deflated);
    // The last object stream, the cross-reference stream and the end of the file; every
    // reserved number must have been written.
    void Finish(int root, int info);

private:
    void Begin(int number);
    void WritePacked();

    CPdfSink m_sink;
    CDeflater& m_deflater;
    // By object number (0 is the head of the free list): the byte offset of an object
    // written on its own, or the index of one in the object stream m_container names.
    std::vector<std::uint64_t> m_offsets{0};
    std::vector<std::uint32_t> m_container{0};
    std::vector<bool> m_written{false};
    std::string m_scratch;
    // The object stream being filled: "number offset" pairs and the objects.
    std::vector<int> m_packedNumbers;
    std::string m_packedIndex;
    std::string m_packedBodies;
};
