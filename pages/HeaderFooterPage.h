// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/TabPage.h"

class QCheckBox;

// The "Header/Footer" tab: one check box per field bit of the header and the footer word.
class CHeaderFooterPage : public CTabPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 133,
        IDC_HEADER_FILENAME = 1049,
        IDC_HEADER_FULL_PATH = 1050,
        IDC_HEADER_PAGE_NUMBER = 1051,
        IDC_HEADER_PAGES_TOTAL = 1052,
        IDC_HEADER_DATE_MODIFIED = 1053,
        IDC_HEADER_TIME_MODIFIED = 1054,
        IDC_HEADER_DATE_PRINTED = 1055,
        IDC_HEADER_TIME_PRINTED = 1056,
        IDC_HEADER_GRAY = 1031,
        IDC_FOOTER_FILENAME = 1036,
        IDC_FOOTER_FULL_PATH = 1037,
        IDC_FOOTER_PAGE_NUMBER = 1040,
        IDC_FOOTER_PAGES_TOTAL = 1042,
        IDC_FOOTER_DATE_MODIFIED = 1045,
        IDC_FOOTER_TIME_MODIFIED = 1068,
        IDC_FOOTER_DATE_PRINTED = 1047,
        IDC_FOOTER_TIME_PRINTED = 1048,
        IDC_FOOTER_GRAY = 1032,
    };
    static constexpr int kFieldCount = 9;

    CHeaderFooterPage();

    void RefreshFromSettings() override;

protected:
    bool OnInitDialog() override;

private:
    enum Band { kHeader, kFooter, kBandCount };

    void BuildControls();
    // Changes only the box's bit, so bits this page does not know survive.
    void OnFieldClicked(Band band, int bit, bool on);

    QCheckBox* m_boxes[kBandCount][kFieldCount] = {};
};
