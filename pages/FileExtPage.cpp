// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/FileExtPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "pages/AddExtensionDlg.h"
#include "pages/PageControls.h"
#include "settings/QuenderlyDoc.h"

namespace {

// The first row's name is a settings key, "Default": shown in the user's language, stored
// as it is.
QString ShownName(const ExtensionEntry& entry) {
    const QString name = QString::fromStdString(entry.m_name);
    // The match is exact, so "default" is shown as typed. Since the shown name may be translated,
    // the settings key has to be read from the entry, not from the row.
    return name == QLatin1String("Default") ? CFileExtPage::tr("Default") : name;
}

// CTabStopDelegate splits the text at the first TAB to draw the two columns. The spacing comes as
// text so that a row can show digits just as they were typed.
QString RowText(const ExtensionEntry& entry, const QString& tabText) {
    return ShownName(entry) + QLatin1Char('\t') + tabText;
}

QListWidgetItem* MakeRow(const ExtensionEntry& entry) {
    auto* item = new QListWidgetItem(RowText(entry, QString::number(entry.m_tabSpacing)));
    // The number is kept apart from the text, so ShowRow need not parse the row.
    item->setData(CFileExtPage::kTabSpacingRole, entry.m_tabSpacing);
    return item;
}

} // namespace

// m_prompt only borrows what m_ownPrompt owns. Members are initialised in the order of their
// declaration, so m_ownPrompt has to be declared first.
CFileExtPage::CFileExtPage()
    : CTabPage(IDD), m_ownPrompt(std::make_unique<CAddExtensionPrompt>()),
      m_prompt(m_ownPrompt.get()) {}

CFileExtPage::~CFileExtPage() = default;

// m_pDoc must be set by now, as filling the list reads it. The controls have to be built before
// they are filled, and until SetHandler runs the list starts no drag.
bool CFileExtPage::OnInitDialog() {
    CTabPage::OnInitDialog();
    BuildControls();
    RefreshFromSettings();
    m_list->SetHandler(this);
    return true;
}

void CFileExtPage::BuildControls() {
    auto* extensions = new QGroupBox(tr("File extensions"), this);
    auto* extensionsLayout = new QGridLayout(extensions);
    m_list = Numbered(new CExtensionList(extensions), IDC_EXTENSIONS);
    // The headings stand over the list's two columns.
    auto* heading = new QHBoxLayout;
    heading->setSpacing(0);
    auto* nameHeading = new QLabel(tr("Name"), extensions);
    nameHeading->setIndent(m_list->frameWidth() + 3);
    // Makes "Tabs" begin where the list draws its second column; the zero spacing above is part of
    // this. With a frame of 1 and a tab stop of 60 the label is 64 wide.
    nameHeading->setFixedWidth(m_list->frameWidth() + 3 + m_list->TabStop());
    heading->addWidget(nameHeading);
    heading->addWidget(new QLabel(tr("Tabs"), extensions), 1);
    extensionsLayout->addLayout(heading, 0, 0, 1, 2);
    extensionsLayout->addWidget(m_list, 1, 0, 1, 2);
    m_onlyDefaultTab = Numbered(new QCheckBox(tr("&Use only default\ntab spacing"), extensions),
                                IDC_ONLY_DEFAULT_TAB);
    extensionsLayout->addWidget(m_onlyDefaultTab, 2, 0, 1, 2);
    connect(m_list, &QListWidget::currentRowChanged, this, &CFileExtPage::OnSelectionChanged);
    // clicked, unlike toggled, is not emitted by setChecked, so RefreshFromSettings does not write
    // the setting back.
    connect(m_onlyDefaultTab, &QCheckBox::clicked, this,
            [this](bool on) { m_pDoc->SetOnlyDefaultTab(on ? 1 : 0); });

    auto* edit = new QGroupBox(tr("Edit extension"), this);
    auto* editLayout = new QFormLayout(edit);
    m_name = Numbered(new QLabel(tr("Default"), edit), IDC_NAME);
    m_name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_tabSpacing = Numbered(new QLineEdit(edit), IDC_TAB_SPACING);
    // The pattern also matches nothing at all, so the box can be emptied while typing.
    m_tabSpacing->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), m_tabSpacing));
    m_language = Numbered(new CLanguageBox(edit), IDC_LANGUAGE);
    // Hands over a source that was set before the box existed.
    m_language->SetSource(m_languageSource);
    editLayout->addRow(tr("Exte&nsion:"), m_name);
    editLayout->addRow(tr("&Tab spacing:"), m_tabSpacing);
    editLayout->addRow(tr("&Source language:"), m_language);
    connect(m_tabSpacing, &QLineEdit::textChanged, this, &CFileExtPage::OnTabSpacingChanged);
    // activated reports only the user's choice, so SetLanguage in ShowRow does not come back as an
    // edit.
    connect(m_language, &QComboBox::activated, this, &CFileExtPage::OnLanguageChosen);

    m_add = Numbered(new QPushButton(tr("&Add new\nextension"), this), IDC_ADD);
    m_delete = Numbered(new QPushButton(tr("De&lete\nextension"), this), IDC_DELETE);
    // Keeps Enter in a dialog from pressing this button by way of Qt's auto-default handling.
    m_add->setAutoDefault(false);
    m_delete->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, &CFileExtPage::OnAddExtension);
    connect(m_delete, &QPushButton::clicked, this, &CFileExtPage::OnDeleteExtension);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);

    auto* noteBox = new QGroupBox(this);
    auto* noteLayout = new QVBoxLayout(noteBox);
    auto* note = Numbered(new QLabel(tr("To change sort order, drag and drop file "
                                        "extensions in the list box.\nExtensions not "
                                        "in the list box will be sorted "
                                        "alphabetically."),
                                     noteBox),
                          IDC_SORT_NOTE);
    note->setWordWrap(true);
    noteLayout->addWidget(note);

    auto* right = new QVBoxLayout;
    right->addWidget(edit);
    right->addLayout(buttons);
    right->addWidget(noteBox);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(extensions);
    layout->addLayout(right, 1);
}

