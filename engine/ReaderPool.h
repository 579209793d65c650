// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/TextReader.h"

// Readers of one file kept open between the pages drawn from it: a drawing takes one (or
// null, and opens its own) and gives it back, so each thread that draws holds about one
// descriptor and one buffer for a file instead of one for every page. All pools of the
// process together keep at most Limit() readers: a job of thousands of files keeps a few
// open, and the rest open their file for each page again.
class CReaderPool {
public:
    CReaderPool() = default;
    ~CReaderPool() { Clear(); }
    CReaderPool(const CReaderPool&) = delete;
    CReaderPool& operator=(const CReaderPool&) = delete;

    std::unique_ptr<CTextReader> Take();
    void Give(std::unique_ptr<CTextReader> reader);
    // Closes every reader given back; a drawing still running keeps its own.
    void Clear();

    // An eighth of the descriptors the process may open, at most 64.
    static int Limit();

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<CTextReader>> m_idle;
};
