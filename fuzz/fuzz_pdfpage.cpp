// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF page drawn from fuzzed text: grid rows (any code points, clusters, wide
// characters), band text with ellipsis, fills, lines and wrap arrows, written and closed.
// The cross-reference stream must point at every object. QUENDERLY_FUZZ_PDF_OUT=path keeps
// the document of a single run for qpdf --check.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include <libdeflate.h>

#include "FuzzInput.h"
#include "pdf/Deflater.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfFormat.h"
#include "pdf/PdfSurface.h"

namespace {

// Reads with pread and its own offset, so it starts at byte 0 wherever writing left the
// descriptor's position. A read error ends the loop like the end of the file and returns what was
// read so far.
std::string ReadAll(int fd) {
    std::string out;
    char buffer[65536];
    off_t at = 0;
    for (ssize_t got; (got = pread(fd, buffer, sizeof buffer, at)) > 0; at += got)
        out.append(buffer, static_cast<std::size_t>(got));
    return out;
}

// The number after key in the dictionary text, or -1.
long long NumberAfter(std::string_view dict, std::string_view key) {
    const std::size_t at = dict.find(key);
    if (at == std::string_view::npos)
        return -1;
    // The copy gives strtoll a terminated string, which a view into the document is not. A key
    // followed by no digits gives 0, not -1.
    return std::strtoll(std::string(dict.substr(at + key.size(), 24)).c_str(), nullptr, 10);
}

// Every entry of the cross-reference stream must point at its object: "n 0 obj" at an
// offset, or a slot of an object stream that is itself at an offset.
void CheckCrossReferences(const std::string& pdf) {
    // The last startxref is the one that counts, hence rfind; 10 is the length of "startxref\n".
    const std::size_t start = pdf.rfind("startxref\n");
    if (start == std::string::npos)
        std::abort();
    const std::size_t xref = std::strtoull(pdf.c_str() + start + 10, nullptr, 10);
    const std::size_t open = pdf.find("stream\n", xref);
    if (xref >= pdf.size() || open == std::string::npos)
        std::abort();
    // Ends at the stream keyword, so the key searches below cannot match bytes of the stream's
    // data.
    const std::string_view dict(pdf.data() + xref, open - xref);
    const long long size = NumberAfter(dict, "/Size ");
    const long long width = NumberAfter(dict, "/W[1 ");
    const long long length = NumberAfter(dict, "/Length ");
    const bool predicted = dict.find("/Predictor 12") != std::string_view::npos;
    // A width above 8 would not fit the 64-bit field it is gathered in. The 7 is the length of
    // "stream\n", so the last test keeps the data inside the document before anything reads it.
    if (dict.find("/Type/XRef") == std::string_view::npos || size < 1 || width < 1 || width > 8 ||
        length < 0 || open + 7 + static_cast<std::size_t>(length) > pdf.size())
        std::abort();
    // A row is one type byte, width bytes for the second field and two for the third. Width 3
    // gives 6 columns, and 7 bytes per row when a predictor tag precedes them.
    const std::size_t columns = 3 + static_cast<std::size_t>(width);
    const std::size_t rowBytes = columns + (predicted ? 1 : 0);
    std::string rows(static_cast<std::size_t>(size) * rowBytes, '\0');
    const char* data = pdf.data() + open + 7;
    if (dict.find("/Filter/FlateDecode") != std::string_view::npos) {
        libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
        // With a null size result libdeflate succeeds only when the output fills the buffer
        // exactly, so success also proves that the stream holds /Size rows, no more and no fewer.
        const libdeflate_result result = libdeflate_zlib_decompress(
            inflater, data, static_cast<std::size_t>(length), rows.data(), rows.size(), nullptr);
        libdeflate_free_decompressor(inflater);
        if (result != LIBDEFLATE_SUCCESS)
            std::abort();
    } else if (static_cast<std::size_t>(length) == rows.size()) {
        rows.assign(data, rows.size());
    } else {
        std::abort();
    }
    // Kept across iterations, because the Up predictor stores differences from the row above; the
    // zeros stand for the row above the first.
    std::vector<unsigned char> row(columns, 0);
    std::vector<std::uint64_t> kind(static_cast<std::size_t>(size)), field(kind.size());
    for (std::size_t n = 0; n < kind.size(); ++n) {
        const char* in = rows.data() + n * rowBytes;
        // The increment also steps past the tag byte, so in[c] below starts at the first column in
        // both forms.
        if (predicted && *in++ != 2) // PNG Up
            std::abort();
        for (std::size_t c = 0; c < columns; ++c)
            row[c] = static_cast<unsigned char>((predicted ? row[c] : 0) + in[c]);
        kind[n] = row[0];
        // Big-endian: the bytes 01 02 give 258.
        for (std::size_t b = 1; b <= static_cast<std::size_t>(width); ++b)
            field[n] = field[n] << 8 | row[b];
    }
    const auto objectAt = [&pdf](std::uint64_t offset, std::size_t n) {
        const std::string head = std::to_string(n) + " 0 obj\n";
        // The bounds test comes first because compare throws when the position lies past the end.
        return offset < pdf.size() && pdf.compare(offset, head.size(), head) == 0;
    };
    constexpr std::string_view kObjStm = "<</Type/ObjStm";
    // Entry 0 is the head of the free list and has no object. Any later entry must be of type 1 or
    // 2, so a free one aborts too.
    for (std::size_t n = 1; n < kind.size(); ++n) {
        if (kind[n] == 1 && objectAt(field[n], n))
            continue;
        const std::size_t box = field[n];
        // For type 2 the field is the number of the containing object stream, not an offset. The
        // tests run in this order so that box is a valid index before it is used, and its header
        // is known to match before the text after it is compared. The 7 is the length of " 0
        // obj\n".
        if (kind[n] == 2 && box < kind.size() && kind[box] == 1 && objectAt(field[box], box) &&
            pdf.compare(field[box] + std::to_string(box).size() + 7, kObjStm.size(), kObjStm) == 0)
            continue;
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const PdfDevice device = PdfDevice::A4(in.Byte() & 1);
    // Created on the first input and shared by the surfaces of all later ones in this process,
    // with the dpi of that first device.
    static auto fonts = std::make_shared<CPdfFontTable>(device.dpi);
    CPdfSurface dc(device, fonts);
    LogFont font;
    font.height = -in.Range(1, 600);
    font.weight = in.Range(0, 1000);
    font.italic = in.Byte() & 1;
    font.SetFaceName((in.Byte() & 1) ? "Courier New" : "DejaVu Sans Mono");
    const FontId text = dc.CreateFontIndirect(font);
    const FontId band = dc.CreateFont(-in.Range(1, 400), in.Range(0, 300), 700, "Arial");
    const int cell = in.Range(1, 300);
    // These 16 bits serve three times: as text flags, as the band box's width and as the deflate
    // level. The value 0x0120 gives a width of 0x12 = 18 and level 288 % 3 = 0.
    const unsigned flags = in.Byte() | static_cast<unsigned>(in.Byte()) << 8;
    if (in.Byte() & 1)
        dc.SetBkMode(BkMode::Transparent);
    dc.FillRect(Rect{in.Int16(), in.Int16(), in.Int16(), in.Int16()}, in.Byte(), in.Byte(),
                in.Byte());
    const int arrowBox = in.Range(0, 400);

    const std::string_view rest = in.Rest();
    std::u32string row;
    std::vector<int> columns;
    int y = 100;
    int column = 0;
    dc.SelectFont(text);
    const auto flush = [&] {
        // The row and columns run in parallel, one column index per code point, while column is
        // the number of columns used.
        dc.TextOutGrid(100, y, row, columns, column, cell);
        const int bx = 50, by = y, bw = arrowBox, bh = arrowBox / 2;
        // Draws the shaft from the left edge to the centre, then the head as a closed path through
        // top, tip and bottom. With arrowBox 0 all points coincide.
        dc.MoveTo(bx, by + bh / 2);
        dc.LineTo(bx + bw / 2, by + bh / 2);
        dc.LineTo(bx + bw / 2, by);
        dc.LineTo(bx + bw, by + bh / 2);
        dc.LineTo(bx + bw / 2, by + bh);
        dc.LineTo(bx + bw / 2, by + bh / 2);
        y += 150;
        row.clear();
        columns.clear();
        column = 0;
    };
    // No increment here: NextCodePoint moves i past what it decoded.
    for (std::size_t i = 0; i < rest.size();) {
        const char32_t c = pdf::NextCodePoint(rest, i);
        if (c == U'\n') {
            flush();
            continue;
        }
        // Combining marks and joiners share the column before them; a few take two.
        const bool joins = !row.empty() && ((c >= 0x300 && c <= 0x36F) || c == 0x200D);
        row += c;
        columns.push_back(joins ? columns.back() : column);
        if (!joins)
            column += (c >= 0x1100 && (c % 3 == 0)) ? 2 : 1;
    }
    // Draws the text after the last newline, or an empty row if there is none.
    flush();

    dc.SelectFont(band);
    Rect box{100, y, 100 + static_cast<int>((flags >> 4) % 5000), y + 200};
    // The cut is by bytes, so it may split a UTF-8 sequence; the text can be invalid anyway.
    dc.DrawTextEx(rest.substr(0, std::min<std::size_t>(rest.size(), 300)), box,
                  flags & (DT_CENTER | DT_RIGHT | DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS |
                           DT_PATH_ELLIPSIS));
    dc.TextOut(100, y + 300, rest.substr(0, std::min<std::size_t>(rest.size(), 200)));
    dc.MoveTo(0, 0);
    dc.LineTo(device.paperWidth, device.paperHeight);

    const int fd = memfd_create("fuzz-pdf", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    CPdfDocument doc;
    CPdfDocument::Options options;
    options.title = std::string(rest.substr(0, std::min<std::size_t>(rest.size(), 40)));
    options.deflateLevel = flags % 3;
    options.date = 0;
    if (!doc.Open(fd, options).Failed()) {
        CDeflater deflater(options.deflateLevel);
        doc.AddPage(dc.Finish(deflater));
        if (doc.Close().Failed())
            std::abort();
        // Only after Close, since the check starts from the trailing startxref.
        const std::string pdf = ReadAll(fd);
        CheckCrossReferences(pdf);
        if (const char* keep = std::getenv("QUENDERLY_FUZZ_PDF_OUT"))
            WriteWhole(keep, pdf);
    }
    close(fd);
    dc.DeleteFont(text);
    dc.DeleteFont(band);
    return 0;
}
