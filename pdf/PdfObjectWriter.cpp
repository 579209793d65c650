// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfObjectWriter.h"

#include <algorithm>
#include <cerrno>

#include "pdf/Deflater.h"
#include "pdf/PdfFormat.h"

namespace {

// Objects in one object stream: enough that their dictionaries deflate well, few enough
// that a reader looking up one object inflates little.
constexpr std::size_t kPackedPerStream = 100;

} // namespace

// The three arrays grow together, so one number indexes them all; slot 0 is already taken, so the
// first number given out is 1. It counts as unwritten until Begin or Packed marks it.
int CPdfObjectWriter::Reserve() {
    m_offsets.push_back(0);
    m_container.push_back(0);
    m_written.push_back(false);
    return static_cast<int>(m_offsets.size() - 1);
}

void CPdfObjectWriter::Begin(int number) {
    const auto index = static_cast<std::size_t>(number);
    // Taken before the header goes out, because the cross-reference must point at the "n 0 obj"
    // itself.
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

// The body is copied, so the caller's text need only last for the call. The call that fills the
// group also writes it to the sink as an object stream.
void CPdfObjectWriter::Packed(int number, std::string_view body) {
    const auto index = static_cast<std::size_t>(number);
    m_written[index] = true;
    // Here the slot holds the position within the object stream, not a byte offset; Finish tells
    // the two apart by m_container.
    m_offsets[index] = m_packedNumbers.size();
    m_packedNumbers.push_back(number);
    if (!m_packedIndex.empty())
        m_packedIndex += ' ';
    pdf::AppendInt(m_packedIndex, number);
    m_packedIndex += ' ';
    // Measured before the body is added, so it counts from the first body: objects 7 and 9 with
    // bodies "<<>>" and "null" give "7 0 9 5", the newline included.
    pdf::AppendInt(m_packedIndex, static_cast<std::int64_t>(m_packedBodies.size()));
    m_packedBodies += body;
    m_packedBodies += '\n';
    if (m_packedNumbers.size() >= kPackedPerStream)
        WritePacked();
}

void CPdfObjectWriter::WritePacked() {
    if (m_packedNumbers.empty())
        return;
    // Reserved numbers start at 1, so a container of 0 can mean an object written on its own.
    const int stream = Reserve();
    for (const int number : m_packedNumbers)
        m_container[static_cast<std::size_t>(number)] = static_cast<std::uint32_t>(stream);
    m_packedIndex += '\n';
    std::string dict = "/Type/ObjStm/N ";
    pdf::AppendInt(dict, static_cast<std::int64_t>(m_packedNumbers.size()));
    dict += "/First ";
    // The index length must be read before the bodies are joined on: "7 0 9 5" and its newline put
    // the first body at 8.
    pdf::AppendInt(dict, static_cast<std::int64_t>(m_packedIndex.size()));
    m_packedIndex += m_packedBodies;
    Stream(stream, dict, m_packedIndex, m_deflater);
    m_packedNumbers.clear();
    m_packedIndex.clear();
    m_packedBodies.clear();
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
    // Counts the bytes as stored, after any compression, without the newline before endstream.
    pdf::AppendInt(head, static_cast<std::int64_t>(data.size()));
    if (deflated)
        head += "/Filter/FlateDecode";
    head += ">>\nstream\n";
    m_sink.Write(head);
    m_sink.Write(data);
    m_sink.Write("\nendstream\nendobj\n");
}

void CPdfObjectWriter::Finish(int root, int info) {
    // Goes first because it may reserve a number and write an object, which the table below must
    // include.
    WritePacked();
    const int self = Reserve();
    // Marked ahead of its writing, or the check below would take the cross-reference itself for a
    // missing object.
    m_written[static_cast<std::size_t>(self)] = true;
    for (std::size_t i = 1; i < m_written.size(); ++i) {
        if (!m_written[i]) {
            m_sink.SetError(EINVAL); // a reference to an object never written
            return;
        }
    }
    const std::uint64_t xref = m_sink.Offset();
    // The rows need this offset before Begin can record it; nothing is written in between, so both
    // get the same value.
    m_offsets[static_cast<std::size_t>(self)] = xref;
    // Each entry: its type (0 free, 1 at an offset, 2 in an object stream), the offset or
    // the object stream's number in as few bytes as the largest needs, and the generation
    // or the index in two.
    std::uint64_t largest = 0;
    for (std::size_t i = 1; i < m_offsets.size(); ++i)
        largest =
            std::max<std::uint64_t>(largest, m_container[i] != 0 ? m_container[i] : m_offsets[i]);
    // A largest value of 70000 is still non-zero after shifts by 8 and 16 but not by 24, so it
    // takes 3 bytes. Stopping at 8 keeps the shift below 64.
    int width = 1;
    while (width < 8 && (largest >> (8 * width)) != 0)
        ++width;
    const std::size_t columns = 3 + static_cast<std::size_t>(width);
    // Compressed rows go through the PNG Up predictor, which leaves the slowly rising
    // offsets mostly zeros for deflate. A predictor belongs to a filter, so stored rows
    // stay as they are.
    const bool predict = m_deflater.Enabled();
    std::string rows;
    rows.reserve(m_offsets.size() * (columns + 1));
    std::vector<unsigned char> previous(columns, 0);
    std::vector<unsigned char> row(columns);
    for (std::size_t i = 0; i < m_offsets.size(); ++i) {
        const bool packed = m_container[i] != 0;
        std::uint64_t field = packed ? m_container[i] : i == 0 ? 0 : m_offsets[i];
        const std::uint64_t last = packed ? m_offsets[i] : i == 0 ? 0xFFFF : 0;
        row[0] = packed ? 2 : i == 0 ? 0 : 1;
        // Filled from the last byte backwards, since the fields are stored high byte first.
        for (int b = width; b >= 1; --b) {
            row[static_cast<std::size_t>(b)] = static_cast<unsigned char>(field & 0xFF);
            field >>= 8;
        }
        row[columns - 2] = static_cast<unsigned char>((last >> 8) & 0xFF);
        row[columns - 1] = static_cast<unsigned char>(last & 0xFF);
        if (predict) {
            // Each row leads with its PNG filter type, 2 for Up. Differences wrap modulo 256, and
            // the first row is taken against zeros.
            rows += '\x02';
            for (std::size_t c = 0; c < columns; ++c)
                rows += static_cast<char>(static_cast<unsigned char>(row[c] - previous[c]));
            // Keeps the row as it was before prediction; the buffer swapped in is fully
            // overwritten next time.
            previous.swap(row);
        } else {
            rows.append(reinterpret_cast<const char*>(row.data()), columns);
        }
    }
    std::string dict = "/Type/XRef/Size ";
    pdf::AppendInt(dict, static_cast<std::int64_t>(m_offsets.size()));
    dict += "/W[1 ";
    pdf::AppendInt(dict, width);
    dict += " 2]/Root ";
    pdf::AppendInt(dict, root);
    dict += " 0 R/Info ";
    pdf::AppendInt(dict, info);
    dict += " 0 R";
    if (predict) {
        // Columns leaves out the filter byte in front of each row.
        dict += "/DecodeParms<</Columns ";
        pdf::AppendInt(dict, static_cast<std::int64_t>(columns));
        dict += "/Predictor 12>>";
    }
    Stream(self, dict, rows, m_deflater);
    std::string tail = "startxref\n";
    pdf::AppendInt(tail, static_cast<std::int64_t>(xref));
    tail += "\n%%EOF\n";
    m_sink.Write(tail);
}
