// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PaperPage.h"

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pages/PageControls.h"
#include "pages/StepControls.h"
#include "settings/QuenderlyDoc.h"

namespace {

// Builds the margin boxes, the orientation buttons and the printing choices, and keeps them in
// step with the settings record. Margins travel as text: typing, steps and refreshes all lead to
// StoreMargin, which parses the text and either stores the length or marks the box red. The side
// numbers 0 to 3 tie together the table, m_margins, GetMargin and SetMargin, so their order has to
// agree with CPaperPage::Side. The orientation is read back after each click and whenever the page
// is shown, so the buttons follow the printer settings.
struct MarginControl {
    int edit;
    int spin;
    const char* label;
};

// In the order of the template; indexed by CPaperPage::Side.
const MarginControl kMarginControls[] = {
    {CPaperPage::IDC_TOP_MARGIN, CPaperPage::IDC_TOP_SPIN,
     QT_TRANSLATE_NOOP("CPaperPage", "T&op:")},
    {CPaperPage::IDC_BOTTOM_MARGIN, CPaperPage::IDC_BOTTOM_SPIN,
     QT_TRANSLATE_NOOP("CPaperPage", "&Bottom:")},
    {CPaperPage::IDC_LEFT_MARGIN, CPaperPage::IDC_LEFT_SPIN,
     QT_TRANSLATE_NOOP("CPaperPage", "&Left:")},
    {CPaperPage::IDC_RIGHT_MARGIN, CPaperPage::IDC_RIGHT_SPIN,
     QT_TRANSLATE_NOOP("CPaperPage", "Righ&t:")},
};

int Checked(bool on) {
    return on ? 1 : 0;
}

// Uses plain numbers because CPaperPage::Side is private to the page: 0 is top, 1 bottom, 2 left,
// and anything else counts as right.
double GetMargin(const CQuenderlyDoc& doc, int side) {
    double value = 0;
    switch (side) {
    case 0:
        doc.GetTopMargin(&value);
        break;
    case 1:
        doc.GetBottomMargin(&value);
        break;
    case 2:
        doc.GetLeftMargin(&value);
        break;
    default:
        doc.GetRightMargin(&value);
        break;
    }
    return value;
}

// Has to number the sides as GetMargin does; otherwise a box would show one margin and store
// another.
void SetMargin(CQuenderlyDoc& doc, int side, double value) {
    switch (side) {
    case 0:
        doc.SetTopMargin(value);
        break;
    case 1:
        doc.SetBottomMargin(value);
        break;
    case 2:
        doc.SetLeftMargin(value);
        break;
    default:
        doc.SetRightMargin(value);
        break;
    }
}

} // namespace

CPaperPage::CPaperPage() : CTabPage(IDD) {}

bool CPaperPage::OnInitDialog() {
    CTabPage::OnInitDialog();
    BuildControls();
    // Comes after BuildControls because it writes into the boxes. Storing during this first fill
    // does no harm: each margin is read just before its own box is filled.
    RefreshFromSettings();
    return true;
}

