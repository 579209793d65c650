// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "app/FilesPage.h"
#include "app/JobChoiceDialogs.h"
#include "app/JobMessages.h"
#include "job/PrintJob.h"
#include "pages/FileExtPage.h"
#include "pages/FontPage.h"
#include "pages/HeaderFooterPage.h"
#include "pages/LayoutPage.h"
#include "pages/PaperPage.h"
#include "platform/DialogProgress.h"
#include "platform/JobDriver.h"

class CQtPrinterSettings;
class CQuenderlyDoc;
class IMessageBox;
class IPreviewHost;
class QScrollArea;
class QTabWidget;

// The settings view: a tab widget whose six tabs switch between the file list and the five
// settings pages. It owns the job plan and runs the print and preview commands.
class CQuenderlyView : public QWidget {
    Q_OBJECT
public:
    enum : int { kPageCount = 6, kBorder = 6 };

    CQuenderlyView(CQuenderlyDoc& doc, IMessageBox& messages, CQtPrinterSettings& printer,
                   IPreviewHost& host, QWidget* parent = nullptr);
    ~CQuenderlyView() override;

    // Loads the settings, then creates the six pages hidden and shows the file list.
    void OnInitialUpdate();

    // Commands.
    void OnAddFiles();
    void OnRemoveFiles();
    // Asks first; true when the settings were restored.
    bool OnRestoreOriginalSettings();
    // ID_FILE_PRINT, ID_FILE_PRINT_DIRECT and ID_PRINT_SELECTED print; ID_FILE_PRINT_PREVIEW
    // and ID_PREVIEW_SELECTED open the preview.
    void OnPrintCommand(int command);
    // Print Setup on the shared printer (the application's command).
    void OnPrintSetup();
    // Files dropped on the window, added as the add command adds them.
    void AddDroppedFiles(const QStringList& paths);

    // True while a job prepares or prints: nothing may change the files, the settings or
    // the printer until it ends.
    bool IsJobRunning() const { return m_jobRunning > 0; }

    // The progress the jobs report to; nullptr gives the dialog (or nothing headless).
    void SetProgress(IJobProgress* progress) { m_progressOverride = progress; }
    CDialogProgress& ProgressDialog() { return m_progress; }
    // The print dialogs the jobs ask; nullptr gives Qt's. What the print dialog chooses for
    // the pages is applied to its job only.
    void SetDialogs(IPrintDialogs* dialogs) { m_dialogs.SetInner(dialogs); }

    CFilesPage& FilesPage() { return m_filesPage; }
    CTabPage* Page(int index) const;
    // The scroll area that holds the page as the tab's widget.
    QScrollArea* PageHolder(int index) const;
    CTabPage* CurrentPage() const { return m_pCurrentPage; }
    QTabWidget* TabWidget() const { return m_tabCtrl; }
    CPrintJob& Job() { return m_job; }
    CJobDriver& Driver() { return m_driver; }

    QSize sizeHint() const override;

signals:
    void jobRunningChanged(bool running);
    // A print command ended (Driver().LastJob() tells what printed).
    void printFinished(PrintOutcome outcome);
    // The print dialog or Print Setup may have changed the printer or its paper.
    void printerChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CJobScope;

    void Print(int command);
    void OpenPreview(int command);
    // The printer or its settings may have changed: figures stale, current page told.
    void AfterPrinterCommand();
    void LayOut();
    void MovePages();
    // The paths that can be read; the others are named in one message, with the reason.
    QStringList ReadablePaths(const QStringList& paths);

    CQuenderlyDoc& m_doc;
    CQtPrinterSettings& m_printer;
    IPreviewHost& m_host;
    CFilesPage m_filesPage;
    CPaperPage m_paperPage;
    CLayoutPage m_layoutPage;
    CHeaderFooterPage m_headerFooterPage;
    CFontPage m_fontPage;
    CFileExtPage m_fileExtPage;
    CTabPage* m_pages[kPageCount] = {};      // in tab order
    QScrollArea* m_holders[kPageCount] = {}; // the tabs' widgets, each holding its page
    CTabPage* m_pCurrentPage = nullptr;
    CDialogProgress m_progress;
    IJobProgress* m_progressOverride = nullptr;
    CJobMessages m_jobMessages;
    CJobChoiceDialogs m_dialogs;
    int m_jobRunning = 0;
    CPrintJob m_job;
    CJobDriver m_driver;
    bool m_tabsCreated = false;
    QTabWidget* m_tabCtrl = nullptr;
};
