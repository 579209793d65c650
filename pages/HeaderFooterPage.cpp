// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/HeaderFooterPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/PageControls.h"
#include "settings/QuenderlyDoc.h"

namespace {

// Shows the header and footer option words as two columns of check boxes, one box per bit, and
// writes each click back to the document at once. One table drives everything: its rows supply the
// bit, the caption and the control IDs for both bands, and a row's index is also the box's index
// in m_boxes. Building the boxes must come before refreshing them, since the refresh uses those
// pointers unchecked.
struct Field {
    int bit;
    const char* caption;
    int headerId;
    int footerId;
};

// Row order is the order on screen. The captions are only marked for translation here and
// translated by tr() in BuildControls, so the context string must stay equal to the class name. A
// new field needs a row here and a larger kFieldCount; a missing row would be zero-filled, with no
// bit and a null caption.
const Field kFields[CHeaderFooterPage::kFieldCount] = {
    {HF_FILENAME, QT_TRANSLATE_NOOP("CHeaderFooterPage", "Fi&lename"),
     CHeaderFooterPage::IDC_HEADER_FILENAME, CHeaderFooterPage::IDC_FOOTER_FILENAME},
    {HF_FULL_PATH, QT_TRANSLATE_NOOP("CHeaderFooterPage", "F&ull Path"),
     CHeaderFooterPage::IDC_HEADER_FULL_PATH, CHeaderFooterPage::IDC_FOOTER_FULL_PATH},
    {HF_PAGE_NUMBER, QT_TRANSLATE_NOOP("CHeaderFooterPage", "Page &number"),
     CHeaderFooterPage::IDC_HEADER_PAGE_NUMBER, CHeaderFooterPage::IDC_FOOTER_PAGE_NUMBER},
    {HF_PAGES_TOTAL, QT_TRANSLATE_NOOP("CHeaderFooterPage", "P&ages total"),
     CHeaderFooterPage::IDC_HEADER_PAGES_TOTAL, CHeaderFooterPage::IDC_FOOTER_PAGES_TOTAL},
    {HF_DATE_MODIFIED, QT_TRANSLATE_NOOP("CHeaderFooterPage", "Date M&odified"),
     CHeaderFooterPage::IDC_HEADER_DATE_MODIFIED, CHeaderFooterPage::IDC_FOOTER_DATE_MODIFIED},
    {HF_TIME_MODIFIED, QT_TRANSLATE_NOOP("CHeaderFooterPage", "Time &Modified"),
     CHeaderFooterPage::IDC_HEADER_TIME_MODIFIED, CHeaderFooterPage::IDC_FOOTER_TIME_MODIFIED},
    {HF_DATE_PRINTED, QT_TRANSLATE_NOOP("CHeaderFooterPage", "Date P&rinted"),
     CHeaderFooterPage::IDC_HEADER_DATE_PRINTED, CHeaderFooterPage::IDC_FOOTER_DATE_PRINTED},
    {HF_TIME_PRINTED, QT_TRANSLATE_NOOP("CHeaderFooterPage", "&Time Printed"),
     CHeaderFooterPage::IDC_HEADER_TIME_PRINTED, CHeaderFooterPage::IDC_FOOTER_TIME_PRINTED},
    {HF_GRAY_BACKGROUND, QT_TRANSLATE_NOOP("CHeaderFooterPage", "Gray &background"),
     CHeaderFooterPage::IDC_HEADER_GRAY, CHeaderFooterPage::IDC_FOOTER_GRAY},
};

} // namespace

CHeaderFooterPage::CHeaderFooterPage() : CTabPage(IDD) {}

bool CHeaderFooterPage::OnInitDialog() {
    CTabPage::OnInitDialog();
    BuildControls();
    RefreshFromSettings();
    return true;
}

// Header boxes are created first, so the tab order runs through the header, then the footer.
void CHeaderFooterPage::BuildControls() {
    auto* layout = new QHBoxLayout(this);
    const char* titles[kBandCount] = {QT_TR_NOOP("Header"), QT_TR_NOOP("Footer")};
    for (int band = 0; band < kBandCount; ++band) {
        auto* group = new QGroupBox(tr(titles[band]), this);
        auto* column = new QVBoxLayout(group);
        for (int i = 0; i < kFieldCount; ++i) {
            const Field& field = kFields[i];
            const int id = band == kHeader ? field.headerId : field.footerId;
            auto* box = Numbered(new QCheckBox(tr(field.caption), group), id);
            column->addWidget(box);
            m_boxes[band][i] = box;
            const int bit = field.bit;
            // clicked, unlike toggled, does not fire on setChecked, so filling the boxes from the
            // settings never writes them back.
            connect(box, &QCheckBox::clicked, this, [this, band, bit](bool on) {
                OnFieldClicked(static_cast<Band>(band), bit, on);
            });
        }
        column->addStretch();
        layout->addWidget(group);
    }
    layout->addStretch();
}

void CHeaderFooterPage::RefreshFromSettings() {
    int words[kBandCount] = {};
    m_pDoc->GetHeaderOptions(&words[kHeader]);
    m_pDoc->GetFooterOptions(&words[kFooter]);
    for (int band : {kFooter, kHeader}) {
        for (int i = 0; i < kFieldCount; ++i)
            m_boxes[band][i]->setChecked((words[band] & kFields[i].bit) != 0);
    }
}

// Reads the word afresh on each click and changes one bit of it. With a word of 5, turning bit 4
// off gives 5 & ~4 = 1, and turning bit 2 on gives 5 | 2 = 7.
void CHeaderFooterPage::OnFieldClicked(Band band, int bit, bool on) {
    int value = 0;
    if (band == kHeader)
        m_pDoc->GetHeaderOptions(&value);
    else
        m_pDoc->GetFooterOptions(&value);
    value = on ? (value | bit) : (value & ~bit);
    if (band == kHeader)
        m_pDoc->SetHeaderOptions(value);
    else
        m_pDoc->SetFooterOptions(value);
}