void CPaperPage::BuildControls() {
    auto* margins = new QGroupBox(tr("Margins (mm)"), this);
    auto* grid = new QGridLayout(margins);
    for (int side = 0; side < kSideCount; ++side) {
        const MarginControl& control = kMarginControls[side];
        auto* edit = Numbered(new CStepLineEdit(margins), control.edit);
        auto* spin = Numbered(new CStepButtons(margins), control.spin);
        // The table marks its labels under the context CPaperPage, the one this tr searches; under
        // another context they would stay untranslated.
        auto* label = new QLabel(tr(control.label), margins);
        label->setBuddy(edit);
        grid->addWidget(label, side, 0);
        grid->addWidget(edit, side, 1);
        grid->addWidget(spin, side, 2);
        // Filled before any text arrives, since StoreMargin, run by textChanged, reaches the box
        // through this array.
        m_margins[side] = edit;
        // The keys and the arrow buttons both name the margin by its edit box's number, which
        // StepMargin turns back into a side.
        const int id = control.edit;
        connect(edit, &QLineEdit::textChanged, this,
                [this, side](const QString& text) { StoreMargin(static_cast<Side>(side), text); });
        // Once typed, the box shows the length taken ("1in" becomes "25.4mm"), or the one
        // it had when the text was not a length.
        connect(edit, &QLineEdit::editingFinished, this, [this, side] {
            m_margins[side]->setText(MarginDisplayText(GetMargin(*m_pDoc, side)));
        });
        connect(edit, &CStepLineEdit::stepRequested, this,
                [this, id](int delta) { StepMargin(id, delta); });
        connect(spin, &CStepButtons::stepped, this,
                [this, id](int delta) { StepMargin(id, delta); });
    }

    auto* orientation = new QGroupBox(tr("Orientation"), this);
    auto* orientationLayout = new QVBoxLayout(orientation);
    m_portrait = Numbered(new QRadioButton(tr("Portr&ait"), orientation), IDC_PORTRAIT);
    // Sharing a parent makes the two buttons exclusive, so checking one from code also clears the
    // other.
    m_landscape = Numbered(new QRadioButton(tr("Lands&cape"), orientation), IDC_LANDSCAPE);
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);
    orientationLayout->addStretch();
    connect(m_portrait, &QRadioButton::clicked, this, [this] {
        m_pDoc->SetOrientation(ORIENT_PORTRAIT);
        OnPrinterChanged(); // shows what the printer really took
    });
    connect(m_landscape, &QRadioButton::clicked, this, [this] {
        m_pDoc->SetOrientation(ORIENT_LANDSCAPE);
        OnPrinterChanged();
    });

    m_defaultOrientation =
        Numbered(new QCheckBox(tr("Set orientation to printer defa&ult instead of\n"
                                  "the saved one at program startup"),
                               this),
                 IDC_DEFAULT_ORIENTATION);
    connect(m_defaultOrientation, &QCheckBox::clicked, this,
            [this](bool on) { m_pDoc->SetUseDefaultOrientation(Checked(on)); });

    auto* printing = new QGroupBox(this);
    auto* printingLayout = new QVBoxLayout(printing);
    m_oddPages = Numbered(new QCheckBox(tr("Print odd page&s"), printing), IDC_ODD_PAGES);
    m_evenPages = Numbered(new QCheckBox(tr("Pri&nt even pages"), printing), IDC_EVEN_PAGES);
    m_reverseOrder =
        Numbered(new QCheckBox(tr("&Reverse printing order"), printing), IDC_REVERSE_ORDER);
    m_swapMargins =
        Numbered(new QCheckBox(tr("Swap &margins on even pages"), printing), IDC_SWAP_MARGINS);
    for (QCheckBox* box : {m_oddPages, m_evenPages, m_reverseOrder, m_swapMargins})
        printingLayout->addWidget(box);
    connect(m_oddPages, &QCheckBox::clicked, this,
            [this](bool on) { m_pDoc->SetPrintOddPages(Checked(on)); });
    connect(m_evenPages, &QCheckBox::clicked, this,
            [this](bool on) { m_pDoc->SetPrintEvenPages(Checked(on)); });
    connect(m_reverseOrder, &QCheckBox::clicked, this,
            [this](bool on) { m_pDoc->SetReverseOrder(Checked(on)); });
    connect(m_swapMargins, &QCheckBox::clicked, this,
            [this](bool on) { m_pDoc->SetSwapMargins(Checked(on)); });

    auto* top = new QHBoxLayout;
    top->addWidget(margins);
    top->addWidget(orientation);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_defaultOrientation);
    layout->addWidget(printing);
    layout->addStretch();
}