void CFileExtPage::RefreshFromSettings() {
    FillList();
    int onlyDefault = 0;
    m_pDoc->GetOnlyDefaultTab(&onlyDefault);
    m_onlyDefaultTab->setChecked(onlyDefault != 0);
}

// Row i of the list stands for m_extensions[i]; the handlers below index the table by row and rely
// on this. The signals are blocked so that OnSelectionChanged does not run on a half-filled list.
void CFileExtPage::FillList() {
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (const ExtensionEntry& entry : m_pDoc->m_extensions)
            m_list->addItem(MakeRow(entry));
    }
    SelectRow(0);
}

// ShowRow is called directly because the list sends no signal when `row` is already current.
// Blocking prevents a second call when it is not.
void CFileExtPage::SelectRow(int row) {
    {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(row);
    }
    m_list->viewport()->update(); // the blocked model signals did not repaint the selection
    ShowRow(row);
}

void CFileExtPage::ShowRow(int row) {
    const QListWidgetItem* item = m_list->item(row);
    if (item == nullptr)
        return;
    m_name->setText(item->text().section(QLatin1Char('\t'), 0, 0));
    // When this alters the box, textChanged runs OnTabSpacingChanged, which writes the number to
    // the current row. `row` must therefore already be current, or another entry would receive it.
    m_tabSpacing->setText(QString::number(item->data(kTabSpacingRole).toInt()));
    // The Default row stands for files of no listed extension: their language is always
    // chosen from each file.
    const auto& table = m_pDoc->m_extensions;
    // With three entries, rows 1 and 2 are listed; row 0 gets an empty language and a disabled
    // box.
    const bool listed = row > 0 && static_cast<std::size_t>(row) < table.size();
    m_language->SetLanguage(listed ? table[static_cast<std::size_t>(row)].m_language
                                   : std::string());
    m_language->setEnabled(listed);
}

// Works before and after BuildControls: the source is stored in any case, and an existing box gets
// it at once.
void CFileExtPage::SetLanguageSource(CLanguageBox::Source source) {
    m_languageSource = std::move(source);
    if (m_language != nullptr)
        m_language->SetSource(m_languageSource);
}

void CFileExtPage::OnLanguageChosen() {
    const int row = m_list->currentRow();
    // Row -1 means no selection, and row 0 is Default, which takes no language of its own.
    if (row <= 0 || static_cast<std::size_t>(row) >= m_pDoc->m_extensions.size())
        return;
    m_pDoc->m_extensions[static_cast<std::size_t>(row)].m_language = m_language->Language();
}

void CFileExtPage::OnSelectionChanged(int row) {
    ShowRow(row);
}

