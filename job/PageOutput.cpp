// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PrintFile.h"
#include "interfaces/Surface.h"
#include "job/BackgroundCount.h"
#include "job/PageMapping.h"
#include "job/PrintJob.h"
#include "job/SheetLayout.h"
#include "settings/QuenderlyDoc.h"

void CPrintJob::OnPrepareDC(CPrintInfo& info) {
    info.m_bContinuePrinting =
        m_jobReady == 1 && info.m_nCurPage >= 1 && info.m_nCurPage <= JobPages();
}

SheetFailure CPrintJob::OnPrint(ISurface& dc, CPrintInfo& info) {
    int odd = 0;
    int even = 0;
    int reverse = 0;
    m_doc.GetPrintOddPages(&odd);
    m_doc.GetPrintEvenPages(&even);
    m_doc.GetReverseOrder(&reverse);
    // A page outside the job maps to no sheet: the settings may have changed under an open
    // preview, and a lookup past the plan must not happen.
    const int sheet =
        SheetForJobPage(info.m_nCurPage, m_sheetCount, odd != 0, even != 0, reverse == 1);
    SheetFailure failure;
    if (m_jobReady != 1 || sheet < 1 || sheet >= static_cast<int>(m_sheets.size()))
        return failure;

    const int width = m_jobParams.pageWidth;
    const int height = m_jobParams.pageHeight;
    for (const SheetCell& cell : m_sheets[static_cast<std::size_t>(sheet)].cells) {
        const bool contents = cell.fileIndex == SheetCell::kContents && m_contents;
        if (!contents && (cell.fileIndex < 0 || cell.fileIndex >= m_jobFileCount))
            continue;
        const CPrintFile& file =
            contents ? *m_contents : *m_jobFiles[static_cast<std::size_t>(cell.fileIndex)];
        const DrawResult drawn = file.DrawPage(dc, cell.left, cell.top, cell.filePage);
        if (drawn.status == DrawStatus::Drawn)
            ++failure.drawnCells;
        // A cell past a file's last page is no fault of the file.
        if (!failure.Failed() && drawn.status != DrawStatus::Drawn &&
            drawn.status != DrawStatus::NoPage)
            failure = SheetFailure{drawn.status, drawn.error, file.GetPath()};
        if (cell.separatorLeft == 1) {
            dc.MoveTo(cell.left, cell.top);
            dc.LineTo(cell.left, cell.top + height);
        }
        if (cell.separatorTop == 1) {
            dc.MoveTo(cell.left, cell.top);
            dc.LineTo(cell.left + width, cell.top);
        }
    }
    return failure;
}

void CPrintJob::OnEndPrinting() {
    ReleasePlan();
    m_jobReady = 0;
}

void CPrintJob::ReleasePlan() {
    // The counting thread reads the files until it has ended.
    m_count.reset();
    m_filler.reset();
    m_laidPages.clear();
    m_countDc = nullptr;
    for (CPrintFile* file : m_jobFiles)
        file->EndPrinting();
    m_jobFiles.clear();
    m_jobFileCount = 0;
    m_sheets.clear();
    m_sheetCount = 0;
    m_contents.reset();
    m_contentsSheets = 0;
    m_tried.clear();
}
