// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/PrintJob.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/PageCount.h"
#include "engine/PrintFile.h"
#include "interfaces/MessageBox.h"
#include "interfaces/Surface.h"
#include "job/BackgroundCount.h"
#include "job/Contents.h"
#include "job/FileList.h"
#include "job/PageMapping.h"
#include "job/SheetLayout.h"
#include "job/TextArea.h"
#include "resources/StringTable.h"
#include "settings/Options.h"
#include "settings/QuenderlyDoc.h"
#include "settings/Units.h"

namespace {

// Plans a print job in one run of OnBeginPrinting: it checks the settings, derives the cell size
// from the text area, has the chosen files paginate themselves to that size, then places their
// pages on sheets. The order matters, because a file needs the cell size, font and wrap options
// before it can be prepared, and its page count before it can be laid out. The plan stays in the
// members for the page steps until ReleasePlan drops it. A step that cannot go on leaves through
// Stop.
constexpr int kBuiltInDefaultTabSpacing = 8;

} // namespace

// The three arguments are held by reference, so they must outlive the job.
CPrintJob::CPrintJob(CQuenderlyDoc& doc, IFileList& files, IMessageBox& messages)
    : m_doc(doc), m_files(files), m_messages(messages) {}

// The counting thread ends before the files it counts may go.
CPrintJob::~CPrintJob() = default;

// Returns false so that a caller can record the reason and leave in one statement. Clearing
// m_jobReady here is what keeps OnPrepareDC and OnPrint from using a half-built plan.
bool CPrintJob::Stop(JobStop reason) {
    m_stop = reason;
    m_jobReady = 0;
    return false;
}

bool CPrintJob::OnBeginPrinting(ISurface& dc, CPrintInfo& info) {
    return Begin(dc, info, false);
}

bool CPrintJob::BeginCounting(ISurface& dc, CPrintInfo& info) {
    return Begin(dc, info, true);
}

bool CPrintJob::Begin(ISurface& dc, CPrintInfo& info, bool later) {
    // A plan left over from a job that was never ended must not leak its open files.
    ReleasePlan();
    m_stop = JobStop::None;
    m_stopMessage = 0;
    m_failedFiles = 0;
    info.m_nMaxPage = 0; // a stopped job has no pages, whatever the info held before

    int odd = 0;
    int even = 0;
    m_doc.GetPrintOddPages(&odd);
    m_doc.GetPrintEvenPages(&even);
    if (!odd && !even)
        return Stop(JobStop::NoOddNorEven);

    int rows = 0;
    int columns = 0;
    if (!CheckGrid(rows, columns))
        return Stop(JobStop::InvalidGrid);
    if (!PlanTextArea(dc, rows, columns))
        return false;

    const std::vector<CPrintFile*> candidates = ChooseCandidates(info.m_bDirect);
    if (later && !candidates.empty() && CanCountLater()) {
        m_jobReady = 1;
        m_jobFiles.reserve(candidates.size());
        std::vector<std::unique_ptr<CPageCount>> counts;
        if (!PrepareToCount(dc, candidates, counts))
            return false;
        m_countDc = &dc;
        m_rows = rows;
        m_columns = columns;
        m_grid = std::make_unique<SheetGrid>(Grid(rows, columns));
        m_count = std::make_unique<CBackgroundCount>(std::move(counts), m_countHook);
        Grow(true);
        Describe(info, true);
        return true;
    }
    if (!candidates.empty()) {
        m_jobReady = 1;
        m_jobFiles.reserve(candidates.size());
        if (m_factory && m_doc.GetHighlighting() != 0)
            m_highlighter = m_factory();
        if (!PrepareFiles(dc, candidates))
            return false;
        HighlightFiles();
    }

    LayOut(dc, rows, columns);
    Describe(info, false);
    return true;
}

bool CPrintJob::CanCountLater() const {
    int contents = 0;
    int reverse = 0;
    m_doc.GetContents(&contents);
    m_doc.GetReverseOrder(&reverse);
    // The bands take the job params as the files will; read here before they are filled.
    int header = 0;
    int footer = 0;
    m_doc.GetHeaderOptions(&header);
    m_doc.GetFooterOptions(&footer);
    const bool total = ((header | footer) & HF_PAGES_TOTAL) != 0;
    const bool highlight = m_factory && m_doc.GetHighlighting() != 0;
    return !total && contents != 1 && reverse != 1 && !highlight;
}

