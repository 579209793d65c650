#pragma once

#include <vector>

#include "job/PrintInfo.h"

class CQuenderlyDoc;
class CPrintFile;
class IFileList;
class IMessageBox;
class ISurface;

struct JobParams {
    int tabSpacing = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int lineWrapOption = 0;
    int printWrapArrow = 0;
    int headerOptions = 0;
    int footerOptions = 0;
};

struct SheetCell {
    int left = 0;
    int top = 0;
    int fileIndex = 0;
    int filePage = 0;
    int separatorLeft = 0;
    int separatorTop = 0;
};

struct Sheet {
    int cellCount = 0;
    std::vector<SheetCell> cells; // rows x columns, the first cellCount filled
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
class CPrintJob {
public:
    CPrintJob(CQuenderlyDoc& doc, IFileList& files, IMessageBox& messages);

    bool OnBeginPrinting(ISurface& dc, CPrintInfo& info);
    void OnPrepareDC(CPrintInfo& info);
    void OnPrint(ISurface& dc, CPrintInfo& info);
    void OnEndPrinting();

    int m_selectedOnly = 0;

    // The plan.
    int m_leftEdge = 0;
    int m_topEdge = 0;
    int m_rightEdge = 0;
    int m_bottomEdge = 0;
    int m_evenLeftEdge = 0;
    int m_evenTopEdge = 0;
    int m_evenRightEdge = 0;
    int m_evenBottomEdge = 0;
    std::vector<CPrintFile*> m_jobFiles;
    int m_jobFileCount = 0;
    int m_sheetCount = 0;
    std::vector<Sheet> m_sheets; // indexed 1..K, entry 0 unused
    JobParams m_jobParams;
    int m_jobReady = 0;

    JobStop GetStopReason() const { return m_stop; }
    int GetFailedFileCount() const { return m_failedFiles; } // files that could not open

private:
    CQuenderlyDoc& m_doc;
    IFileList& m_files;
    IMessageBox& m_messages;
    JobStop m_stop = JobStop::None;
    int m_failedFiles = 0;
};
