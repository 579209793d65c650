// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include <QDialog>
#include <QString>

#include "settings/QuenderlyDoc.h"

class IMessageBox;
class QLineEdit;

// "Add new extension": a name taken exactly as typed and a whole-number tab spacing.
class CAddExtensionDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 145,
        IDC_EXTENSION = 1023,
        IDC_TAB_SPACING = 1024,
        IDC_HELP = 57670,
    };

    // Messages go to `messages` when given (tests), else to a message box over the dialog.
    explicit CAddExtensionDlg(QWidget* parent = nullptr, IMessageBox* messages = nullptr);
    ~CAddExtensionDlg() override;

    // The logic of OK: takes both boxes into the members and returns true, or, when the
    // tab spacing is not a whole number (an empty box included), says so, puts the focus
    // back on that box and returns false so the dialog stays open.
    bool OnOK();
    void accept() override;

    // A whole decimal number with optional blanks around it; nothing otherwise.
    static std::optional<int> ParseWholeNumber(const QString& text);

    QString m_extension;
    int m_tabSpacing = 0;

private:
    std::unique_ptr<IMessageBox> m_ownMessages;
    IMessageBox* m_messages;
    QLineEdit* m_extensionEdit;
    QLineEdit* m_tabSpacingEdit;
};

// How the File ext. page asks for a new extension; tests answer without a dialog.
class IAddExtensionPrompt {
public:
    virtual ~IAddExtensionPrompt() = default;
    // The new entry on OK, nothing on Cancel.
    virtual std::optional<ExtensionEntry> AskNewExtension(QWidget* parent) = 0;
};

// Runs CAddExtensionDlg modally with an empty name and tab spacing 0.
class CAddExtensionPrompt : public IAddExtensionPrompt {
public:
    std::optional<ExtensionEntry> AskNewExtension(QWidget* parent) override;
};
