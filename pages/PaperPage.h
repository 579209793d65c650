// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/TabPage.h"

class CStepLineEdit;
class QCheckBox;
class QRadioButton;

// The "Paper" tab: margins in millimetres, orientation, odd/even/reverse printing and the
// swapping of margins on even sheets. Every control writes into the record at once.
class CPaperPage : public CTabPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 131,
        IDC_TOP_MARGIN = 1057,
        IDC_TOP_SPIN = 1020,
        IDC_BOTTOM_MARGIN = 1058,
        IDC_BOTTOM_SPIN = 1060,
        IDC_LEFT_MARGIN = 1025,
        IDC_LEFT_SPIN = 1022,
        IDC_RIGHT_MARGIN = 1059,
        IDC_RIGHT_SPIN = 1061,
        IDC_PORTRAIT = 1062,
        IDC_LANDSCAPE = 1063,
        IDC_DEFAULT_ORIENTATION = 1077,
        IDC_ODD_PAGES = 1031,
        IDC_EVEN_PAGES = 1032,
        IDC_REVERSE_ORDER = 1033,
        IDC_SWAP_MARGINS = 1034,
    };

    CPaperPage();

    void RefreshFromSettings() override;
    void OnPrinterChanged() override;

    // One step of the margin whose edit box is `id` (delta +1 up, -1 down). A step that
    // would go below 0 changes nothing.
    void StepMargin(int id, int delta);

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;

private:
    enum Side { kTop, kBottom, kLeft, kRight, kSideCount };

    void BuildControls();
    void StoreMargin(Side side, const QString& text);
    int SideOf(int id) const;

    CStepLineEdit* m_margins[kSideCount] = {};
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QCheckBox* m_defaultOrientation = nullptr;
    QCheckBox* m_oddPages = nullptr;
    QCheckBox* m_evenPages = nullptr;
    QCheckBox* m_reverseOrder = nullptr;
    QCheckBox* m_swapMargins = nullptr;
};
