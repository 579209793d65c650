// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/PrintFile.h"
#include "interfaces/Error.h"
#include "interfaces/Highlighter.h"
#include "job/PrintInfo.h"
#include "job/TextArea.h"

class CBackgroundCount;
class CPageCount;
class CQuenderlyDoc;
class CSheetFiller;
struct SheetGrid;
struct LayoutFile;
class CPrintFile;
class IFileList;
class IMessageBox;
class ISurface;

struct SheetCell {
    // fileIndex of a cell of the contents, which is no file of the list.
    static constexpr int kContents = -1;
    int left = 0;
    int top = 0;
    int fileIndex = 0; // into m_jobFiles, or kContents
    int filePage = 0;
    int separatorLeft = 0;
    int separatorTop = 0;
};

struct Sheet {
    int cellCount = 0;
    // The filled cells in cell order (column c, row r has index c x rows + r); cells are
    // added as they are filled, so a sheet of a huge grid costs only what it holds.
    std::vector<SheetCell> cells;
};

// Why a begin step stopped, for the headless exit status and its stderr note.
enum class JobStop {
    None,
    NoOddNorEven,
    InvalidGrid,
    MarginsDeclined,
    PageTooSmall,
    Cancelled,
};

// The job plan and the begin, page and end steps of the printing protocol.
// The first file of a sheet that could not be drawn; status Drawn when none.
struct SheetFailure {
    DrawStatus status = DrawStatus::Drawn;
    Error error{}; // why CannotOpen: the errno
    std::string path;
    int drawnCells = 0; // virtual pages drawn on the sheet
    bool Failed() const { return status != DrawStatus::Drawn; }
    // The sheet was to hold pages of stopped files only: it would come out blank.
    bool NothingPrinted() const { return Failed() && drawnCells == 0; }
};

class CPrintJob {
public:
    CPrintJob(CQuenderlyDoc& doc, IFileList& files, IMessageBox& messages);
    ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    // Plans the job on dc (the measuring device). False when the job stopped (see
    // GetStopReason); an empty job is not a stop.
    bool OnBeginPrinting(ISurface& dc, CPrintInfo& info);

    // Plans the job as OnBeginPrinting does, except that when nothing shown needs every
    // page counted first (no page total in a band, no contents, no reverse order, no
    // highlighting) the files are opened and measured here and counted on a thread of
    // their own afterwards: the plan then holds the sheets whose pages are all counted, and
    // grows through TakeCounted. dc must live until the job ends.
    bool BeginCounting(ISurface& dc, CPrintInfo& info);
    // Whether pages are still being counted after the begin step.
    bool IsCounting() const { return m_count != nullptr; }
    // Whether this job's settings would let its pages be counted after the begin step.
    bool CanCountLater() const;
    struct Growth {
        bool grew = false;    // more sheets are planned
        bool changed = false; // sheets planned before may have changed: draw them again
        bool done = false;    // counting has ended: the plan is OnBeginPrinting's
        bool stopped = false; // the job stopped (GetStopReason); TellStop says why
    };
    // The owner's thread: takes the pages counted since the last call into the plan and
    // describes it in info (the highest page so far while counting).
    Growth TakeCounted(CPrintInfo& info);
    // Waits, taking what is counted, until the plan holds `sheets` sheets or counting ends;
    // keepWaiting is asked between waits, and false stops the job (Cancelled).
    bool WaitForSheets(int sheets, CPrintInfo& info, const std::function<bool()>& keepWaiting);
    // Bytes counted so far, and of all the job's files.
    std::uint64_t CountedBytes() const;
    std::uint64_t BytesToCount() const;
    // Shows the message of a job that stopped while its pages were counted, if any.
    void TellStop();
    // Tests: called on the counting thread after each step of about a megabyte (and at
    // the end of each file), with the bytes counted of all files and whether the job is
    // stopping the count.
    using CountHook = std::function<void(std::uint64_t done, const std::atomic<bool>& stopping)>;
    void SetCountHook(CountHook hook) { m_countHook = std::move(hook); }
    // Sets info.m_bContinuePrinting for info.m_nCurPage.
    void OnPrepareDC(CPrintInfo& info);
    // Draws the sheet of job page info.m_nCurPage. A file that could not be drawn (it
    // changed since pagination, ended early, or cannot be opened again) leaves its cells
    // empty and is reported, the first one of the sheet, so a job can stop.
    SheetFailure OnPrint(ISurface& dc, CPrintInfo& info);
    // Ends every prepared file and releases the plan; also after a stopped job.
    void OnEndPrinting();

