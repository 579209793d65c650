// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/TabPage.h"

class CRangeStepper;
class CStepLineEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The "Page" tab: the grid of virtual pages, numbers of rows or of lines with their grey band,
// the break between consecutive files and at form feeds, and the contents sheet.
class CLayoutPage : public CTabPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 132,
        IDC_ROWS = 1065,
        IDC_ROWS_SPIN = 1021,
        IDC_COLUMNS = 1026,
        IDC_COLUMNS_SPIN = 1027,
        IDC_ROW_NUMBERS = 1086,
        IDC_ROW_NUMBERS_GRAY = 1087,
        IDC_BREAK_PHYSICAL = 1049,
        IDC_BREAK_SAME_NAME = 1066,
        IDC_BREAK_VIRTUAL = 1067,
        IDC_FORM_FEED_BREAK = 1088,
        IDC_NUMBERS = 1089,
        IDC_CONTENTS = 1091,
    };
    static constexpr int kMinGrid = 1;
    static constexpr int kMaxGrid = 4;

    CLayoutPage();

    void RefreshFromSettings() override;

protected:
    bool OnInitDialog() override;

private:
    void BuildControls();
    void OnRowsChanged(const QString& text);
    void OnColumnsChanged(const QString& text);

    // Until the first refresh is over, box changes only mirror the record: storing them
    // would overwrite what was loaded.
    bool m_initialized = false;
    QLineEdit* m_rows = nullptr;
    CStepLineEdit* m_columns = nullptr;
    CRangeStepper* m_rowsSpin = nullptr;
    CRangeStepper* m_columnsSpin = nullptr;
    QCheckBox* m_rowNumbers = nullptr;
    QComboBox* m_numbers = nullptr;
    QCheckBox* m_rowNumbersGray = nullptr;
    QButtonGroup* m_breaks = nullptr;
    QCheckBox* m_formFeedBreak = nullptr;
    QCheckBox* m_contents = nullptr;
};
