// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/PdfSink.h"

class CDeflater;

// Numbered objects on a sink: numbers can be reserved before the object is written, the
// byte offset of each is kept for the cross-reference table.
class CPdfObjectWriter {
public:
    explicit CPdfObjectWriter(int fd) : m_sink(fd) {}

    CPdfSink& Sink() { return m_sink; }
    int Reserve();
    // A whole object: "n 0 obj\n" body "\nendobj\n".
    void Object(int number, std::string_view body);
    // A stream object; dict holds the entries besides /Length and /Filter. When compress is
    // true the data is deflated here (unless the deflater stores).
    void Stream(int number, std::string_view dict, std::string_view data, CDeflater& deflater);
    // A stream whose data is already in its final form.
    void RawStream(int number, std::string_view dict, std::string_view data, bool deflated);
    // Cross-reference table and trailer; every reserved number must have been written.
    void Finish(int root, int info);

private:
    void Begin(int number);

    CPdfSink m_sink;
    std::vector<std::uint64_t> m_offsets{0}; // index = object number; 0 is the free head
    std::vector<bool> m_written{false};
    std::string m_scratch;
};