// The row keeps the digits as typed ("08" stays "08") until the list is filled again.
void CFileExtPage::OnTabSpacingChanged(const QString& text) {
    const int row = m_list->currentRow();
    // Row 0 passes here, unlike in OnLanguageChosen: the tab spacing of Default can be edited.
    if (row < 0 || static_cast<std::size_t>(row) >= m_pDoc->m_extensions.size())
        return;
    ExtensionEntry& entry = m_pDoc->m_extensions[static_cast<std::size_t>(row)];
    entry.m_tabSpacing = LeadingInt(text);
    QListWidgetItem* item = m_list->item(row);
    item->setText(RowText(entry, text));
    item->setData(kTabSpacingRole, entry.m_tabSpacing);
}

void CFileExtPage::OnAddExtension() {
    const std::optional<ExtensionEntry> entry = m_prompt->AskNewExtension(this);
    if (!entry)
        return;
    // Table and list both grow at the end, so their indexes stay matched: with three entries the
    // new one is row 3 in both.
    m_pDoc->m_extensions.push_back(*entry);
    m_list->addItem(MakeRow(*entry));
    SelectRow(m_list->count() - 1);
    m_pDoc->SetExtensionsChanged(1);
}

void CFileExtPage::OnDeleteExtension() {
    const int row = m_list->currentRow();
    // Refusing row 0 keeps Default in place and also makes row - 1 below a valid row.
    if (row <= 0 || static_cast<std::size_t>(row) >= m_pDoc->m_extensions.size())
        return;
    {
        // Removing the current row makes the list choose another. Unblocked, that would run
        // ShowRow while the table still holds the deleted entry. takeItem gives up ownership,
        // hence the delete.
        const QSignalBlocker blocker(m_list);
        delete m_list->takeItem(row);
    }
    m_pDoc->m_extensions.erase(m_pDoc->m_extensions.begin() + row);
    SelectRow(row - 1);
    m_pDoc->SetExtensionsChanged(1);
}

bool CFileExtPage::OnBeginDrag(int row) {
    m_insertMark = -1;
    // Refuses Default as well as -1, a press outside the rows.
    m_dragAllowed = row >= 1;
    return m_dragAllowed;
}

// Over the Default row the marks stay where they were: nothing can go in front of it.
bool CFileExtPage::OnDragging(int row) {
    if (row == 0)
        return false;
    SetInsertionLine(row);
    // Outside the rows the line has just been removed, and the answer is that no drop is possible.
    return row != -1;
}

// Every drop of a movable row counts as a change, so the file list sorts itself again even
// when the row stayed where it was.
void CFileExtPage::OnDropped(int row) {
    if (m_dragAllowed) {
        MoveSelectedRow(row);
        m_pDoc->SetExtensionsChanged(1);
    } else {
        SetInsertionLine(-1);
    }
    // A further drop without a new OnBeginDrag then only clears the line.
    m_dragAllowed = false;
}

void CFileExtPage::SetInsertionLine(int row) {
    if (row == m_insertMark)
        return;
    m_insertMark = row;
    m_list->ShowInsertionLine(row);
}

// The row lands in front of the target row; the label and the tab spacing box already show
// it, since it was selected when the drag began.
void CFileExtPage::MoveSelectedRow(int target) {
    // Comes before the checks so that no early return leaves the line on screen.
    SetInsertionLine(-1);
    const int source = m_list->currentRow();
    const int count = m_list->count();
    // In front of itself or of its successor the row would stay put: for source 2 those are
    // targets 2 and 3. Targets -1 and 0 are refused too, so nothing gets above Default.
    if (source < 1 || target < 1 || target >= count || target == source || target == source + 1)
        return;
    // With different sizes a row number would no longer point to the same entry in both.
    if (static_cast<std::size_t>(count) != m_pDoc->m_extensions.size())
        return;
    // Taking the row out shifts those below it up by one. Moving row 1 in front of row 4 inserts
    // at 3; moving row 4 in front of row 2 inserts at 2.
    const int destination = source < target ? target - 1 : target;
    {
        // Without this, the changes of current row during the move would load other entries into
        // the edit boxes.
        const QSignalBlocker blocker(m_list);
        QListWidgetItem* item = m_list->takeItem(source);
        m_list->insertItem(destination, item);
        m_list->setCurrentRow(destination);
    }
    m_list->viewport()->update();
    auto& table = m_pDoc->m_extensions;
    // A copy, not a reference, because erase shifts the later entries and would leave a reference
    // invalid. The same destination then serves list and table.
    const ExtensionEntry moved = table[static_cast<std::size_t>(source)];
    table.erase(table.begin() + source);
    table.insert(table.begin() + destination, moved);
}
