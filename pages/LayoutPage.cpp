// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/LayoutPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "pages/PageControls.h"
#include "pages/StepControls.h"
#include "settings/QuenderlyDoc.h"

namespace {

// Builds the controls for the virtual page grid, row numbers, page breaks and contents sheet, and
// ties them to the settings record in both directions. OnInitDialog builds them first, then
// RefreshFromSettings copies the record into them, and only after that does m_initialized let row
// and column counts flow back. The check boxes, radio buttons and combo box store on clicked or
// activated, which setting them from code does not send, so a refresh needs no guard for them.
void MakeDigitsOnly(QLineEdit* edit) {
    // The pattern also matches an empty text, so the box can be cleared before a new number is
    // typed; signs and blanks are refused. The box is the validator's parent and deletes it.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace

CLayoutPage::CLayoutPage() : CTabPage(IDD) {}

bool CLayoutPage::OnInitDialog() {
    CTabPage::OnInitDialog();
    BuildControls();
    RefreshFromSettings();
    m_initialized = true;
    return true;
}

// Must run before the first RefreshFromSettings, which uses the controls made here. The handlers
// read m_pDoc when they run, not while they are being connected.
void CLayoutPage::BuildControls() {
    auto* grid = new QGroupBox(tr("Virtual page layout"), this);
    auto* gridLayout = new QGridLayout(grid);
    // Only the columns box steps on Up and Down; the rows box is a plain digits box.
    m_rows = Numbered(new QLineEdit(grid), IDC_ROWS);
    m_columns = Numbered(new CStepLineEdit(grid), IDC_COLUMNS);
    MakeDigitsOnly(m_rows);
    MakeDigitsOnly(m_columns);
    // A step reaches the record by way of the box: the stepper writes its position there, and
    // textChanged then runs OnRowsChanged.
    m_rowsSpin = Numbered(new CRangeStepper(m_rows, kMinGrid, kMaxGrid, grid), IDC_ROWS_SPIN);
    m_columnsSpin =
        Numbered(new CRangeStepper(m_columns, kMinGrid, kMaxGrid, grid), IDC_COLUMNS_SPIN);
    auto* rowsLabel = new QLabel(tr("N&umber of virtual page rows:"), grid);
    auto* columnsLabel = new QLabel(tr("Number &of virtual page columns:"), grid);
    rowsLabel->setBuddy(m_rows);
    columnsLabel->setBuddy(m_columns);
    gridLayout->addWidget(rowsLabel, 0, 0);
    gridLayout->addWidget(m_rows, 0, 1);
    gridLayout->addWidget(m_rowsSpin, 0, 2);
    gridLayout->addWidget(columnsLabel, 1, 0);
    gridLayout->addWidget(m_columns, 1, 1);
    gridLayout->addWidget(m_columnsSpin, 1, 2);
    connect(m_rows, &QLineEdit::textChanged, this, &CLayoutPage::OnRowsChanged);
    connect(m_columns, &QLineEdit::textChanged, this, &CLayoutPage::OnColumnsChanged);
    // The keys go through the same Step as the arrow buttons, so both keep to the same range.
    connect(m_columns, &CStepLineEdit::stepRequested, m_columnsSpin, &CRangeStepper::Step);

    auto* numbers = new QGroupBox(grid);
    auto* numbersLayout = new QHBoxLayout(numbers);
    m_rowNumbers = Numbered(new QCheckBox(tr("Print row &numbers"), numbers), IDC_ROW_NUMBERS);
    // The items in the order of NUMBERS_ROWS and NUMBERS_LINES.
    m_numbers = Numbered(new QComboBox(numbers), IDC_NUMBERS);
    m_numbers->addItem(tr("of printed rows"));
    m_numbers->addItem(tr("of the file's lines"));
    m_rowNumbersGray =
        Numbered(new QCheckBox(tr("G&ray background"), numbers), IDC_ROW_NUMBERS_GRAY);
    numbersLayout->addWidget(m_rowNumbers);
    numbersLayout->addWidget(m_numbers);
    numbersLayout->addWidget(m_rowNumbersGray);
    numbersLayout->addStretch();
    gridLayout->addWidget(numbers, 2, 0, 1, 3);
    // Hiding the boxes keeps their state: they come back as they were.
    connect(m_rowNumbers, &QCheckBox::clicked, this, [this](bool on) {
        m_numbers->setVisible(on);
        m_rowNumbersGray->setVisible(on);
        m_pDoc->SetPrintRowNumbers(on ? 1 : 0);
    });
    // The item's index is stored as it is, so inserting or reordering items would change what a
    // stored number means.
    connect(m_numbers, &QComboBox::activated, this,
            [this](int index) { m_pDoc->SetNumbers(index); });
    connect(m_rowNumbersGray, &QCheckBox::clicked, this,
            [this](bool on) { m_pDoc->SetRowNumbersGray(on ? 1 : 0); });

    auto* breaks = new QGroupBox(tr("Page breaks"), this);
    auto* breaksLayout = new QVBoxLayout(breaks);
    m_breaks = new QButtonGroup(this);
    // A control's number and the record's option are different values, so each row pairs them.
    // RefreshFromSettings maps the other way by hand and has to be extended along with this table.
    const struct {
        int id;
        int option;
        const char* caption;
    } kBreaks[] = {
        {IDC_BREAK_PHYSICAL, BREAK_PHYSICAL_PAGE,
         QT_TR_NOOP("Ph&ysical page break after each file")},
        {IDC_BREAK_VIRTUAL, BREAK_VIRTUAL_PAGE, QT_TR_NOOP("Virtual page &break after each file")},
        {IDC_BREAK_SAME_NAME, BREAK_SAME_NAME,
         QT_TR_NOOP("Virtual page break between &two files if their names differ\n"
                    "only by the file extension, and the two extensions are listed\n"
                    "on the 'File ext.' page.")},
    };
    for (const auto& entry : kBreaks) {
        auto* radio = Numbered(new QRadioButton(tr(entry.caption), breaks), entry.id);
        // The number is also the button's id in the group, by which RefreshFromSettings finds it
        // again.
        m_breaks->addButton(radio, entry.id);
        breaksLayout->addWidget(radio);
        // Copied for the lambda, which runs long after the table is gone.
        const int option = entry.option;
        connect(radio, &QRadioButton::clicked, this,
                [this, option] { m_pDoc->SetPageBreakOption(option); });
    }

    m_formFeedBreak =
        Numbered(new QCheckBox(tr("&A form feed in the text ends the virtual page"), breaks),
                 IDC_FORM_FEED_BREAK);
    breaksLayout->addWidget(m_formFeedBreak);
    connect(m_formFeedBreak, &QCheckBox::clicked, this,
            [this](bool on) { m_pDoc->SetFormFeed(on ? FORMFEED_BREAK : FORMFEED_SHOW); });

    m_contents = Numbered(
        new QCheckBox(tr("Begin the job with a sheet of &contents listing its files"), this),
        IDC_CONTENTS);
    connect(m_contents, &QCheckBox::clicked, this,
            [this](bool on) { m_pDoc->SetContents(on ? 1 : 0); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addWidget(breaks);
    layout->addWidget(m_contents);
    layout->addStretch();
}

// The boxes show the stored numbers as they are, also outside the arrows' range 1..4;
// the arrows then continue from the nearer limit.
void CLayoutPage::RefreshFromSettings() {
    int rows = 0;
    int columns = 0;
    m_pDoc->GetRows(&rows);
    m_pDoc->GetColumns(&columns);
    m_rows->setText(QString::number(rows));
    // Set explicitly because setText sends no textChanged when the box already shows the number. A
    // stored 7 stays 7 in the box, while the position is kept at 4.
    m_rowsSpin->SetPosition(rows);
    m_columns->setText(QString::number(columns));
    m_columnsSpin->SetPosition(columns);

    int option = 0;
    m_pDoc->GetPageBreakOption(&option);
    // An option that is neither physical nor virtual shows the same-name choice, so the group has
    // a button for whatever was stored.
    const int id = option == BREAK_PHYSICAL_PAGE  ? IDC_BREAK_PHYSICAL
                   : option == BREAK_VIRTUAL_PAGE ? IDC_BREAK_VIRTUAL
                                                  : IDC_BREAK_SAME_NAME;
    m_breaks->button(id)->setChecked(true);

    int formFeed = FORMFEED_SHOW;
    m_pDoc->GetFormFeed(&formFeed);
    m_formFeedBreak->setChecked(formFeed == FORMFEED_BREAK);

    int contents = 0;
    m_pDoc->GetContents(&contents);
    // Ticked for exactly 1, whereas the row numbers below count as on for anything but 0.
    m_contents->setChecked(contents == 1);

    const bool numbersOn = m_pDoc->GetPrintRowNumbers() != 0;
    m_rowNumbers->setChecked(numbersOn);
    int numbers = NUMBERS_ROWS;
    m_pDoc->GetNumbers(&numbers);
    m_numbers->setCurrentIndex(numbers == NUMBERS_LINES ? NUMBERS_LINES : NUMBERS_ROWS);
    // Repeated here because setChecked sends no clicked, the signal whose handler otherwise shows
    // and hides these boxes.
    m_numbers->setVisible(numbersOn);
    m_rowNumbersGray->setChecked(m_pDoc->GetRowNumbersGray() != 0);
    m_rowNumbersGray->setVisible(numbersOn);
}

// Runs for typing, for arrow steps and for later refreshes alike. The number is passed on without
// being limited to kMinGrid..kMaxGrid: "12" gives 12, and an emptied box gives 0.
void CLayoutPage::OnRowsChanged(const QString& text) {
    if (m_initialized)
        m_pDoc->SetRows(LeadingInt(text));
}

void CLayoutPage::OnColumnsChanged(const QString& text) {
    if (m_initialized)
        m_pDoc->SetColumns(LeadingInt(text));
}
