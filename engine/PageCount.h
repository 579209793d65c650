// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/PrintFile.h"

// Prepare in three steps, so that a file's pages can be counted on another thread while
// those counted so far are drawn: Begin opens and measures the file on the thread that owns
// it, Run counts anywhere, and the owner takes what was counted (Deliver as it comes,
// Finish at the end). Run counts into a copy of the file's layout and records of its own,
// so the file itself is read and changed by its owner's thread only, and drawing from it
// needs no lock. The pages come out as Prepare's would.
class CPageCount {
public:
    // Null when the file cannot be opened (told to messages). A page too small for a row
    // is noted by the file (IsPageTooSmall) and not counted.
    static std::unique_ptr<CPageCount> Begin(CPrintFile& file, ISurface& dc,
                                             const PageSettings& settings, const LogFont& font,
                                             IMessageBox& messages);
    ~CPageCount();
    CPageCount(const CPageCount&) = delete;
    CPageCount& operator=(const CPageCount&) = delete;

    // Lets the open file go until Run opens it again, checking that it is still the file
    // that was measured: a job of many files holds only the one being counted.
    void Park();

    // Any one thread, once. Stops at the next step of about a megabyte once cancel holds;
    // step is called after each step, and at the end, with the new pages ready to deliver.
    using Step = std::function<void()>;
    void Run(const std::atomic<bool>& cancel, const Step& step);

    // The owner's thread, at any time: gives the file the pages counted since the last
    // call. True when its pages changed; restarted when they were counted again from the
    // first (the file was not the UTF-8 it was taken for), so pages given before are gone.
    bool Deliver(bool& restarted);
    // The owner's thread, after Run returned: the file as Prepare leaves it, true as
    // Prepare's true. Nothing is asked: a file that could not be read again, or changed
    // since Begin, keeps no page and says why as its drawing stop.
    bool Finish();

    // Bytes counted and the file's size; any thread.
    std::uint64_t Done() const { return m_done.load(); }
    std::uint64_t Size() const { return m_size; }
    bool Counted() const { return m_ran.load(); }
    CPrintFile& File() const { return m_file; }

private:
    explicit CPageCount(CPrintFile& file);
    void Publish(); // on Run's thread

    CPrintFile& m_file;
    std::unique_ptr<CPrintFile> m_twin; // Run's own
    std::unique_ptr<CTextReader> m_reader;
    std::uint64_t m_size = 0;
    CPrintFile::CountEnd m_end = CPrintFile::CountEnd::Cancelled;
    DrawStatus m_refused = DrawStatus::Drawn; // Run found the file changed or gone
    std::atomic<std::uint64_t> m_done{0};
    std::atomic<bool> m_ran{false};

    // Handed from Run to the owner.
    std::mutex m_mutex;
    int m_pass = 0;              // the twin's pass of the pages published
    std::size_t m_published = 0; // records of the twin published so far
    std::vector<PageRecord> m_fresh;
    Decoding m_decoding;
    FileIdentity m_identity;
    int m_deliveredPass = 0; // the owner's
};
