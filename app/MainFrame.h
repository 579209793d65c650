// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <string>

#include <QMainWindow>
#include <QSize>

#include "app/PreviewHost.h"
#include "app/WindowPlacement.h"
#include "run/JobRunner.h"

class CFileDropFilter;
class CHelpWindow;
class CQtPrinterSettings;
class CQuenderlyDoc;
class CQuenderlyView;
class IMessageBox;
class QAction;
class QLabel;
class QStackedWidget;
class QTimer;
class QToolBar;

// The main window: menu, accelerators, toolbar, a status bar (what the next print uses,
// why a command is off, what the last print did, the preview's sheet), and the settings
// view or the preview as its client. It takes dropped files anywhere, keeps
// its placement in the settings store, and grows for the first preview.
class CMainFrame : public QMainWindow, public IPreviewHost {
    Q_OBJECT
public:
    enum : int { kPreviewGrowth = 200 };

    CMainFrame(CQuenderlyDoc& doc, IMessageBox& messages, CQtPrinterSettings& printer,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    CQuenderlyView& View() { return *m_view; }
    // The action of a command number (menu, accelerator or toolbar), or nullptr.
    QAction* Action(int command) const;
    QToolBar* ToolBar() const { return m_toolBar; }
    CFileDropFilter& Drops() { return *m_drops; }

    // Runs a command as its menu item, accelerator or toolbar button would.
    void OnCommand(int command);

    // Start-up: the view's initial update, then the window sized to fit it.
    void InitialUpdate();
    // Placement from section "Window placement"; true when a stored one was applied.
    bool LoadWindowPlacement();
    void SaveWindowPlacement();
    // The area the window is kept in instead of the available area of its screen.
    void SetAvailableArea(const QRect& area) { m_area = area; }
    // Where the window (without its frame) at rect may lie: within the available area of
    // the screen it is on.
    QRect AvailableArea(const QRect& rect);

    bool IsPreviewOpen() const override { return m_preview != nullptr; }
    void ShowPreview(std::unique_ptr<CPreviewWidget> preview) override;
    void ClosePreview() override;
    void SetPreviewStatus(const QString& text) override;
    CPreviewWidget* Preview() const { return m_preview; }

    CHelpWindow* HelpWindow() const { return m_help.get(); }

    // The status bar's panes: the note on the last command (or why commands are off), and
    // the printer and paper the next print uses.
    QString StatusNote() const;
    QString PrinterNote() const;

    // True while the settings record differs from what was last loaded or saved; the
    // title then carries a '*'.
    bool SettingsDiffer();
    // The record now counts as the stored one.
    void MarkSettingsStored();
    // Shows or takes away the title's '*' (after any change of the record).
    void UpdateTitle();

signals:
    // Commands the application object answers: About and Print Setup.
    void appCommand(int command);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    QAction* AddAction(int command, const QString& text, QKeySequence shortcut = {});
    void OnSetPreviewMode(bool entering);
    void ShowHelp();
    void UpdateChecks();
    // Enables the commands that may run now: none that change the files, the settings or
    // the printer while a job runs.
    void UpdateCommands();

    // The printer pane and the tooltip of "Print all", from the shared printer.
    void UpdatePrinterNote();
    void ShowPrintOutcome(PrintOutcome outcome);

    // Leaving with changed settings: save, discard, or stay. False to stay.
    bool AskToSaveSettings();
    // Tells the user that saving the settings failed, and why.
    void ShowSaveFailure();

    CQuenderlyDoc& m_doc;
    IMessageBox& m_messages;
    std::string m_storedSettings;
    QTimer* m_titleTimer = nullptr;
    CQtPrinterSettings& m_printer;
    QLabel* m_previewStatus = nullptr;
    QLabel* m_statusNote = nullptr;
    QLabel* m_printerNote = nullptr;
    bool m_noteIsEmptyList = false;
    QToolBar* m_toolBar = nullptr;
    bool m_previewPlacementValid = false;
    WindowPlacement m_normalPlacement;
    WindowPlacement m_previewPlacement;

    QStackedWidget* m_client = nullptr;
    CQuenderlyView* m_view = nullptr;
    CPreviewWidget* m_preview = nullptr;
    CFileDropFilter* m_drops = nullptr;
    std::unique_ptr<CHelpWindow> m_help; // a window of its own, with no parent
    std::map<int, QAction*> m_actions;
    QRect m_area; // when set, instead of the screens' own
};