bool CPrintJob::PrepareToCount(ISurface& dc, const std::vector<CPrintFile*>& candidates,
                               std::vector<std::unique_ptr<CPageCount>>& counts) {
    // Every file is opened and measured now, as PrepareFiles would: what it asks, it asks
    // before any page shows. Only the first stays open until it is counted.
    const int fileCount = static_cast<int>(candidates.size());
    const std::time_t printTime = CPrintFile::Now();
    m_printTime = printTime;
    for (int i = 0; i < fileCount; ++i) {
        CPrintFile& file = *candidates[static_cast<std::size_t>(i)];
        if (m_progress && !m_progress(i, fileCount, 0, 1)) {
            m_jobFileCount = static_cast<int>(m_jobFiles.size());
            return Stop(JobStop::Cancelled);
        }
        file.SetPrintTime(printTime);
        m_jobParams.tabSpacing = TabSpacingFor(file);
        std::unique_ptr<CPageCount> count =
            CPageCount::Begin(file, dc, m_jobParams, m_doc.m_printerFont, m_messages);
        const Joined joined = Join(file, count != nullptr);
        if (joined == Joined::PageTooSmall)
            return Stop(JobStop::PageTooSmall);
        if (joined == Joined::No)
            continue;
        if (!counts.empty())
            count->Park();
        counts.push_back(std::move(count));
    }
    return true;
}

SheetGrid CPrintJob::Grid(int rows, int columns) const {
    SheetGrid grid;
    grid.rows = rows;
    grid.columns = columns;
    grid.pageWidth = m_jobParams.pageWidth;
    grid.pageHeight = m_jobParams.pageHeight;
    grid.leftEdge = m_edges.left;
    grid.topEdge = m_edges.top;
    grid.evenLeftEdge = m_edges.evenLeft;
    grid.evenTopEdge = m_edges.evenTop;
    int swap = 0;
    m_doc.GetSwapMargins(&swap);
    grid.swapMargins = swap == 1;
    m_doc.GetPageBreakOption(&grid.breakOption);
    return grid;
}

// Lays the pages counted so far into sheets after those laid before, or all of them again.
void CPrintJob::Grow(bool again) {
    const auto& counts = m_count->Counts();
    if (again || !m_filler) {
        const ExtensionsListed listed = [this](const std::string& a, const std::string& b) {
            return m_doc.AreExtensionsListed(a, b);
        };
        m_filler = std::make_unique<CSheetFiller>(*m_grid, listed, m_sheets);
        m_laidPages.clear();
    }
    // A file is laid once the thread has begun it; the one after it only once it is counted.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i >= m_laidPages.size()) {
            if (i > 0 && (i > m_countedSeen.size() || !m_countedSeen[i - 1]))
                break;
            if (i >= m_count->Begun())
                break;
            CPrintFile& file = counts[i]->File();
            LayoutFile f;
            f.baseName = file.GetBaseName();
            f.extension = file.GetExtension();
            m_filler->BeginFile(f);
            m_laidPages.push_back(0);
        }
        int pages = 0;
        counts[i]->File().GetPageCount(pages);
        m_filler->AddPages(pages - m_laidPages[i]);
        m_laidPages[i] = pages;
    }
    m_sheetCount = m_filler->Settled();
}

CPrintJob::Growth CPrintJob::TakeCounted(CPrintInfo& info) {
    Growth growth;
    if (!m_count)
        return growth;
    const bool finished = m_count->Finished();
    bool again = false;
    // Whether a file was counted is read before its pages are taken: only then are the
    // pages taken all it has.
    m_countedSeen.clear();
    for (const auto& count : m_count->Counts()) {
        m_countedSeen.push_back(count->Counted());
        bool restarted = false;
        count->Deliver(restarted);
        again = again || restarted;
    }
    const int before = m_sheetCount;
    if (!finished) {
        Grow(again);
        growth.grew = m_sheetCount > before;
        growth.changed = again;
        Describe(info, true);
        return growth;
    }
    // Every file counted: the plan as OnBeginPrinting makes it.
    for (const auto& count : m_count->Counts()) {
        CPrintFile& file = count->File();
        if (!count->Finish())
            ++m_failedFiles;
        if (file.IsPageTooSmall() && m_stop == JobStop::None) {
            m_stopMessage = IDS_PAGE_TOO_SMALL;
            Stop(JobStop::PageTooSmall);
        }
    }
    m_count.reset();
    m_filler.reset();
    m_laidPages.clear();
    m_countedSeen.clear();
    growth.done = true;
    growth.changed = true;
    if (m_stop != JobStop::None) {
        growth.stopped = true;
        info.m_nMaxPage = 0;
        return growth;
    }
    LayOut(*m_countDc, m_rows, m_columns);
    growth.grew = m_sheetCount > before;
    Describe(info, false);
    return growth;
}

