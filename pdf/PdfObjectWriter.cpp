// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfObjectWriter.h"

#include <cerrno>

#include "pdf/Deflater.h"
#include "pdf/PdfFormat.h"

// Writes numbered PDF objects to the sink and closes the file with its cross-reference table. A
// number comes from Reserve, can be referred to at once, and is written later in any order through
// Object, Stream or RawStream. These go through Begin, which notes the byte offset that Finish
// turns into a table entry. Finish comes last and refuses to write the table while a reserved
// number has no object.
int CPdfObjectWriter::Reserve() {
    m_offsets.push_back(0);
    m_written.push_back(false);
    return static_cast<int>(m_offsets.size() - 1);
}

void CPdfObjectWriter::Begin(int number) {
    const auto index = static_cast<std::size_t>(number);
    // The offset is taken before the header goes out, since a table entry must point at the object
    // number. The number must come from Reserve; the index is not checked.
    m_offsets[index] = m_sink.Offset();
    m_written[index] = true;
    m_scratch.clear();
    pdf::AppendInt(m_scratch, number);
    m_scratch += " 0 obj\n";
    m_sink.Write(m_scratch);
}

void CPdfObjectWriter::Object(int number, std::string_view body) {
    Begin(number);
    m_sink.Write(body);
    m_sink.Write("\nendobj\n");
}

void CPdfObjectWriter::Stream(int number, std::string_view dict, std::string_view data,
                              CDeflater& deflater) {
    if (deflater.Enabled()) {
        const std::string packed = deflater.Compress(data);
        RawStream(number, dict, packed, true);
    } else {
        RawStream(number, dict, data, false);
    }
}

void CPdfObjectWriter::RawStream(int number, std::string_view dict, std::string_view data,
                                 bool deflated) {
    Begin(number);
    std::string head = "<<";
    head += dict;
    head += "/Length ";
    // /Length counts the stored bytes, after compression if there was any, without the line break
    // before endstream.
    pdf::AppendInt(head, static_cast<std::int64_t>(data.size()));
    if (deflated)
        head += "/Filter/FlateDecode";
    head += ">>\nstream\n";
    m_sink.Write(head);
    m_sink.Write(data);
    m_sink.Write("\nendstream\nendobj\n");
}

void CPdfObjectWriter::Finish(int root, int info) {
    for (std::size_t i = 1; i < m_written.size(); ++i) {
        if (!m_written[i]) {
            m_sink.SetError(EINVAL); // a reference to an object never written
            return;
        }
    }
    // Taken before the table is written, because startxref must point at its first byte.
    const std::uint64_t xref = m_sink.Offset();
    std::string table = "xref\n0 ";
    // The count includes entry 0, the head of the free list.
    pdf::AppendInt(table, static_cast<std::int64_t>(m_offsets.size()));
    table += "\n0000000000 65535 f\r\n";
    char entry[21];
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        std::uint64_t offset = m_offsets[i];
        // Filled from the right with leading zeros: 1234 becomes 0000001234. Entries must be
        // exactly 20 bytes, 10 here and 10 from the copied tail, so that readers can index into
        // the table.
        for (int d = 9; d >= 0; --d) {
            entry[d] = static_cast<char>('0' + offset % 10);
            offset /= 10;
        }
        std::char_traits<char>::copy(entry + 10, " 00000 n\r\n", 10);
        table.append(entry, 20);
        // Large tables go out in pieces of about 64 KB.
        if (table.size() > (1 << 16)) {
            m_sink.Write(table);
            table.clear();
        }
    }
    table += "trailer\n<</Size ";
    pdf::AppendInt(table, static_cast<std::int64_t>(m_offsets.size()));
    table += "/Root ";
    pdf::AppendInt(table, root);
    table += " 0 R/Info ";
    pdf::AppendInt(table, info);
    table += " 0 R>>\nstartxref\n";
    pdf::AppendInt(table, static_cast<std::int64_t>(xref));
    table += "\n%%EOF\n";
    m_sink.Write(table);
}