    // Called while the begin step paginates: the file being prepared (from 0) of how many,
    // and its bytes read of its size. Returning false cancels the job.
    using PrepareProgress =
        std::function<bool(int file, int files, std::uint64_t done, std::uint64_t total)>;
    void SetPrepareProgress(PrepareProgress progress) { m_progress = std::move(progress); }

    // Makes the highlighter of a job whose settings ask for highlighting, as the job begins
    // (so a helper starts while the files are read); none prints every file plain.
    using HighlighterFactory = std::function<std::unique_ptr<IHighlighter>()>;
    void SetHighlighterFactory(HighlighterFactory factory) { m_factory = std::move(factory); }
    // The language of every file of the job; empty picks one per file.
    std::string m_language;

    int m_selectedOnly = 0;

    // The plan.
    TextAreaEdges m_edges;
    std::vector<CPrintFile*> m_jobFiles;
    int m_jobFileCount = 0;
    int m_sheetCount = 0;
    std::vector<Sheet> m_sheets; // indexed 1..K, entry 0 unused
    // The settings the files are prepared with; the tab spacing is the last file's.
    PageSettings m_jobParams;
    int m_jobReady = 0;
    // The sheets the contents take before the files' (0 without contents), and the
    // contents themselves, laid out and drawn as a file.
    int m_contentsSheets = 0;
    std::unique_ptr<CPrintFile> m_contents;

    JobStop GetStopReason() const { return m_stop; }
    // Files that could not be opened, or whose rest was not printed (NoteStoppedFiles).
    int GetFailedFileCount() const { return m_failedFiles; }
    void NoteStoppedFiles(int count) { m_failedFiles += count; }

private:
    bool Begin(ISurface& dc, CPrintInfo& info, bool later);
    bool PrepareToCount(ISurface& dc, const std::vector<CPrintFile*>& candidates,
                        std::vector<std::unique_ptr<CPageCount>>& counts);
    void Grow(bool again);
    SheetGrid Grid(int rows, int columns) const;
    void Describe(CPrintInfo& info, bool counting) const;
    bool Stop(JobStop reason);
    bool CheckGrid(int& rows, int& columns);
    bool PlanTextArea(ISurface& dc, int rows, int columns);
    void SetPrinterFont(int logPixelsY);
    void FillJobParams();
    std::vector<CPrintFile*> ChooseCandidates(bool direct) const;
    int TabSpacingFor(const CPrintFile& file) const;
    bool PrepareFiles(ISurface& dc, const std::vector<CPrintFile*>& candidates);
    // Notes a file as tried; one that opened joins the job. A page with no room for a row
    // is told to the user, and ends the job.
    enum class Joined { No, Yes, PageTooSmall };
    Joined Join(CPrintFile& file, bool opened);
    void HighlightFiles();
    void LayOut(ISurface& dc, int rows, int columns);
    // Prepares the contents of the files that layout lays out (after the contents) and
    // gives the virtual pages the contents take in the layout; 0 for a job without them.
    int PlanContents(ISurface& dc, const std::vector<LayoutFile>& files, int cellsPerSheet,
                     const std::function<std::vector<Sheet>(const std::vector<LayoutFile>&,
                                                            std::vector<int>&)>& layout);
    int JobPages() const;
    void ReleasePlan();

    CQuenderlyDoc& m_doc;
    IFileList& m_files;
    IMessageBox& m_messages;
    JobStop m_stop = JobStop::None;
    int m_failedFiles = 0;
    PrepareProgress m_progress;
    HighlighterFactory m_factory;
    std::unique_ptr<IHighlighter> m_highlighter;
    // Every file the job tried, in print order, and whether it could be opened.
    std::vector<std::pair<CPrintFile*, bool>> m_tried;
    std::time_t m_printTime = 0;

    // While the pages are counted after the begin step.
    std::unique_ptr<CBackgroundCount> m_count;
    CountHook m_countHook;
    ISurface* m_countDc = nullptr;
    int m_rows = 0;
    int m_columns = 0;
    std::unique_ptr<SheetGrid> m_grid;
    std::unique_ptr<CSheetFiller> m_filler;
    std::vector<int> m_laidPages; // pages of each file the filler holds
    std::vector<bool> m_countedSeen;
    int m_stopMessage = 0; // a string id TellStop shows
};