bool CPrintJob::WaitForSheets(int sheets, CPrintInfo& info,
                              const std::function<bool()>& keepWaiting) {
    constexpr int kWaitMs = 50;
    while (m_count) {
        const Growth growth = TakeCounted(info);
        if (growth.stopped)
            return false;
        if (growth.done || m_sheetCount >= sheets)
            return true;
        if (keepWaiting && !keepWaiting()) {
            m_count.reset();
            return Stop(JobStop::Cancelled);
        }
        if (m_count)
            m_count->WaitForStep(kWaitMs);
    }
    return m_stop == JobStop::None;
}

std::uint64_t CPrintJob::CountedBytes() const {
    return m_count ? m_count->Done() : 0;
}

std::uint64_t CPrintJob::BytesToCount() const {
    return m_count ? m_count->Total() : 0;
}

void CPrintJob::TellStop() {
    if (m_stopMessage == 0)
        return;
    const int id = m_stopMessage;
    m_stopMessage = 0;
    m_messages.Show(LoadResString(id), LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
}

// Guarantees rows and columns of at least 1, which the divisions in PlanTextArea rely on. There is
// no upper limit here; a grid too fine for the paper is caught later, when its cell size comes out
// as 0.
bool CPrintJob::CheckGrid(int& rows, int& columns) {
    m_doc.GetRows(&rows);
    m_doc.GetColumns(&columns);
    if (rows >= 1 && columns >= 1)
        return true;
    m_messages.Show(LoadResString(IDS_INVALID_GRID), LoadResString(IDS_ERROR_CAPTION),
                    MB_OK | MB_ICONWARNING);
    return false;
}

bool CPrintJob::PlanTextArea(ISurface& dc, int rows, int columns) {
    const DeviceCaps caps = ReadDeviceCaps(dc);
    MarginsMm margins;
    m_doc.GetTopMargin(&margins.top);
    m_doc.GetBottomMargin(&margins.bottom);
    m_doc.GetLeftMargin(&margins.left);
    m_doc.GetRightMargin(&margins.right);
    m_edges = ComputeEdges(caps, margins);

    int swap = 0;
    m_doc.GetSwapMargins(&swap);
    // The warning is a question, not a stop: any answer but No carries on with the margins as they
    // are.
    if (IsOutsidePrintableArea(m_edges, caps, swap == 1) && m_doc.GetViewWarnings()) {
        const int answer =
            m_messages.Show(LoadResString(IDS_MARGIN_WARNING), LoadResString(IDS_WARNING_CAPTION),
                            MB_YESNO | MB_ICONWARNING);
        if (answer == IDNO)
            return Stop(JobStop::MarginsDeclined);
    }

    // Both calls fill what PrepareFiles hands to each file, so they must come before it.
    SetPrinterFont(caps.logPixelsY);
    FillJobParams();
    // An edge held at the limit of an int (margins of thousands of kilometres) no longer
    // agrees with the others, so cells would reach past what device coordinates hold.
    for (const int edge :
         {m_edges.left, m_edges.top, m_edges.right, m_edges.bottom, m_edges.evenLeft,
          m_edges.evenTop, m_edges.evenRight, m_edges.evenBottom}) {
        if (edge == INT_MIN || edge == INT_MAX) {
            m_messages.Show(LoadResString(IDS_PAGE_TOO_SMALL), LoadResString(IDS_ERROR_CAPTION),
                            MB_OK | MB_ICONWARNING);
            return Stop(JobStop::PageTooSmall);
        }
    }
    // Wide edges can be further apart than an int holds.
    const std::int64_t width = (std::int64_t{m_edges.right} - m_edges.left) / columns;
    // Whole-number division: a height of 4501 in 2 rows gives cells of 2250, and the odd unit
    // stays unused at the bottom.
    const std::int64_t height = (std::int64_t{m_edges.bottom} - m_edges.top) / rows;
    // Both ways: edges further apart than INT_MIN in the wrong order must not wrap round
    // into a positive size.
    m_jobParams.pageWidth = SaturateToInt(width);
    m_jobParams.pageHeight = SaturateToInt(height);
    // Zero counts as too small as well: 3 units across 4 columns divide to 0.
    if (m_jobParams.pageWidth <= 0 || m_jobParams.pageHeight <= 0) {
        m_messages.Show(LoadResString(IDS_PAGE_TOO_SMALL), LoadResString(IDS_ERROR_CAPTION),
                        MB_OK | MB_ICONWARNING);
        return Stop(JobStop::PageTooSmall);
    }
    return true;
}

// With MulDiv's rounding, 10 points at 600 dots per inch come to 83, stored as -83.
void CPrintJob::SetPrinterFont(int logPixelsY) {
    int points = 0;
    m_doc.GetPointHeight(&points);
    // MulDiv's rounding, bounded so that a stored absurd size cannot overflow the metrics
    // derived from the font; the printable-area figures size the font the same way.
    m_doc.m_printerFont.height = -PointsToDevice(points, logPixelsY);
    m_doc.m_printerFont.width = 0;
}

void CPrintJob::FillJobParams() {
    m_doc.GetFooterOptions(&m_jobParams.footerOptions);
    m_doc.GetHeaderOptions(&m_jobParams.headerOptions);
    m_doc.GetPrintWrapArrow(&m_jobParams.printWrapArrow);
    int onlyDefault = 0;
    m_doc.GetOnlyDefaultTab(&onlyDefault);
    if (onlyDefault) {
        int spacing = kBuiltInDefaultTabSpacing;
        m_doc.GetDefaultTabSpacing(&spacing);
        m_jobParams.tabSpacing = spacing;
    }
    m_doc.GetLineWrapOption(&m_jobParams.lineWrapOption);
    m_jobParams.printRowNumbers = m_doc.GetPrintRowNumbers();
    m_jobParams.rowNumbersGray = m_doc.GetRowNumbersGray();
    m_jobParams.numbers = NUMBERS_ROWS;
    m_doc.GetNumbers(&m_jobParams.numbers);
    m_jobParams.formFeed = FORMFEED_SHOW;
    m_doc.GetFormFeed(&m_jobParams.formFeed);
}

// A direct job takes the whole list even while m_selectedOnly is set. Candidates keep the order of
// the rows, which becomes the printing order.
std::vector<CPrintFile*> CPrintJob::ChooseCandidates(bool direct) const {
    std::vector<CPrintFile*> candidates;
    if (m_selectedOnly == 1 && !direct) {
        for (int row = m_files.GetNextSelected(-1); row >= 0; row = m_files.GetNextSelected(row))
            candidates.push_back(m_files.GetFile(row));
    } else {
        for (int row = 0; row < m_files.GetRowCount(); ++row)
            candidates.push_back(m_files.GetFile(row));
    }
    // Rows without a file are dropped here, because PrepareFiles dereferences each candidate.
    std::erase(candidates, nullptr);
    return candidates;
}

// The extension's own entry comes first, then the default from the settings. With the only-default
// option on, the table is not consulted at all.
int CPrintJob::TabSpacingFor(const CPrintFile& file) const {
    int spacing = m_jobParams.tabSpacing;
    int onlyDefault = 0;
    m_doc.GetOnlyDefaultTab(&onlyDefault);
    if (!onlyDefault && !m_doc.FindTabSpacing(file.GetExtension(), &spacing)) {
        // Starts from 8 so that the value is usable even if the getter leaves it untouched.
        spacing = kBuiltInDefaultTabSpacing;
        m_doc.GetDefaultTabSpacing(&spacing);
    }
    // The layout divides by the spacing; the extension editor can leave it at 0.
    return std::max(spacing, 1);
}

bool CPrintJob::PrepareFiles(ISurface& dc, const std::vector<CPrintFile*>& candidates) {
    const int fileCount = static_cast<int>(candidates.size());
    // One printing time for the whole job, taken as it begins.
    const std::time_t printTime = CPrintFile::Now();
    m_printTime = printTime;
    for (int i = 0; i < fileCount; ++i) {
        CPrintFile& file = *candidates[static_cast<std::size_t>(i)];
        file.SetPrintTime(printTime);
        m_jobParams.tabSpacing = TabSpacingFor(file);
        if (m_progress) {
            file.SetProgress([this, i, fileCount](std::uint64_t done, std::uint64_t total) {
                return m_progress(i, fileCount, done, total);
            });
        }
        const bool prepared = file.Prepare(dc, m_jobParams, m_doc.m_printerFont, m_messages);
        if (m_progress)
            file.SetProgress({});

        if (file.WasCancelled()) {
            // Whatever the file holds open is closed at the end step with the others.
            m_jobFiles.push_back(&file);
            m_jobFileCount = static_cast<int>(m_jobFiles.size());
            return Stop(JobStop::Cancelled);
        }
        const Joined joined = Join(file, prepared);
        if (joined == Joined::PageTooSmall)
            return Stop(JobStop::PageTooSmall);
    }
    return true;
}

CPrintJob::Joined CPrintJob::Join(CPrintFile& file, bool opened) {
    m_tried.emplace_back(&file, opened);
    if (!opened) {
        ++m_failedFiles;
        return Joined::No;
    }
    m_jobFiles.push_back(&file);
    m_jobFileCount = static_cast<int>(m_jobFiles.size());
    if (!file.IsPageTooSmall())
        return Joined::Yes;
    m_messages.Show(LoadResString(IDS_PAGE_TOO_SMALL), LoadResString(IDS_ERROR_CAPTION),
                    MB_OK | MB_ICONWARNING);
    return Joined::PageTooSmall;
}

void CPrintJob::HighlightFiles() {
    if (!m_highlighter)
        return;
    const auto mode = static_cast<HighlightMode>(m_doc.GetHighlighting());
    for (CPrintFile* file : m_jobFiles) {
        HighlightSource source;
        source.path = file->GetPath();
        source.name = file->GetFileName();
        // --language first, then the language chosen for the file's extension.
        source.language =
            m_language.empty() ? m_doc.FindLanguage(file->GetExtension()) : m_language;
        source.read = [file](const std::function<void(std::string_view)>& line) {
            return file->ReadSourceLines(line);
        };
        file->SetHighlight(m_highlighter->Highlight(source, mode));
    }
    // The helper is done with this job; a failure is told once, and the job goes on plain.
    const std::string warning = m_highlighter->Warning();
    m_highlighter.reset();
    if (!warning.empty())
        m_messages.Show(warning, LoadResString(IDS_WARNING_CAPTION), MB_OK | MB_ICONWARNING);
}

void CPrintJob::LayOut(ISurface& dc, int rows, int columns) {
    std::vector<LayoutFile> files;
    files.reserve(m_jobFiles.size());
    for (CPrintFile* file : m_jobFiles) {
        LayoutFile f;
        file->GetPageCount(f.pageCount);
        f.baseName = file->GetBaseName();
        f.extension = file->GetExtension();
        files.push_back(std::move(f));
    }

    const SheetGrid grid = Grid(rows, columns);
    const ExtensionsListed listed = [this](const std::string& a, const std::string& b) {
        return m_doc.AreExtensionsListed(a, b);
    };
    const auto layOut = [&](const std::vector<LayoutFile>& all, std::vector<int>& first) {
        return LayOutSheets(all, grid, listed, &first);
    };
    const int cellsPerSheet = SaturateToInt(std::int64_t{rows} * columns);
    const int contentsPages = PlanContents(dc, files, cellsPerSheet, layOut);
    std::vector<int> first;
    if (contentsPages > 0) {
        LayoutFile contents;
        contents.pageCount = contentsPages;
        contents.ownSheets = true;
        files.insert(files.begin(), contents);
    }
    m_sheets = layOut(files, first);
    m_sheetCount = static_cast<int>(m_sheets.size()) - 1;
    if (contentsPages > 0) {
        // The contents were laid out as the first file; the job's files keep their indexes.
        for (Sheet& sheet : m_sheets)
            for (SheetCell& cell : sheet.cells)
                --cell.fileIndex;
        m_contentsSheets = first.size() > 1 ? first[1] - 1 : m_sheetCount;
    }
}

int CPrintJob::PlanContents(ISurface& dc, const std::vector<LayoutFile>& files, int cellsPerSheet,
                            const std::function<std::vector<Sheet>(const std::vector<LayoutFile>&,
                                                                   std::vector<int>&)>& layOut) {
    int wanted = 0;
    m_doc.GetContents(&wanted);
    const bool anyPage = std::any_of(files.begin(), files.end(),
                                     [](const LayoutFile& f) { return f.pageCount > 0; });
    if (wanted != 1 || !anyPage || cellsPerSheet < 1)
        return 0;

    const std::string name = LoadResString(IDS_CONTENTS);
    m_contents = std::make_unique<CPrintFile>(std::string());
    const auto prepare = [&](std::string text) {
        m_contents->SetText(std::move(text), name);
        m_contents->SetPrintTime(m_printTime);
        // Row numbers would count the contents' rows; a long name goes on in its column.
        PageSettings settings = m_jobParams;
        settings.tabSpacing = kBuiltInDefaultTabSpacing;
        settings.lineWrapOption = WRAP_CHARACTERS;
        settings.printRowNumbers = 0;
        settings.rowNumbersGray = 0;
        settings.numbers = NUMBERS_ROWS;
        settings.formFeed = FORMFEED_SHOW;
        return m_contents->Prepare(dc, settings, m_doc.m_printerFont, m_messages) &&
               !m_contents->IsPageTooSmall();
    };
    // The rows are as wide as the files'; an empty text measures them.
    if (!prepare(std::string())) {
        m_contents.reset();
        return 0;
    }
    const int width = m_contents->GetCharsPerLine();
    const bool named = ((m_jobParams.headerOptions | m_jobParams.footerOptions) &
                        (HF_FILENAME | HF_FULL_PATH)) != 0;

    // Where each file begins when the files alone are laid out; the contents' own sheets
    // come before, so each begins that many sheets later.
    std::vector<int> alone;
    layOut(files, alone);
    const auto entries = [&](int contentsSheets) {
        std::vector<ContentsEntry> list;
        std::size_t next = 0; // the next file of the layout
        for (const auto& [file, opened] : m_tried) {
            ContentsEntry e;
            e.name = file->GetFileName();
            e.folder = file->GetFolder();
            e.opened = opened;
            if (opened && next < files.size()) {
                e.modified = file->GetModifiedTime();
                e.pages = files[next].pageCount;
                if (e.pages > 0)
                    e.firstSheet = contentsSheets + alone[next];
                ++next;
            }
            list.push_back(std::move(e));
        }
        return list;
    };

    // The sheet numbers depend on the sheets the contents take, and their width on the
    // numbers: begin with one sheet, until the contents fit the sheets they count with.
    // The count only grows, so this ends; the sheets it settles on can hold more than the
    // contents need (a row fewer, with narrower numbers), and the contents keep them all.
    constexpr int kRounds = 8;
    int sheets = 1;
    for (int round = 1;; ++round) {
        if (!prepare(ContentsText(entries(sheets), width, !named))) {
            m_contents.reset();
            return 0;
        }
        int pages = 0;
        m_contents->GetPageCount(pages);
        const int needed = std::max(1, (pages + cellsPerSheet - 1) / cellsPerSheet);
        if (needed <= sheets || round == kRounds) {
            if (needed >= sheets)
                return pages;
            // The sheets that were counted, the last one holding at least a cell.
            return SaturateToInt(std::int64_t{sheets - 1} * cellsPerSheet + 1);
        }
        sheets = needed;
    }
}

// Reads the odd and even settings afresh on each call, so the answer follows a change made after
// planning. With 5 sheets, odd only gives 3 pages and even only gives 2.
int CPrintJob::JobPages() const {
    int odd = 0;
    int even = 0;
    m_doc.GetPrintOddPages(&odd);
    m_doc.GetPrintEvenPages(&even);
    return JobPageCount(m_sheetCount, odd != 0, even != 0);
}

void CPrintJob::Describe(CPrintInfo& info, bool counting) const {
    const int pages = JobPages();
    info.m_nMaxPage = pages;
    // While pages are counted the total is the count so far, and says so.
    const std::string total = std::to_string(pages) + (counting ? "…" : "");
    info.m_strPageDesc =
        LoadResString(IDS_PAGE_DESC_ONE) + total + LoadResString(IDS_PAGE_DESC_TWO) + total + "\n";
}
