// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainFrame.h"

#include <algorithm>
#include <iterator>

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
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
#include "interfaces/MessageBox.h"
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
    : QMainWindow(parent), m_doc(doc), m_messages(messages) {
    setObjectName(QStringLiteral("mainFrame128"));
    setWindowTitle(QStringLiteral("Quenderly"));
    setWindowIcon(AppIcon());

    CreateActions();
    CreateMenus();
    CreateToolBar();

    // One pane, hidden except during preview, where it shows prompts and the page text.
    m_previewStatus = new QLabel(this);
    statusBar()->addPermanentWidget(m_previewStatus);
    statusBar()->hide();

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
    UpdateChecks();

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
        if (m_doc.OnSaveSettings()) {
            MarkSettingsStored();
        } else {
            const ISettingsStore* store = m_doc.GetStore();
            const std::string reason = store ? store->LastError() : std::string("no store");
            m_messages.Show(tr("The settings were not saved: %1")
                                .arg(QString::fromStdString(reason))
                                .toStdString(),
                            LoadResString(IDS_APP_TITLE), MB_OK | MB_ICONWARNING);
        }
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
    if (answer == IDYES)
        m_doc.OnSaveSettings();
    return true;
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
        statusBar()->show();
    } else {
        m_previewPlacement = CapturePlacement(*this);
        ApplyPlacement(*this, m_normalPlacement);
        statusBar()->hide();
        m_previewStatus->clear();
        statusBar()->clearMessage();
    }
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
        ->setEnabled(idle && m_view->CurrentPage() == &m_view->FilesPage());
}
