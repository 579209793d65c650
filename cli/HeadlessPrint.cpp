// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeadlessPrint.h"
#include "paper/JobPrinter.h"

#include <algorithm>

#include "cli/CommandLine.h"
#include "engine/Encoding.h"
#include "highlight/HelperHighlighter.h"
#include "output/InputCopies.h"
#include "resources/StringTable.h"

// Runs a print with no window, from a parsed command line to an exit status. Run loads the
// settings, turns each file name into a path the job can read, fills the file list once and gives
// the job to the driver with the options OptionsFor derives. The members lean on each other:
// m_messages, m_override, m_doc and m_files must stay declared ahead of m_job and m_driver, since
// the constructor calls Messages() and passes references to them.
CHeadlessPrint::CHeadlessPrint(ISettingsStore& store, IJobPrinter& printer, IPrintQueues* queues,
                               IMessageBox* messages)
    : m_override(messages), m_doc(&store, &printer), m_job(m_doc, m_files, Messages()),
      m_driver(m_doc, m_files, Messages(), printer, queues, nullptr) {}

// Defined here, where CInputCopies is complete: the header only declares it, and unique_ptr needs
// the whole type to delete it.
CHeadlessPrint::~CHeadlessPrint() = default;

PrintOptions CHeadlessPrint::OptionsFor(const CCommandLine& line) {
    PrintOptions options;
    options.direct = true;
    options.headless = true;
    options.outputPdf = line.m_outputPdf;
    options.queue = line.m_queue;
    options.cups.copies = line.m_copies;
    options.cups.media = line.m_media;
    options.cups.sides = line.m_sides;
    options.cups.extra = line.m_cupsOptions;
    for (const PageRange& range : line.m_pages)
        options.pages.push_back(PageSpan{range.from, range.to});
    options.waitForEnd = line.m_wait != CCommandLine::Wait::Queued;
    // Zero goes with a wait that has no limit: --wait gives true and 0, --wait=30 gives true and
    // 30.
    options.waitSeconds = line.m_wait == CCommandLine::Wait::Limited ? line.m_waitSeconds : 0;
    options.threads = line.m_threads;
    return options;
}

int CHeadlessPrint::Run(const CCommandLine& line) {
    // Checked when the command line was read.
    SetForcedEncoding(line.m_encoding);
    m_doc.LoadSettings();
    // The table's default row is never loaded from the store, so --tab is applied here.
    if (line.m_tabSpacing > 0 && !m_doc.m_extensions.empty())
        m_doc.m_extensions.front().m_tabSpacing = line.m_tabSpacing;

    // Standard input and pipes are copied once, so the job can read them twice.
    m_inputs = std::make_unique<CInputCopies>(line.m_title);
    bool inputFailed = false;
    std::vector<std::string> paths;
    std::vector<std::string> shownNames;
    for (const std::string& name : line.m_fileNames) {
        std::string path;
        if (const Error error = m_inputs->Resolve(name, path); error.Failed()) {
            Messages().Show(ErrorText(error), LoadResString(IDS_APP_TITLE), MB_OK);
            inputFailed = true;
            continue;
        }
        // Both lists grow together, so equal indexes mean the same file; a name that failed enters
        // neither.
        paths.push_back(path);
        shownNames.push_back(m_inputs->ShownName(path));
    }
    // One sort for all: ten thousand files would otherwise sort ten thousand times.
    m_files.AddFiles(paths, shownNames);

    m_job.m_selectedOnly = 0;
    m_job.m_language = line.m_language;
    const auto threads = static_cast<unsigned>(std::max(line.m_threads, 0));
    // threads is captured by value, since m_job can hold the factory longer than Run's locals
    // live.
    m_job.SetHighlighterFactory(
        [threads] { return std::make_unique<CHelperHighlighter>(std::string(), threads); });
    const PrintOutcome outcome = m_driver.Print(m_job, OptionsFor(line));
    const int status = HeadlessExitStatus(outcome, m_job);
    // A failed input turns only a 0 into 1; any other status is kept.
    return inputFailed && status == 0 ? 1 : status;
}
