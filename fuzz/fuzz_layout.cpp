// SPDX-License-Identifier: GPL-3.0-or-later
// Line layout and pagination: arbitrary bytes as a file, laid out with parameters from the
// input, then every page drawn on the recording surface.
#include <cstdio>
#include <cstdlib>

#include "engine/PrintFile.h"
#include "fuzz/FuzzInput.h"
#include "tests/support/Fakes.h"

namespace {

// Stops at the first broken promise so the fuzzer keeps the input.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    // These calls take the first 14 bytes of the input: Range reads two bytes for a span above 256
    // (chars, header, footer) and one otherwise. Moving a call or widening a span past 256 shifts
    // each later parameter and changes what stored inputs mean.
    const int tab = in.Range(-2, 40);
    const int charWidth = in.Range(0, 12);    // 0: a degenerate font
    const int lineHeight = in.Range(-12, 24); // the sign only chooses the request's form
    const int chars = in.Range(0, 1100);
    const int lines = in.Range(0, 120);
    const int wrap = in.Range(-1, 3);
    const int arrows = in.Range(0, 2);
    const int rowNumbers = in.Range(0, 2);
    const int gray = in.Range(0, 1);
    const int header = in.Range(0, 0x1FF);
    const int footer = in.Range(0, 0x1FF);
    const std::string path = ScratchPath("layout.txt");
    if (!WriteWhole(path, in.Rest()))
        return 0;

    LogFont font;
    font.height = lineHeight;
    font.width = charWidth;
    // The page is sized from the cell so that chars columns fit between two gutters: with chars
    // 80, charWidth 10 and arrows 1 the gutter is 20 and the width 80 * 10 + 2 * 20 = 840.
    const int gutter = arrows == 1 ? 2 * charWidth : charWidth;
    const int pageWidth = chars * charWidth + 2 * gutter;
    const int pageHeight = (lines + 1) * (lineHeight < 0 ? -lineHeight : lineHeight) + 40;

    RecordingSurface dc;
    FakeMessageBox messages;
    CPrintFile file(path);
    PageSettings settings;
    settings.tabSpacing = tab;
    settings.pageWidth = pageWidth;
    settings.pageHeight = pageHeight;
    settings.lineWrapOption = wrap;
    settings.printWrapArrow = arrows;
    settings.headerOptions = header;
    settings.footerOptions = footer;
    settings.printRowNumbers = rowNumbers;
    settings.rowNumbersGray = gray;
    const bool prepared = file.Prepare(dc, settings, font, messages);
    Require(prepared, "a regular file always prepares");
    int pages = 0;
    file.GetPageCount(pages);
    // A page too small for the layout is exempt from the match.
    Require(pages == static_cast<int>(file.GetPages().size()) || file.IsPageTooSmall(),
            "page count matches the page records");
    const int perPage = file.GetLinesPerPage();
    for (int page = 1; page <= pages; ++page) {
        // Clearing first makes the row count below cover this page alone.
        dc.ClearCalls();
        Require(file.DrawPage(dc, 7, 11, page).Drawn(), "every page of an unchanged file draws");
        int rows = 0;
        for (const RecordingSurface::Call& call : dc.calls())
            rows += call.kind == RecordingSurface::Kind::TextOutGrid;
        // Prints the numbers before Require aborts, because its message carries none.
        if (rows < 1 || rows > perPage)
            std::fprintf(stderr, "page %d of %d: %d rows, %d per page\n", page, pages, rows,
                         perPage);
        Require(rows >= 1 && rows <= perPage, "a page holds 1 to lines-per-page rows");
    }
    dc.ClearCalls();
    // With no pages at all this asks for page 1, which must not draw either.
    Require(!file.DrawPage(dc, 0, 0, pages + 1).Drawn(), "no page past the last");
    // Must come before the font count, which checks that this step released them.
    file.EndPrinting();
    Require(dc.LiveFontCount() == 0, "every font released");
    std::remove(path.c_str());
    return 0;
}
