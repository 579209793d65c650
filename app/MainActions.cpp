// SPDX-License-Identifier: GPL-3.0-or-later
// The menu, accelerators and toolbar of the main window.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/AppIcons.h"
#include "app/AppStrings.h"
#include "app/Commands.h"
#include "app/MainFrame.h"
#include "settings/QuenderlyDoc.h"

namespace {

// The string of a command is "status prompt\ntooltip".
QStringList CommandString(int command) {
    // Splitting an empty text gives one empty part, and the loop adds what is missing, so callers
    // may read parts 0 and 1 even for an unknown command number.
    QStringList parts = AppText(command).split('\n');
    while (parts.size() < 2)
        parts << QString();
    return parts;
}

} // namespace

// Makes the one QAction that menu, toolbar and shortcut share for a command, so its text, icon and
// checked state agree everywhere. The window owns it, and m_actions finds it again by number.
QAction* CMainFrame::AddAction(int command, const QString& text, QKeySequence shortcut) {
    auto* action = new QAction(text, this);
    action->setData(command);
    action->setObjectName(QStringLiteral("ID_%1").arg(command));
    const QStringList prompt = CommandString(command);
    action->setStatusTip(prompt[0]);
    // With no tooltip set, Qt makes one from the action's text.
    if (!prompt[1].isEmpty())
        action->setToolTip(prompt[1]);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // Window-wide, so every page and control of the window reaches it, and other
        // top-level windows (help, dialogs) do not.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // Every action made here ends in OnCommand with its own number, whether it was clicked or
    // reached by its shortcut.
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    addAction(action); // shortcuts work even while the menu bar or toolbar is hidden
    m_actions[command] = action;
    return action;
}

// Must run before CreateMenus and CreateToolBar, which look their actions up in m_actions.
void CMainFrame::CreateActions() {
    // The part after the tab is only what the menu displays; the key sequence is what works. The
    // two have to be changed together.
    AddAction(ID_ADD_FILES, tr("&Add file(s) to be printed...\tCtrl+O"),
              QKeySequence(Qt::CTRL | Qt::Key_O))
        ->setIcon(AddFilesIcon());
    AddAction(ID_REMOVE_FILES, tr("&Remove selected file(s)\tDel"), QKeySequence(Qt::Key_Delete));
    AddAction(ID_FILE_PRINT, tr("&Print...\tCtrl+P"), QKeySequence(Qt::CTRL | Qt::Key_P));
    AddAction(ID_PRINT_SELECTED, tr("Print &selected file(s)..."));
    AddAction(ID_FILE_PRINT_SETUP, tr("Print Set&up..."));
    AddAction(ID_FILE_PRINT_PREVIEW, tr("Print Pre&view...\tCtrl+W"),
              QKeySequence(Qt::CTRL | Qt::Key_W))
        ->setIcon(PrintPreviewIcon());
    AddAction(ID_PREVIEW_SELECTED, tr("Print Preview selec&ted file(s)..."));
    AddAction(ID_APP_EXIT, tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    AddAction(ID_SAVE_SETTINGS_CMD, tr("&Save settings"));
    AddAction(ID_RESTORE_SETTINGS, tr("&Restore original settings"));
    // Qt flips a checkable action before it emits triggered, so the check mark has already changed
    // when OnCommand runs; UpdateChecks sets it back to the real state.
    AddAction(ID_VIEW_TOOLBAR, tr("&Toolbar"))->setCheckable(true);
    AddAction(ID_WARNINGS, tr("&Warnings"))->setCheckable(true);
    AddAction(ID_HELP_FINDER, tr("&Help Topics"));
    AddAction(ID_APP_ABOUT, tr("&About Quenderly..."));
    // Toolbar and accelerator only.
    AddAction(ID_FILE_PRINT_DIRECT, tr("Print all"))->setIcon(PrintAllIcon());
    AddAction(ID_CONTEXT_HELP, tr("Help"), QKeySequence(Qt::SHIFT | Qt::Key_F1))
        ->setIcon(ContextHelpIcon());
    // In neither menu nor toolbar; F1 reaches it because AddAction adds each action to the window
    // itself.
    AddAction(ID_HELP, tr("Help"), QKeySequence(Qt::Key_F1));

    // These four are the toolbar's buttons. Clicking one in What's This mode shows the same text
    // as the status bar prompt.
    for (int command : {ID_ADD_FILES, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_CONTEXT_HELP})
        m_actions[command]->setWhatsThis(m_actions[command]->statusTip());
}

void CMainFrame::CreateMenus() {
    // A 0 in the list stands for a separator, so no command may have the number 0.
    auto add = [this](QMenu* menu, std::initializer_list<int> commands) {
        for (int command : commands) {
            if (command == 0)
                menu->addSeparator();
            else
                menu->addAction(m_actions.at(command));
        }
    };
    QMenu* file = menuBar()->addMenu(tr("&File"));
    add(file, {ID_ADD_FILES, ID_REMOVE_FILES, 0, ID_FILE_PRINT, ID_PRINT_SELECTED,
               ID_FILE_PRINT_SETUP, 0, ID_FILE_PRINT_PREVIEW, ID_PREVIEW_SELECTED, 0, ID_APP_EXIT});
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    add(edit, {ID_SAVE_SETTINGS_CMD, ID_RESTORE_SETTINGS});
    QMenu* view = menuBar()->addMenu(tr("&View"));
    add(view, {ID_VIEW_TOOLBAR, ID_WARNINGS});
    // The marks are brought up to date just before the menu is seen, whatever changed the toolbar
    // or the warnings setting in the meantime.
    connect(view, &QMenu::aboutToShow, this, [this] { UpdateChecks(); });
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    add(help, {ID_HELP_FINDER, 0, ID_APP_ABOUT});
    file->setObjectName(QStringLiteral("menuFile"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    view->setObjectName(QStringLiteral("menuView"));
    help->setObjectName(QStringLiteral("menuHelp"));
}

void CMainFrame::CreateToolBar() {
    m_toolBar = new QToolBar(tr("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolbar128"));
    // Fixed in place at the top: it can be neither dragged to another edge nor torn off.
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setAllowedAreas(Qt::TopToolBarArea);
    m_toolBar->setIconSize(QSize(16, 16));
    // Stops the main window's own right-click menu, which would offer to hide the toolbar without
    // going through the command.
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->addAction(m_actions.at(ID_ADD_FILES));
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_actions.at(ID_FILE_PRINT_DIRECT));
    m_toolBar->addAction(m_actions.at(ID_FILE_PRINT_PREVIEW));
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_actions.at(ID_CONTEXT_HELP));
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    // Keeps the mark right when the toolbar is shown or hidden by something other than the
    // command.
    connect(m_toolBar, &QToolBar::visibilityChanged, this, [this] { UpdateChecks(); });
}

void CMainFrame::UpdateChecks() {
    // isHidden tells whether the toolbar itself was hidden. isVisible would also be false while
    // the whole window is not shown, and would clear the mark wrongly. setChecked does not emit
    // triggered, so no command runs from here.
    m_actions.at(ID_VIEW_TOOLBAR)->setChecked(!m_toolBar->isHidden());
    // The settings record, not the action, decides whether warnings are on.
    m_actions.at(ID_WARNINGS)->setChecked(m_doc.OnUpdateToggleWarnings());
}
