// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/Error.h"
#include "pdf/PdfDevice.h"

class CPdfDocument;
class CPdfFontTable;
class CPdfSurface;

// Writes the sheets of a planned job into one PDF through the PDF writer. Sheets are drawn
// and compressed on worker threads, each on a surface of its own, and written in job
// order, with a bounded number in flight so memory does not grow with the job; a job on
// one thread (one sheet, or --threads 1) is drawn on the calling thread alone. At a fixed deflate
// level the bytes do not depend on the thread count.
class CSheetWriter {
public:
    struct Options {
        std::string title;               // UTF-8
        int threads = 0;                 // 0: one per usable CPU
        int deflateLevel = -1;           // -1: chosen by the thread count
        std::optional<std::time_t> date; // CreationDate; the writer's default when unset
    };
    // Draws job page `page` on a blank surface; called on any worker thread, so it may
    // only read what the job planned. False leaves the sheet out: it holds nothing to print.
    using DrawSheet = std::function<bool(int page, CPdfSurface& surface)>;
    // Called on the calling thread with the sheets written so far, before each sheet and
    // while waiting for one; false cancels the job.
    using Progress = std::function<bool(int written)>;

    enum class End { Written, Cancelled, Failed };

    CSheetWriter(const PdfDevice& device, std::shared_ptr<CPdfFontTable> fonts);

    // Writes pages (job page numbers, in order) into the open descriptor fd, which stays
    // the caller's. On Cancelled or Failed every worker has stopped and the file holds an
    // unfinished document, for the caller to remove; Failure() gives the errno of a failure.
    End Write(int fd, const std::vector<int>& pages, const Options& options, const DrawSheet& draw,
              const Progress& progress);

    const Error& Failure() const { return m_error; }
    int Threads() const { return m_threads; }
    // The sheets of the last Write that were left out.
    int LeftOut() const { return m_leftOut; }

    // The thread count for a wish (0: the machine's cores), never more than pages.
    static int ThreadsFor(int wanted, std::size_t pages);

private:
    End WriteInline(CPdfDocument& document, const std::vector<int>& pages, const DrawSheet& draw,
                    const Progress& progress);
    End Close(CPdfDocument& document);

    PdfDevice m_device;
    std::shared_ptr<CPdfFontTable> m_fonts;
    Error m_error;
    int m_threads = 1;
    int m_leftOut = 0;
};