// Filling the boxes re-stores each margin from its text, so the record holds what is shown.
void CPaperPage::RefreshFromSettings() {
    for (int side = 0; side < kSideCount; ++side) {
        const QString text = MarginDisplayText(GetMargin(*m_pDoc, side));
        m_margins[side]->setText(text);
        StoreMargin(static_cast<Side>(side), text); // also when the text was already there
    }
    // For these boxes any value but 0 shows as ticked, while a click stores exactly 1 or 0 through
    // Checked.
    int value = 0;
    m_pDoc->GetUseDefaultOrientation(&value);
    m_defaultOrientation->setChecked(value != 0);
    OnPrinterChanged();
    m_pDoc->GetPrintOddPages(&value);
    m_oddPages->setChecked(value != 0);
    m_pDoc->GetPrintEvenPages(&value);
    m_evenPages->setChecked(value != 0);
    m_pDoc->GetReverseOrder(&value);
    m_reverseOrder->setChecked(value != 0);
    m_pDoc->GetSwapMargins(&value);
    m_swapMargins->setChecked(value != 0);
}

// Without readable printer settings Portrait is shown, as for any value but landscape.
void CPaperPage::OnPrinterChanged() {
    // Before BuildControls there are no buttons to set; the first RefreshFromSettings then shows
    // the orientation.
    if (m_portrait == nullptr)
        return;
    int orientation = ORIENT_PORTRAIT;
    m_pDoc->GetOrientation(&orientation);
    (orientation == ORIENT_LANDSCAPE ? m_landscape : m_portrait)->setChecked(true);
}

// Reads the orientation again on every showing, so a change made while the page was hidden appears
// without a full refresh.
void CPaperPage::showEvent(QShowEvent* event) {
    CTabPage::showEvent(event);
    OnPrinterChanged();
}

// Knows only the edit boxes' numbers: 1058 gives 1 (bottom), while 1020, the top margin's arrows,
// gives -1.
int CPaperPage::SideOf(int id) const {
    for (int side = 0; side < kSideCount; ++side) {
        if (kMarginControls[side].edit == id)
            return side;
    }
    return -1;
}

// Runs on each change of the text, so typing 25 stores 2 first and then 25. The text itself is
// left alone here; editingFinished rewrites it once typing is over.
void CPaperPage::StoreMargin(Side side, const QString& text) {
    CStepLineEdit* edit = m_margins[side];
    const std::optional<double> mm = ParseTypedLength(text.toStdString());
    if (mm)
        SetMargin(*m_pDoc, side, *mm);
    // A text that is no length changes nothing; the box says so until it is one.
    QPalette palette = edit->palette();
    // The normal colour comes from the application, because the box's own palette may still hold
    // the red of the previous text.
    palette.setColor(QPalette::Text,
                     mm ? QApplication::palette(edit).color(QPalette::Text) : QColor(Qt::red));
    edit->setPalette(palette);
    edit->setToolTip(mm ? QString()
                        : tr("Not a length: give millimetres, or a number with mm, cm or in "
                             "(12.5, 1.5 cm, 0.75in)"));
}

// The text, not the stored number, is the base, and the new text is stored through the
// text-changed handler: the record always holds what the box shows, so repeated steps
// gather no rounding error. An infinite value ("1e999") cannot be shown as a number, so
// it is not stepped either.
void CPaperPage::StepMargin(int id, int delta) {
    const int side = SideOf(id);
    // A number that is no margin box, or a call before the boxes exist, does nothing.
    if (side < 0 || m_margins[side] == nullptr)
        return;
    // A unit is converted first, so a step up from "1in" shows 25.5mm. When the text is no length,
    // the step starts from the margin last stored.
    const double x =
        ParseTypedLength(m_margins[side]->text().toStdString()).value_or(GetMargin(*m_pDoc, side));
    // Adds a tenth of a millimetre per step: from 12.5, delta +1 gives 12.6 and delta -1 gives
    // 12.4.
    const double v = x - delta * (-0.1);
    // A step down from 0.05 would give -0.05 and is dropped, not cut to 0. Written as a negation,
    // the test also stops a NaN.
    if (!(v >= 0) || !std::isfinite(v))
        return;
    m_margins[side]->setText(MarginDisplayText(v));
}
