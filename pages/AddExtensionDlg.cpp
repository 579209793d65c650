// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/AddExtensionDlg.h"

#include <charconv>
#include <string>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "interfaces/MessageBox.h"
#include "pages/PageControls.h"
#include "pages/PageStrings.h"
#include "platform/QtMessageBox.h"
#include "resources/StringTable.h"

// Asks for a file extension and its tab spacing. The constructor builds the form and fills it from
// m_extension and m_tabSpacing; pressing OK runs accept, which closes the dialog only when OnOK
// has parsed the spacing and stored both values back. CAddExtensionPrompt runs the dialog modally
// and reads those members once it was accepted. Without a message box from the caller, the dialog
// makes and owns one.
CAddExtensionDlg::CAddExtensionDlg(QWidget* parent, IMessageBox* messages)
    : QDialog(parent), m_messages(messages) {
    if (m_messages == nullptr) {
        m_ownMessages = std::make_unique<CQtMessageBox>(this);
        m_messages = m_ownMessages.get();
    }
    setWindowTitle(tr("Add new extension"));
    setObjectName(ControlName(IDD));

    m_extensionEdit = Numbered(new QLineEdit(this), IDC_EXTENSION);
    m_tabSpacingEdit = Numbered(new QLineEdit(this), IDC_TAB_SPACING);
    m_tabSpacingEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), m_tabSpacingEdit));
    m_extensionEdit->setWhatsThis(
        tr("The file extension, exactly as it is spelled in file names."));
    m_tabSpacingEdit->setWhatsThis(
        tr("Tab stops every this many characters in files with this extension."));

    auto* fields = new QGridLayout;
    auto* extensionLabel = new QLabel(tr("&Extension:"), this);
    auto* tabLabel = new QLabel(tr("&Tab spacing:"), this);
    extensionLabel->setBuddy(m_extensionEdit);
    tabLabel->setBuddy(m_tabSpacingEdit);
    fields->addWidget(extensionLabel, 0, 0);
    fields->addWidget(m_extensionEdit, 0, 1);
    fields->addWidget(tabLabel, 1, 0);
    fields->addWidget(m_tabSpacingEdit, 1, 1);

    auto* ok = Numbered(new QPushButton(tr("OK"), this), 1);
    auto* cancel = Numbered(new QPushButton(tr("&Cancel"), this), 2);
    auto* help = Numbered(new QPushButton(tr("&Help"), this), IDC_HELP);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CAddExtensionDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CAddExtensionDlg::reject);
    connect(help, &QPushButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    m_extensionEdit->setText(m_extension);
    m_tabSpacingEdit->setText(QString::number(m_tabSpacing));
}

CAddExtensionDlg::~CAddExtensionDlg() = default;

// Accepts an optional sign and decimal digits, with white space around them, and nothing else. No
// range is imposed beyond that of int, so "-5" parses too.
std::optional<int> CAddExtensionDlg::ParseWholeNumber(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars takes a minus but no plus, so one leading plus is skipped: "+8" gives 8. In "+-5"
    // the plus stays and makes the parse fail; otherwise it would read as -5.
    if (first != last && *first == '+' && (last - first < 2 || first[1] != '-'))
        ++first;
    int value = 0;
    const auto result = std::from_chars(first, last, value);
    // ec catches text without digits and values too large for int, such as 99999999999; the ptr
    // check catches leftovers, as in "8x".
    if (result.ec != std::errc() || result.ptr != last || first == last)
        return std::nullopt;
    return value;
}

bool CAddExtensionDlg::OnOK() {
    // Still needed despite the field's validator, whose pattern also matches empty text and digit
    // runs of any length.
    const std::optional<int> spacing = ParseWholeNumber(m_tabSpacingEdit->text());
    if (!spacing) {
        m_messages->Show(PageText(IDS_ENTER_INTEGER).toStdString(), LoadResString(IDS_APP_TITLE),
                         MB_OK | MB_ICONWARNING);
        // Focus and selection let the user type a replacement straight away.
        m_tabSpacingEdit->setFocus();
        m_tabSpacingEdit->selectAll();
        return false;
    }
    // Both members change only after the spacing has parsed, so a refused OK leaves the earlier
    // values in place.
    m_extension = m_extensionEdit->text();
    m_tabSpacing = *spacing;
    return true;
}

void CAddExtensionDlg::accept() {
    // Skipping the base call keeps the dialog open for another try.
    if (OnOK())
        QDialog::accept();
}

std::optional<ExtensionEntry> CAddExtensionPrompt::AskNewExtension(QWidget* parent) {
    CAddExtensionDlg dialog(parent);
    // exec blocks until the dialog closes; cancelling yields no entry rather than an empty one.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ExtensionEntry{dialog.m_extension.toStdString(), dialog.m_tabSpacing};
}
