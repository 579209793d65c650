// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Alt+letter keys of a window, gathered by scope and checked: every text that should
// carry one does, and no two keys live at the same time share a letter. What is live at
// one time is the menu bar's titles, the tab titles and the controls of the tab page in
// view, so each page of a tab widget is a scope of its own on top of what surrounds it.

#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include "app/AboutDialog.h"
#include "app/Commands.h"
#include "app/PreviewWidget.h"
#include "interfaces/MessageBox.h"
#include "pages/AddExtensionDlg.h"
#include "pages/HeaderFooterPage.h"
#include "platform/PrintDialogs.h"
#include "platform/QtMessageBox.h"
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

// True when w sits in a tab widget below root: on one of its pages, which is a scope of
// its own.
inline bool InsideTabWidget(const QWidget* w, const QWidget* root) {
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (qobject_cast<const QTabWidget*>(p))
            return true;
    }
    return false;
}

// One set of keys that are live at the same time.
class MnemonicScope {
public:
    explicit MnemonicScope(QString name) : m_name(std::move(name)) {}

    // A scope holding this one's keys and what is added to it (a tab page beside the menu
    // bar and the tab titles); only what is added is counted and reported.
    MnemonicScope Within(const QString& name) const {
        MnemonicScope inner(*this);
        inner.m_name = m_name + " > " + name;
        inner.m_problems.clear();
        inner.m_count = 0;
        inner.m_clashed = false;
        return inner;
    }

    // A text that must carry a key (required) or may (a group box's title).
    void Add(const QString& text, bool required = true) {
        const QString shown = QString(text).section('\t', 0, 0).simplified();
        const QChar key = MnemonicOf(shown);
        if (key.isNull()) {
            if (required)
                m_problems << m_name + ": \"" + shown + "\" has no access key";
            return;
        }
        if (m_twins && m_keys.value(key) == shown && !m_twinned.contains(key)) {
            m_twinned.insert(key);
            ++m_count;
            return;
        }
        if (m_keys.contains(key)) {
            m_problems << m_name + ": \"" + m_keys.value(key) + "\" and \"" + shown + "\" share " +
                              key;
            m_clashed = true;
        }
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
            Take(items);
        }
    }
    // Tab titles take a key where letters allow: the pages' controls come first, and
    // Ctrl+Tab reaches every tab.
    void AddTabs(const QTabBar& tabs) {
        for (int i = 0; i < tabs.count(); ++i)
            Add(tabs.tabText(i), false);
    }
    // The header's and the footer's box of one field carry one key: pressed once it goes to
    // the first, again to the second (Qt moves focus among the holders of a shared key
    // without pressing them). Two equal texts may share a key here, nothing else may.
    void AllowTwins() { m_twins = true; }
    // Buttons with text (tool buttons by the text they show), labels that name a control
    // and titled group boxes under root; each page of a tab widget there is checked as a
    // scope of its own on top of these and its widget's tab titles.
    void AddControls(QWidget& root) {
        for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
            if (InsideTabWidget(button, &root))
                continue;
            // The default button answers Enter; a key of its own it may have.
            if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault()) {
                Add(push->text(), false);
                continue;
            }
            if (auto* tool = qobject_cast<QToolButton*>(button)) {
                if (tool->defaultAction() && tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
                    Add(tool->text());
            } else if (!button->text().isEmpty()) {
                Add(button->text());
            }
        }
        for (QLabel* label : root.findChildren<QLabel*>()) {
            if (label->buddy() && !InsideTabWidget(label, &root))
                Add(label->text());
        }
        for (QGroupBox* group : root.findChildren<QGroupBox*>()) {
            if (!InsideTabWidget(group, &root))
                Add(group->title(), false);
        }
        QList<QTabWidget*> tabWidgets;
        for (QTabWidget* tabs : root.findChildren<QTabWidget*>()) {
            if (!InsideTabWidget(tabs, &root)) {
                AddTabs(*tabs->tabBar());
                tabWidgets << tabs;
            }
        }
        for (QTabWidget* tabs : tabWidgets) {
            for (int i = 0; i < tabs->count(); ++i) {
                MnemonicScope page = Within(QString(tabs->tabText(i)).remove('&') + " page");
                page.AddControls(*tabs->widget(i));
                Take(page);
            }
        }
    }

    // What was found, and for a scope with a clash the letters still free in it.
    QStringList Problems() const {
        QStringList problems = m_problems;
        if (m_clashed) {
            QString free;
            for (char c = 'a'; c <= 'z'; ++c) {
                if (!m_keys.contains(QChar(c)))
                    free += QChar(c);
            }
            problems << m_name + ": letters still free: " + free;
        }
        return problems;
    }
    int Count() const { return m_count; }

