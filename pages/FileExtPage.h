// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "pages/ExtensionList.h"
#include "pages/LanguageBox.h"
#include "pages/TabPage.h"

class IAddExtensionPrompt;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "File ext." tab: the extension table in its sort order with each entry's tab spacing
// and the language its files are highlighted as.
// Row i of the list is entry i of the table after every operation; row 0 is the Default
// entry, which cannot be deleted, moved, or displaced.
class CFileExtPage : public CTabPage, public IDragListHandler {
    Q_OBJECT
public:
    enum : int {
        IDD = 135,
        IDC_EXTENSIONS = 1078,
        IDC_ONLY_DEFAULT_TAB = 1031,
        IDC_NAME = 1082,
        IDC_TAB_SPACING = 1024,
        IDC_ADD = 1014,
        IDC_DELETE = 1015,
        IDC_SORT_NOTE = 1075,
        IDC_LANGUAGE = 1091,
    };
    static constexpr int kTabSpacingRole = Qt::UserRole;

    CFileExtPage();
    ~CFileExtPage() override;

    void RefreshFromSettings() override;

    // Where the language box gets the highlighter's languages from, when first opened.
    void SetLanguageSource(CLanguageBox::Source source);

    // Replaces the Add dialog (tests); the page does not take ownership.
    void SetAddPrompt(IAddExtensionPrompt* prompt) { m_prompt = prompt; }

    void OnAddExtension();
    void OnDeleteExtension();

    // Drag list notifications, rows as the list reports them (-1 outside all rows).
    bool OnBeginDrag(int row) override;
    bool OnDragging(int row) override;
    void OnDropped(int row) override;

    int InsertMark() const { return m_insertMark; }

protected:
    bool OnInitDialog() override;

private:
    void BuildControls();
    void FillList();
    // Selects a row without reporting it as the user's choice, then shows it.
    void SelectRow(int row);
    void ShowRow(int row);
    void OnSelectionChanged(int row);
    void OnTabSpacingChanged(const QString& text);
    void OnLanguageChosen();
    void SetInsertionLine(int row);
    void MoveSelectedRow(int target);

    std::unique_ptr<IAddExtensionPrompt> m_ownPrompt;
    IAddExtensionPrompt* m_prompt;
    int m_insertMark = -1;
    bool m_dragAllowed = false;
    CExtensionList* m_list = nullptr;
    QCheckBox* m_onlyDefaultTab = nullptr;
    QLabel* m_name = nullptr;
    QLineEdit* m_tabSpacing = nullptr;
    CLanguageBox* m_language = nullptr;
    CLanguageBox::Source m_languageSource;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
};
