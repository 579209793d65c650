// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/Error.h"
#include "pdf/Deflater.h"
#include "pdf/PdfFonts.h"
#include "pdf/PdfObjectWriter.h"
#include "pdf/PdfPage.h"

// A PDF written front to back as pages arrive: each page's content goes to the file when
// it is added and is dropped; the page tree and the fonts (subset from the glyphs every
// page used) are written by Close(). Memory grows only with the number of pages (a few
// numbers each) and the distinct glyphs used.
//
//   auto fonts = std::make_shared<CPdfFontTable>(device.dpi);   // one per job
//   CPdfSurface measure(device, fonts);                 // plan the job on it
//   CPdfDocument doc;
//   if (Error failed = doc.Open(path, {title, CDeflater::LevelForThreads(threads)});
//       failed.Failed()) ...
//   CSheetPipeline::Run(doc, device, fonts, sheets, drawSheet, {threads});  // or, by hand:
//   CPdfSurface surface(device, fonts); CDeflater deflater(doc.DeflateLevel());
//   ... draw a sheet on surface ...; doc.AddPage(surface.Finish(deflater));
//   if (Error failed = doc.Close(); failed.Failed()) ... // errno of the first failure
//
// On failure or cancel the caller Abandon()s the document and removes the file (a job
// writes to a temporary file and renames it only when Close() reported no failure). A failure
// carries only the errno: the caller knows what was being written and says so.
//
// Not thread-safe: pages are built on any thread (CPdfPage, CPdfSurface) but added from one.
class CPdfDocument {
public:
    struct Options {
        std::string title;               // UTF-8
        int deflateLevel = 6;            // 0 stores streams uncompressed
        std::optional<std::time_t> date; // CreationDate; default SOURCE_DATE_EPOCH or now
    };

    CPdfDocument();
    ~CPdfDocument(); // closes an open document, ignoring errors
    CPdfDocument(const CPdfDocument&) = delete;
    CPdfDocument& operator=(const CPdfDocument&) = delete;

    // Creates (or truncates) the file.
    Error Open(const std::string& path, const Options& options);
    // Writes to fd, which stays the caller's (not closed by Close()).
    Error Open(int fd, const Options& options);
    bool IsOpen() const { return m_objects != nullptr; }

    int DeflateLevel() const { return m_options.deflateLevel; }
    // Writes the page now; false once the document has failed.
    bool AddPage(const PdfFinishedPage& page);
    int PageCount() const { return static_cast<int>(m_pages.size()); }

    // Finishes the file (fonts, page tree, cross-reference table) and closes it when the
    // document opened it. The errno of the first failure (of a write or of close(2); EIO
    // when a face could not be subset), if any. No fsync: a caller that renames the file
    // over another may want one first.
    Error Close();
    // Gives up: closes without finishing (the caller removes the file).
    void Abandon();
    // The first failure so far (none while all is well).
    Error Failure() const;

    // PDF date string "D:YYYYMMDDHHmmSSZ" of a time.
    static std::string PdfDate(std::time_t time);

private:
    Error Start();
    int FirstErrno() const;
    int ArrowForm(const PdfArrowKey& key);
    int ImageObject(const ColourBitmap* image);

    Options m_options;
    int m_fd = -1;
    bool m_ownsFd = false;
    std::unique_ptr<CPdfObjectWriter> m_objects;
    std::unique_ptr<CDeflater> m_deflater;
    CPdfFonts m_fonts;
    std::vector<int> m_pages;
    std::vector<std::pair<PdfArrowKey, int>> m_arrowForms;
    std::map<const ColourBitmap*, int> m_images; // written once each, at first use
    int m_catalog = 0, m_pageTree = 0, m_info = 0;
    int m_error = 0;
    std::string m_scratch;
};
