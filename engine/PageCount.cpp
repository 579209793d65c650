// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PageCount.h"

#include <utility>

#include "engine/Encoding.h"

CPageCount::CPageCount(CPrintFile& file)
    : m_file(file), m_twin(std::make_unique<CPrintFile>(file.GetPath())),
      m_reader(std::make_unique<CTextReader>()) {}

CPageCount::~CPageCount() = default;

std::unique_ptr<CPageCount> CPageCount::Begin(CPrintFile& file, ISurface& dc,
                                              const PageSettings& settings, const LogFont& font,
                                              IMessageBox& messages) {
    std::unique_ptr<CPageCount> count(new CPageCount(file));
    if (!file.Begin(dc, settings, font, messages, *count->m_reader))
        return nullptr;
    CPrintFile& twin = *count->m_twin;
    twin.m_text = file.m_text;
    twin.m_layout = file.m_layout;
    twin.m_identity = file.m_identity;
    twin.m_decoding = file.m_decoding;
    count->m_size = file.m_identity.size;
    count->m_decoding = file.m_decoding;
    count->m_identity = file.m_identity;
    if (file.m_pageTooSmall)
        count->m_ran = true; // nothing to count
    return count;
}

void CPageCount::Park() {
    m_reader->Close();
}

void CPageCount::Run(const std::atomic<bool>& cancel, const Step& step) {
    CPrintFile& twin = *m_twin;
    CTextReader& reader = *m_reader;
    if (m_ran.load())
        return;
    if (!reader.IsOpen()) {
        // Opened again as Begin opened it; counted only while it is still that file.
        FileIdentity now;
        if (twin.m_text)
            reader.OpenText(*twin.m_text);
        else if (!reader.OpenForOnePass(twin.m_path, ForcedEncoding()))
            m_refused = DrawStatus::CannotOpen;
        if (m_refused == DrawStatus::Drawn && (!reader.Identify(now) || !(now == twin.m_identity)))
            m_refused = DrawStatus::FileChanged;
        if (m_refused != DrawStatus::Drawn) {
            twin.m_countError = reader.LastError();
            m_end = CPrintFile::CountEnd::Counted;
            m_ran = true;
            step();
            return;
        }
        reader.SetEnd(twin.m_identity.size);
    }
    twin.SetProgress([this, &cancel, &step](std::uint64_t done, std::uint64_t) {
        m_done = done;
        Publish();
        step();
        return !cancel.load();
    });
    m_end = twin.Count(reader);
    twin.SetProgress({});
    reader.Close();
    m_ran = true;
    step();
}

void CPageCount::Publish() {
    const CPrintFile& twin = *m_twin;
    const std::lock_guard lock(m_mutex);
    if (twin.m_countPass != m_pass) {
        m_pass = twin.m_countPass;
        m_published = 0;
        m_fresh.clear();
        m_decoding = twin.m_decoding;
        m_identity = twin.m_identity;
    }
    const std::vector<PageRecord>& pages = twin.m_pages;
    if (pages.size() > m_published) {
        m_fresh.insert(m_fresh.end(), pages.begin() + static_cast<std::ptrdiff_t>(m_published),
                       pages.end());
        m_published = pages.size();
    }
}

bool CPageCount::Deliver(bool& restarted) {
    std::vector<PageRecord> fresh;
    int pass = 0;
    Decoding decoding;
    FileIdentity identity;
    {
        const std::lock_guard lock(m_mutex);
        fresh.swap(m_fresh);
        pass = m_pass;
        if (pass != m_deliveredPass) {
            decoding = m_decoding;
            identity = m_identity;
        }
    }
    CPrintFile& file = m_file;
    restarted = false;
    if (pass != m_deliveredPass) {
        // The first delivery of a pass: a later pass counts from the first page again.
        restarted = m_deliveredPass != 0 && !file.m_pages.empty();
        m_deliveredPass = pass;
        file.m_readers.Clear(); // they read in the decoding of the pass before
        file.m_pages.clear();
        file.m_decoding = std::move(decoding);
        file.m_identity = identity;
    }
    if (fresh.empty())
        return restarted;
    file.m_pages.insert(file.m_pages.end(), fresh.begin(), fresh.end());
    file.m_pageCount = static_cast<int>(file.m_pages.size());
    file.m_hasText = 1;
    return true;
}

bool CPageCount::Finish() {
    CPrintFile& file = m_file;
    CPrintFile& twin = *m_twin;
    if (file.m_pageTooSmall && file.m_pages.empty() && twin.m_countPass == 0)
        return true; // as Prepare leaves a page too small
    file.m_readers.Clear();
    if (m_refused != DrawStatus::Drawn) {
        file.m_pages.clear();
        file.m_pageCount = 0;
        file.m_hasText = 0;
        file.Stop(DrawResult{m_refused, twin.m_countError});
        return true;
    }
    file.m_pages = std::move(twin.m_pages);
    file.m_pageCount = twin.m_pageCount;
    file.m_hasText = twin.m_hasText;
    file.m_pageTooSmall = twin.m_pageTooSmall;
    file.m_decoding = twin.m_decoding;
    file.m_identity = twin.m_identity;
    file.m_countError = twin.m_countError;
    if (m_end == CPrintFile::CountEnd::CannotOpen) {
        // Gone while counted again: what was shown of it goes too.
        file.Stop(DrawResult{DrawStatus::CannotOpen, twin.m_countError});
    }
    return file.EndCount(m_end, nullptr);
}