private:
    // An inner scope's findings become this one's.
    void Take(const MnemonicScope& inner) {
        m_problems << inner.Problems();
        m_count += inner.Count();
    }

    QString m_name;
    QHash<QChar, QString> m_keys;
    QStringList m_problems;
    int m_count = 0;
    bool m_clashed = false;
    bool m_twins = false;
    QSet<QChar> m_twinned;
};

// One window's scope checked: what it found goes into problems, what it counted into checked.
inline void CheckScope(const MnemonicScope& scope, QStringList& problems, int& checked) {
    problems << scope.Problems();
    checked += scope.Count();
}

inline void CheckDialog(const QString& name, QWidget& dialog, QStringList& problems, int& checked) {
    MnemonicScope scope(name);
    scope.AddControls(dialog);
    CheckScope(scope, problems, checked);
}

// Walks the main window (menus, tabs and each tab page with the menu bar and the tab titles
// beside it), the preview in both of its modes with the menu bar above it, and the
// program's own dialogs and message boxes, and Qt's print and page setup dialogs as the
// program sets them up. f was started with at least one file.
inline QStringList WalkMnemonics(AppFixture& f, int& checked) {
    QStringList problems;
    checked = 0;
    MnemonicScope window(QStringLiteral("main window"));
    window.AddMenuBar(*f.Frame().menuBar());
    QTabWidget& tabs = *f.View().TabWidget();
    window.AddTabs(*tabs.tabBar());
    CheckScope(window, problems, checked);
    for (int i = 0; i < tabs.count(); ++i) {
        MnemonicScope page = window.Within(QString(tabs.tabText(i)).remove('&') + " page");
        if (qobject_cast<CHeaderFooterPage*>(f.View().Page(i)))
            page.AllowTwins();
        page.AddControls(*f.View().Page(i));
        CheckScope(page, problems, checked);
    }

    f.Frame().OnCommand(ID_FILE_PRINT_PREVIEW);
    if (CPreviewWidget* preview = f.Frame().Preview()) {
        for (bool two : {false, true}) {
            preview->SetTwoPages(two);
            MnemonicScope scope(two ? QStringLiteral("preview, two sheets")
                                    : QStringLiteral("preview"));
            for (QAction* top : f.Frame().menuBar()->actions())
                scope.Add(top->text());
            scope.AddControls(*preview);
            CheckScope(scope, problems, checked);
        }
        preview->Close();
    } else {
        problems << QStringLiteral("the preview did not open");
    }

    FakeMessageBox messages;
    CAddExtensionDlg add(nullptr, &messages);
    CheckDialog(QStringLiteral("add extension"), add, problems, checked);
    CAboutDialog about;
    CheckDialog(QStringLiteral("about"), about, problems, checked);

    // The questions, as each kind of message box is built.
    const struct {
        unsigned style;
        const char* name;
    } kBoxes[] = {{MB_OK, "message"},
                  {MB_YESNO, "question"},
                  {MB_YESNO | MB_DEFBUTTON2, "question, No first"},
                  {MB_YESNOCANCEL | MB_ICONWARNING, "save question"}};
    for (const auto& kind : kBoxes) {
        const std::unique_ptr<QMessageBox> box =
            CQtMessageBox::Build("text", "caption", kind.style, nullptr);
        CheckDialog(QString::fromLatin1(kind.name), *box, problems, checked);
    }

    // Qt's print setup and print dialogs as the program sets them up, shown as the user
    // sees them (the print dialog with its options open).
    const std::unique_ptr<QPageSetupDialog> setup =
        CQtPrintDialogs::BuildPageSetup(f.printer.Printer(), &f.Frame());
    setup->show();
    CheckDialog(QStringLiteral("print setup"), *setup, problems, checked);
    setup->hide();
    const std::unique_ptr<CQtPrintDialog> print =
        CQtPrintDialogs::OpenPrint(f.printer.Printer(), &f.Frame());
    for (QPushButton* button : print->findChildren<QPushButton*>()) {
        if (button->text().endsWith(QLatin1String(">>")))
            button->click();
    }
    CheckDialog(QStringLiteral("print"), *print, problems, checked);
    print->reject();
    return problems;
}
