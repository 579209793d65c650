// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Alt+letter keys of a window, gathered by scope and checked: every text that should
// carry one does, and no two in one scope share a letter.

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

#include "app/Commands.h"
#include "app/PreviewWidget.h"
#include "pages/AddExtensionDlg.h"
#include "tests/app/AppFixture.h"

// The letter after the first single '&' ("&&" is a literal '&'), lower case; null when none.
inline QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// One set of keys that are live at the same time.
class MnemonicScope {
public:
    explicit MnemonicScope(QString name) : m_name(std::move(name)) {}

    void Add(const QString& text) {
        const QString shown = QString(text).section('\t', 0, 0);
        const QChar key = MnemonicOf(shown);
        if (key.isNull()) {
            m_problems << m_name + ": \"" + shown + "\" has no access key";
            return;
        }
        if (m_keys.contains(key))
            m_problems << m_name + ": \"" + m_keys.value(key) + "\" and \"" + shown + "\" share " +
                              key;
        m_keys.insert(key, shown);
        ++m_count;
    }
    // The menu bar's titles, and each menu's items as a scope of its own.
    void AddMenuBar(QMenuBar& bar) {
        for (QAction* top : bar.actions()) {
            Add(top->text());
            if (!top->menu())
                continue;
            MnemonicScope items(m_name + " > " + QString(top->text()).remove('&'));
            for (QAction* item : top->menu()->actions()) {
                if (!item->isSeparator())
                    items.Add(item->text());
            }
            m_problems << items.Problems();
            m_count += items.Count();
        }
    }
    void AddTabs(const QTabBar& tabs) {
        for (int i = 0; i < tabs.count(); ++i)
            Add(tabs.tabText(i));
    }
    // Buttons with text and labels that name a control, under root (tool bar buttons by
    // their actions).
    void AddControls(QWidget& root) {
        for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
            // The default button answers Enter.
            if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
                continue;
            if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction())
                Add(tool->text());
            else if (!button->text().isEmpty() && !qobject_cast<QToolButton*>(button))
                Add(button->text());
        }
        for (QLabel* label : root.findChildren<QLabel*>()) {
            if (label->buddy())
                Add(label->text());
        }
    }

    QStringList Problems() const { return m_problems; }
    int Count() const { return m_count; }

private:
    QString m_name;
    QHash<QChar, QString> m_keys;
    QStringList m_problems;
    int m_count = 0;
};

// Walks the main window (menus and tabs), the preview in both of its modes with the menu
// bar above it, and the program's own dialogs. f was started with at least one file.
inline QStringList WalkMnemonics(AppFixture& f, int& checked) {
    QStringList problems;
    checked = 0;
    MnemonicScope window(QStringLiteral("main window"));
    window.AddMenuBar(*f.Frame().menuBar());
    window.AddTabs(*f.View().TabWidget()->tabBar());
    problems << window.Problems();
    checked += window.Count();

    f.Frame().OnCommand(ID_FILE_PRINT_PREVIEW);
    if (CPreviewWidget* preview = f.Frame().Preview()) {
        for (bool two : {false, true}) {
            preview->SetTwoPages(two);
            MnemonicScope scope(two ? QStringLiteral("preview, two sheets")
                                    : QStringLiteral("preview"));
            for (QAction* top : f.Frame().menuBar()->actions())
                scope.Add(top->text());
            scope.AddControls(*preview);
            problems << scope.Problems();
            checked += scope.Count();
        }
        preview->Close();
    } else {
        problems << QStringLiteral("the preview did not open");
    }

    FakeMessageBox messages;
    CAddExtensionDlg add(nullptr, &messages);
    MnemonicScope dialog(QStringLiteral("add extension"));
    dialog.AddControls(add);
    problems << dialog.Problems();
    checked += dialog.Count();
    return problems;
}
