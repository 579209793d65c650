// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainFrame.h"

#include <algorithm>
#include <iterator>

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>
#include <QWindow>

#include "app/AppIcons.h"
#include "app/Commands.h"
#include "app/FileDropFilter.h"
#include "app/HelpWindow.h"
#include "app/PreviewWidget.h"
#include "app/QuenderlyView.h"
#include "app/SettingsFingerprint.h"
#include "interfaces/Error.h"
#include "interfaces/MessageBox.h"
#include "platform/QtPrinterSettings.h"
#include "resources/StringTable.h"
#include "settings/QuenderlyDoc.h"
#include "settings/SettingsStore.h"

namespace {

// Room the view needs at least: paths in the file list are long.
constexpr QSize kMinimumFirstSize(600, 440);
// A restored window is never smaller than this: a strip a stored placement from another
// screen layout would leave cannot be used.
constexpr QSize kSmallestUsable(400, 300);

// Commands that change the files, the settings or the printer, or end the program: none
// of them may run while a job's plan is being made or printed.
constexpr int kChangingCommands[] = {
    ID_ADD_FILES,         ID_REMOVE_FILES,     ID_FILE_PRINT,         ID_FILE_PRINT_DIRECT,
    ID_PRINT_SELECTED,    ID_FILE_PRINT_SETUP, ID_FILE_PRINT_PREVIEW, ID_PREVIEW_SELECTED,
    ID_SAVE_SETTINGS_CMD, ID_RESTORE_SETTINGS, ID_WARNINGS,           ID_APP_EXIT,
};

bool ChangesState(int command) {
    return std::find(std::begin(kChangingCommands), std::end(kChangingCommands), command) !=
           std::end(kChangingCommands);
}

} // namespace

