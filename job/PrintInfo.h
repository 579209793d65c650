// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Job information passed between the job driver and the planner.
struct CPrintInfo {
    bool m_bDirect = false;  // print without the dialog ("Print all")
    bool m_bPreview = false; // the job is a preview
    int m_nMinPage = 1;
    int m_nMaxPage = 0; // highest page, set by the begin step
    int m_nCurPage = 1; // the job page being prepared or drawn, from 1
    bool m_bContinuePrinting = true;
    std::string m_strPageDesc; // "Sheet %u of N\nSheets %u-%u of N\n"
};