CMainFrame::CMainFrame(CQuenderlyDoc& doc, IMessageBox& messages, CQtPrinterSettings& printer,
                       QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_messages(messages), m_printer(printer) {
    setObjectName(QStringLiteral("mainFrame128"));
    setWindowTitle(QStringLiteral("Quenderly"));
    setWindowIcon(AppIcon());

    CreateActions();
    CreateMenus();
    CreateToolBar();

    // The note on the last command, the preview's sheet text, and the printer in use; the
    // commands' prompts cover them while a menu item is under the pointer.
    m_statusNote = new QLabel(this);
    m_statusNote->setObjectName(QStringLiteral("statusNote"));
    statusBar()->addWidget(m_statusNote, 1);
    m_previewStatus = new QLabel(this);
    m_previewStatus->setObjectName(QStringLiteral("previewStatus"));
    statusBar()->addPermanentWidget(m_previewStatus);
    m_printerNote = new QLabel(this);
    m_printerNote->setObjectName(QStringLiteral("printerNote"));
    statusBar()->addPermanentWidget(m_printerNote);

    m_client = new QStackedWidget(this);
    m_view = new CQuenderlyView(doc, messages, printer, *this, m_client);
    m_client->addWidget(m_view);
    setCentralWidget(m_client);

    m_drops = new CFileDropFilter(*this, this);
    connect(m_drops, &CFileDropFilter::filesDropped, m_view, &CQuenderlyView::AddDroppedFiles);
    connect(m_view, &CQuenderlyView::jobRunningChanged, this, [this] {
        UpdateCommands();
        UpdateTitle();
    });
    connect(&m_view->FilesPage(), &CFilesPage::rowsOrSelectionChanged, this,
            [this] { UpdateCommands(); });
    connect(m_view, &CQuenderlyView::printerChanged, this, [this] { UpdatePrinterNote(); });
    connect(m_view, &CQuenderlyView::printFinished, this,
            [this](PrintOutcome outcome) { ShowPrintOutcome(outcome); });
    UpdateChecks();
    UpdatePrinterNote();

    // Pages change the record on every edit and click; the title follows once the event
    // that made the change is done.
    m_titleTimer = new QTimer(this);
    m_titleTimer->setSingleShot(true);
    m_titleTimer->setInterval(0);
    connect(m_titleTimer, &QTimer::timeout, this, [this] { UpdateTitle(); });
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    if (qApp)
        qApp->removeEventFilter(this);
    // The view takes its pages out of the tabs while the actions are already gone.
    if (m_view->TabWidget())
        disconnect(m_view->TabWidget(), nullptr, this, nullptr);
    disconnect(&m_view->FilesPage(), nullptr, this, nullptr);
    disconnect(m_view, nullptr, this, nullptr);
    // The preview's plan points into the view's files; end it while both exist.
    ClosePreview();
}

QAction* CMainFrame::Action(int command) const {
    auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::InitialUpdate() {
    m_view->OnInitialUpdate();
    connect(m_view->TabWidget(), &QTabWidget::currentChanged, this, [this] { UpdateCommands(); });
    UpdateCommands();
    MarkSettingsStored();
    // The first size fits the view, before a stored placement replaces it.
    resize(sizeHint().expandedTo(kMinimumFirstSize));
}

void CMainFrame::OnCommand(int command) {
    if (m_view->IsJobRunning() && ChangesState(command))
        return;
    // Delete belongs to the file list; the preview hides it, so nothing there is removed.
    if (command == ID_REMOVE_FILES && IsPreviewOpen())
        return;
    switch (command) {
    case ID_ADD_FILES:
        m_view->OnAddFiles();
        break;
    case ID_REMOVE_FILES:
        m_view->OnRemoveFiles();
        break;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_PRINT_SELECTED:
    case ID_FILE_PRINT_PREVIEW:
    case ID_PREVIEW_SELECTED:
        m_view->OnPrintCommand(command);
        break;
    case ID_RESTORE_SETTINGS:
        if (m_view->OnRestoreOriginalSettings())
            MarkSettingsStored();
        break;
    case ID_SAVE_SETTINGS_CMD:
        if (m_doc.OnSaveSettings())
            MarkSettingsStored();
        else
            ShowSaveFailure();
        break;
    case ID_WARNINGS:
        m_doc.OnToggleWarnings();
        UpdateChecks();
        break;
    case ID_VIEW_TOOLBAR:
        m_toolBar->setVisible(m_toolBar->isHidden());
        UpdateChecks();
        break;
    case ID_APP_EXIT:
        close();
        break;
    case ID_HELP:
    case ID_HELP_FINDER:
        ShowHelp();
        break;
    case ID_CONTEXT_HELP:
        QWhatsThis::enterWhatsThisMode();
        break;
    case ID_APP_ABOUT:
    case ID_FILE_PRINT_SETUP:
        emit appCommand(command);
        break;
    default:
        break;
    }
    UpdateTitle();
}

bool CMainFrame::SettingsDiffer() {
    return SettingsFingerprint(m_doc) != m_storedSettings;
}

void CMainFrame::MarkSettingsStored() {
    m_storedSettings = SettingsFingerprint(m_doc);
    UpdateTitle();
}

void CMainFrame::UpdateTitle() {
    // A job may hold choices of its print dialog in the record until it ends.
    if (m_view->IsJobRunning())
        return;
    setWindowTitle(SettingsDiffer() ? QStringLiteral("Quenderly*") : QStringLiteral("Quenderly"));
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
        if (!m_titleTimer->isActive())
            m_titleTimer->start();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::AskToSaveSettings() {
    if (!SettingsDiffer())
        return true;
    const int answer = m_messages.Show(
        tr("The settings were changed since they were last saved. Save them for the next "
           "start?")
            .toStdString(),
        "Quenderly", MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES && !m_doc.OnSaveSettings()) {
        // The window stays, so that the settings the user asked to keep are not lost.
        ShowSaveFailure();
        return false;
    }
    return true;
}

void CMainFrame::ShowSaveFailure() {
    const ISettingsStore* store = m_doc.GetStore();
    const std::string reason = store ? ErrorText(store->LastError()) : "no store";
    m_messages.Show(
        tr("The settings were not saved: %1").arg(QString::fromStdString(reason)).toStdString(),
        LoadResString(IDS_APP_TITLE), MB_OK | MB_ICONWARNING);
}

void CMainFrame::ShowHelp() {
    if (!m_help)
        m_help = std::make_unique<CHelpWindow>();
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

QRect CMainFrame::AvailableArea(const QRect& rect) {
    if (m_area.isValid())
        return m_area;
    const QScreen* on = QGuiApplication::screenAt(rect.center());
    if (!on)
        on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!on)
        return QRect();
    // The rectangle is the window without its frame; the frame must fit as well.
    winId();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return on->availableGeometry().marginsRemoved(frame);
}

bool CMainFrame::LoadWindowPlacement() {
    m_normalPlacement = CapturePlacement(*this);
    WindowPlacement stored = m_normalPlacement;
    if (!m_doc.GetStore() || !ReadPlacement(*m_doc.GetStore(), stored))
        return false;
    // A stored minimized state opens as a normal window.
    if (stored.showCmd != WindowPlacement::SW_SHOWMAXIMIZED)
        stored.showCmd = WindowPlacement::SW_SHOWNORMAL;
    // A placement from another screen layout comes back whole and usable on this one,
    // not as the strip the left and top clamp alone would leave.
    const QRect rect = stored.NormalRect();
    const QRect fitted =
        FitToArea(rect, AvailableArea(rect), minimumSizeHint().expandedTo(kSmallestUsable));
    stored.left = fitted.left();
    stored.top = fitted.top();
    stored.right = fitted.left() + fitted.width();
    stored.bottom = fitted.top() + fitted.height();
    ApplyPlacement(*this, stored);
    return true;
}

void CMainFrame::SaveWindowPlacement() {
    if (m_doc.GetStore())
        WritePlacement(*m_doc.GetStore(), CapturePlacement(*this));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_view->IsJobRunning()) {
        // The job runs inside this window's objects; it ends first (Cancel).
        event->ignore();
        return;
    }
    if (!AskToSaveSettings()) {
        event->ignore();
        return;
    }
    // Closing during preview ends the preview first, then the program; the placement kept
    // is the one outside preview.
    ClosePreview();
    SaveWindowPlacement();
    if (m_help)
        m_help->close();
    event->accept();
}

void CMainFrame::ShowPreview(std::unique_ptr<CPreviewWidget> preview) {
    ClosePreview();
    m_preview = preview.get();
    OnSetPreviewMode(true);
    m_client->addWidget(preview.release()); // the client area owns it from here
    m_client->setCurrentWidget(m_preview);
    m_preview->setFocus();
}

void CMainFrame::ClosePreview() {
    if (!m_preview)
        return;
    CPreviewWidget* preview = m_preview;
    m_preview = nullptr; // Close() asks for this again
    preview->Close();
    m_client->setCurrentWidget(m_view);
    m_client->removeWidget(preview);
    preview->hide();
    // It may be closing from inside one of its own signals.
    preview->deleteLater();
    OnSetPreviewMode(false);
}

void CMainFrame::SetPreviewStatus(const QString& text) {
    // The page description has two lines (one page, two pages); the pane shows one.
    m_previewStatus->setText(QString(text).replace('\n', QStringLiteral("   ")));
}

void CMainFrame::OnSetPreviewMode(bool entering) {
    if (entering) {
        m_normalPlacement = CapturePlacement(*this);
        if (!m_previewPlacementValid) {
            if (!isMaximized()) {
                // The growth stops at the edges of the screen the window is on.
                const QRect grown(geometry().topLeft(),
                                  size() + QSize(kPreviewGrowth, kPreviewGrowth));
                setGeometry(FitToArea(grown, AvailableArea(geometry()), QSize()));
            }
            m_previewPlacementValid = true;
            m_previewPlacement = CapturePlacement(*this);
        } else {
            WindowPlacement placement = m_previewPlacement;
            const QRect fitted =
                FitToArea(placement.NormalRect(), AvailableArea(placement.NormalRect()), QSize());
            placement.left = fitted.left();
            placement.top = fitted.top();
            placement.right = fitted.left() + fitted.width();
            placement.bottom = fitted.top() + fitted.height();
            ApplyPlacement(*this, placement);
        }
    } else {
        m_previewPlacement = CapturePlacement(*this);
        ApplyPlacement(*this, m_normalPlacement);
        m_previewStatus->clear();
        statusBar()->clearMessage();
    }
    UpdateCommands();
}

void CMainFrame::UpdateCommands() {
    const bool idle = !m_view->IsJobRunning();
    for (const int command : kChangingCommands)
        m_actions.at(command)->setEnabled(idle);
    m_drops->SetBlocked(!idle);
    // The selected-files commands need a selection; Delete belongs to the file list only
    // while it is the page shown (elsewhere the key is the page's).
    const bool selected = m_view->FilesPage().GetSelectedCount() > 0;
    m_actions.at(ID_PRINT_SELECTED)->setEnabled(idle && selected);
    m_actions.at(ID_PREVIEW_SELECTED)->setEnabled(idle && selected);
    m_actions.at(ID_REMOVE_FILES)
        ->setEnabled(idle && selected && !IsPreviewOpen() &&
                     m_view->CurrentPage() == &m_view->FilesPage());
    // With no file there is nothing to print or preview; the status bar says so.
    const bool empty = m_view->FilesPage().GetRowCount() == 0;
    for (const int command : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
        m_actions.at(command)->setEnabled(idle && !empty);
    if (empty) {
        m_statusNote->setText(tr("The file list is empty: add files to print or preview them."));
        m_noteIsEmptyList = true;
    } else if (m_noteIsEmptyList) {
        m_statusNote->clear();
        m_noteIsEmptyList = false;
    }
}

QString CMainFrame::StatusNote() const {
    return m_statusNote->text();
}

QString CMainFrame::PrinterNote() const {
    return m_printerNote->text();
}

void CMainFrame::UpdatePrinterNote() {
    const QPrinter& printer = m_printer.Printer();
    const std::string queue = m_printer.Queue();
    QString where;
    if (!queue.empty())
        where = QString::fromStdString(queue);
    else if (!printer.outputFileName().isEmpty())
        where = QFileInfo(printer.outputFileName()).fileName();
    else
        where = tr("a PDF file");
    // A standard size by its short name ("A4", "Letter"), whatever name the queue gave it.
    const QPageSize size = printer.pageLayout().pageSize();
    const QString paper = size.id() == QPageSize::Custom ? size.name() : QPageSize::key(size.id());
    m_printerNote->setText(tr("Printer: %1, paper: %2").arg(where, paper));
    m_printerNote->setToolTip(!queue.empty() ? tr("The queue and the paper the next print uses")
                                             : printer.outputFileName());
    m_actions.at(ID_FILE_PRINT_DIRECT)
        ->setToolTip(tr("Print all files at once to %1, without the print dialog").arg(where));
}

void CMainFrame::ShowPrintOutcome(PrintOutcome outcome) {
    m_noteIsEmptyList = false;
    const JobReport& job = m_view->Driver().LastJob();
    switch (outcome) {
    case PrintOutcome::Printed:
    case PrintOutcome::StillQueued:
        if (!job.queue.empty()) {
            const QString queue = QString::fromStdString(job.queue);
            m_statusNote->setText(
                job.sheets == 1 ? tr("Printed 1 sheet on %1, job %2").arg(queue).arg(job.jobId)
                                : tr("Printed %1 sheets on %2, job %3")
                                      .arg(job.sheets)
                                      .arg(queue)
                                      .arg(job.jobId));
        } else {
            const QString file = QFile::decodeName(QByteArray::fromStdString(job.path));
            m_statusNote->setText(job.sheets == 1
                                      ? tr("Printed 1 sheet into %1").arg(file)
                                      : tr("Printed %1 sheets into %2").arg(job.sheets).arg(file));
        }
        break;
    case PrintOutcome::NothingToPrint:
        m_statusNote->setText(tr("Nothing was printed: no sheet to print."));
        break;
    case PrintOutcome::Cancelled:
        m_statusNote->setText(tr("Printing was cancelled."));
        break;
    case PrintOutcome::Stopped:
    case PrintOutcome::Failed:
        m_statusNote->setText(tr("Nothing was printed."));
        break;
    case PrintOutcome::DialogCancelled:
        break;
    }
    UpdateCommands();
}
