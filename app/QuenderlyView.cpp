// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QuenderlyView.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include "app/AppStrings.h"
#include "app/Commands.h"
#include "app/FileCheck.h"
#include "app/PreviewHost.h"
#include "app/PreviewWidget.h"
#include "highlight/HelperHighlighter.h"
#include "interfaces/Error.h"
#include "pages/ControlHelp.h"
#include "resources/StringTable.h"
#include "settings/QuenderlyDoc.h"
#include "settings/SettingsStore.h"
#include "text/ShownText.h"

namespace {

// Builds the tabbed settings view and runs its file, print, preview and printer commands.
// OnInitialUpdate loads the settings record, then creates each page from it inside its own scroll
// area; sizing waits until that is done. The pages, the job and the print driver work on one
// shared document, and the job takes its files from the files page. Commands therefore return at
// once while a job runs, and close an open preview before they touch the list, the settings or the
// printer. Printing, preview and setup all end in AfterPrinterCommand, which drops the old metrics
// and tells the current page.
enum : int { IDC_TAB_CTRL = 1000 };
// Tab captions are looked up as IDS_TAB_FILES + index, so the ids from the first to the last tab
// must span exactly kPageCount values.
static_assert(IDS_TAB_FILE_EXT - IDS_TAB_FILES + 1 == CQuenderlyView::kPageCount);

// What's This texts of the tabs, in tab order.
const char* const kPageHelp[CQuenderlyView::kPageCount] = {
    QT_TRANSLATE_NOOP("CQuenderlyView",
                      "The files to print, in the order they are printed. Drop files anywhere "
                      "on the window or use File > Add file(s) to be printed."),
    QT_TRANSLATE_NOOP("CQuenderlyView",
                      "Margins in millimetres, orientation, odd and even pages, reverse order."),
    QT_TRANSLATE_NOOP("CQuenderlyView",
                      "How many virtual pages each sheet holds, row numbers, and where a new "
                      "file begins."),
    QT_TRANSLATE_NOOP("CQuenderlyView",
                      "The fields of the header and the footer of each virtual page."),
    QT_TRANSLATE_NOOP("CQuenderlyView",
                      "The printer font, line wrapping and the wrap arrow, with the resulting "
                      "characters per line and lines per page."),
    QT_TRANSLATE_NOOP("CQuenderlyView",
                      "Tab spacing per file extension, and the order of extensions in the "
                      "file list."),
};

} // namespace

// Marks a job as running for as long as it lives.
class CQuenderlyView::CJobScope {
public:
    explicit CJobScope(CQuenderlyView& view) : m_view(view) {
        // Scopes may nest: only the step from 0 to 1 signals the start. A second scope takes the
        // count from 1 to 2 silently, and the end is signalled when the last one goes.
        if (m_view.m_jobRunning++ == 0)
            emit m_view.jobRunningChanged(true);
    }
    ~CJobScope() {
        if (--m_view.m_jobRunning == 0)
            emit m_view.jobRunningChanged(false);
    }
    // A copy would lower the count a second time for a single raise.
    CJobScope(const CJobScope&) = delete;
    CJobScope& operator=(const CJobScope&) = delete;

private:
    CQuenderlyView& m_view;
};

CQuenderlyView::CQuenderlyView(CQuenderlyDoc& doc, IMessageBox& messages,
                               CQtPrinterSettings& printer, IPreviewHost& host, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_printer(printer), m_host(host), m_progress(this),
      m_jobMessages(messages, m_progress), m_dialogs(doc), m_job(doc, m_filesPage, m_jobMessages),
      m_driver(doc, m_filesPage, m_jobMessages, printer) {
    setObjectName(QStringLiteral("view101"));
    // This order is the tab order. It has to match kPageHelp and the caption ids, and the tooltips
    // count on files being first and file extensions last.
    CTabPage* const pages[kPageCount] = {&m_filesPage,        &m_paperPage, &m_layoutPage,
                                         &m_headerFooterPage, &m_fontPage,  &m_fileExtPage};
    std::copy(std::begin(pages), std::end(pages), std::begin(m_pages));
    m_driver.SetDialogs(&m_dialogs);
    // Highlighting asked for in the settings runs in the helper, for print and preview.
    m_job.SetHighlighterFactory([] { return std::make_unique<CHelperHighlighter>(); });
    // The File ext. tab's language box asks the helper for its names when first opened.
    m_fileExtPage.SetLanguageSource([] {
        // The helper lives for this one call; the names are returned before it is destroyed.
        CHelperHighlighter helper;
        helper.SetPatience(5000);
        return helper.Languages();
    });
    // A plan points at rows of the list; they must outlive it.
    m_filesPage.SetAddFilter([this](const QStringList& paths) { return ReadablePaths(paths); });
    // While a job runs the answer is true for every row, otherwise just for files found in the
    // job's own list.
    m_filesPage.SetPlanCheck([this](const CPrintFile* file) {
        return IsJobRunning() || std::find(m_job.m_jobFiles.begin(), m_job.m_jobFiles.end(),
                                           file) != m_job.m_jobFiles.end();
    });
}

CQuenderlyView::~CQuenderlyView() {
    // The pages are members; take them out of their scroll areas before those go.
    for (QScrollArea* holder : m_holders) {
        // A scroll area deletes the widget it holds, which for a member page would mean destroying
        // it twice; takeWidget gives the page back.
        if (holder)
            holder->takeWidget();
    }
    if (m_tabCtrl) {
        // The remaining tabs move down after each removal, so index 0 is removed until none is
        // left. removeTab does not delete the holder.
        while (m_tabCtrl->count() > 0)
            m_tabCtrl->removeTab(0);
    }
}

void CQuenderlyView::OnInitialUpdate() {
    m_tabCtrl = new QTabWidget(this);
    m_tabCtrl->setObjectName(QStringLiteral("IDC_%1").arg(IDC_TAB_CTRL));
    m_tabCtrl->setTabPosition(QTabWidget::South);
    m_tabCtrl->setUsesScrollButtons(true);

    // Every page starts from the loaded record.
    m_doc.LoadSettings();

    const QRect display = m_tabCtrl->contentsRect();
    for (int index = 0; index < kPageCount; ++index) {
        CTabPage* page = Page(index);
        // A page taller or wider than the window scrolls, so every control stays reachable
        // on a small screen.
        auto* holder = new QScrollArea(m_tabCtrl);
        holder->setObjectName(QStringLiteral("scroll%1").arg(index));
        holder->setFrameShape(QFrame::NoFrame);
        // The page grows with the area, and scroll bars appear once the area is smaller than the
        // page's minimum.
        holder->setWidgetResizable(true);
        holder->setFocusPolicy(Qt::NoFocus);
        m_holders[index] = holder;
        page->CreatePage(display, holder, &m_doc);
        // From here the scroll area owns the page, until the destructor takes it out again.
        holder->setWidget(page);
        page->setWhatsThis(tr(kPageHelp[index]));
        ApplyControlHelp(*page, page->GetTemplateId());
        // addTab moves the holder into the tab widget's inner stack, so the holder's
        // parentWidget() is from now on the display area that MovePages measures.
        m_tabCtrl->addTab(holder, AppText(IDS_TAB_FILES + index));
    }
    // The short captions in full.
    m_tabCtrl->setTabToolTip(0, tr("The files to print"));
    m_tabCtrl->setTabToolTip(kPageCount - 1,
                             tr("File extensions: tab spacing and the order of files"));
    m_tabCtrl->setCurrentIndex(0);
    // Set by hand, because the currentChanged handler is connected only below.
    m_pCurrentPage = &m_filesPage;
    connect(m_tabCtrl, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 once the last tab is removed; Page then gives nullptr and the previous
        // page is kept.
        if (CTabPage* page = Page(index))
            m_pCurrentPage = page;
    });
    // Hidden pages follow the display area too, not only the shown one.
    m_holders[0]->parentWidget()->installEventFilter(this);
    // A control reached by its access key or a click is scrolled into view as Tab does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The new focus widget is null when focus leaves the program, and a widget outside the
        // pages has no holder as its ancestor; neither scrolls anything.
        for (QScrollArea* holder : m_holders) {
            if (now && holder->widget() && holder->widget()->isAncestorOf(now))
                holder->ensureWidgetVisible(now, 10, 10);
        }
    });
    // Until this is set, resizeEvent skips LayOut, which uses the tab control and the holders
    // without checking them all.
    m_tabsCreated = true;
    LayOut();
    // A child created after its parent became visible stays hidden until it is shown explicitly.
    m_tabCtrl->show();
}

QScrollArea* CQuenderlyView::PageHolder(int index) const {
    return index >= 0 && index < kPageCount ? m_holders[index] : nullptr;
}

CTabPage* CQuenderlyView::Page(int index) const {
    return index >= 0 && index < kPageCount ? m_pages[index] : nullptr;
}

QSize CQuenderlyView::sizeHint() const {
    // Before the tabs exist a fixed size stands in, so the hint is usable at any time.
    const QSize tabs = m_tabCtrl ? m_tabCtrl->sizeHint() : QSize(400, 300);
    return tabs + QSize(2 * kBorder, 2 * kBorder);
}

void CQuenderlyView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_tabsCreated)
        LayOut();
}

void CQuenderlyView::LayOut() {
    // Clamped at 0, since a view narrower than its two borders would give a negative size.
    m_tabCtrl->setGeometry(kBorder, kBorder, std::max(0, width() - 2 * kBorder),
                           std::max(0, height() - 2 * kBorder));
    MovePages();
}

// A hidden scroll area lays out its page only when shown; its page is sized here as the
// shown one is, to the area and no smaller than it needs.
void CQuenderlyView::MovePages() {
    const QWidget* area = m_holders[0] ? m_holders[0]->parentWidget() : nullptr;
    if (!area)
        return;
    for (int index = 0; index < kPageCount; ++index) {
        m_holders[index]->setGeometry(area->rect());
        // Takes the larger value in each direction: an area of 300 x 200 and a minimum of 350 x
        // 150 give 350 x 200. Before the window is shown no holder is visible, so every page is
        // sized here.
        if (!m_holders[index]->isVisible())
            Page(index)->resize(area->size().expandedTo(Page(index)->minimumSizeHint()));
    }
}

bool CQuenderlyView::eventFilter(QObject* watched, QEvent* event) {
    // The area already has its new size when the resize event arrives. The event is only observed,
    // and goes on to the area as usual.
    if (event->type() == QEvent::Resize && m_holders[0] && watched == m_holders[0]->parentWidget())
        MovePages();
    return QWidget::eventFilter(watched, event);
}

void CQuenderlyView::OnAddFiles() {
    if (IsJobRunning())
        return;
    m_host.ClosePreview();
    m_filesPage.OnAddFiles();
}

void CQuenderlyView::AddDroppedFiles(const QStringList& paths) {
    if (IsJobRunning())
        return;
    m_host.ClosePreview();
    // Filtered before the first file is added, so one message covers the whole drop.
    for (const QString& path : ReadablePaths(paths))
        m_filesPage.AddFile(QFile::encodeName(path).toStdString());
}

// Returns the paths that can be opened, in their given order, and reports the others together:
// with three paths and one unreadable, two come back and a single box shows one line.
QStringList CQuenderlyView::ReadablePaths(const QStringList& paths) {
    QStringList readable;
    QStringList problems;
    const QString cannotOpen = QString::fromStdString(CoreText(IDS_CANNOT_OPEN));
    for (const QString& path : paths) {
        const QString reason = UnreadableReason(path);
        if (reason.isEmpty())
            readable << path;
        else
            problems << cannotOpen.arg(path) + QStringLiteral(": ") + reason;
    }
    if (!problems.isEmpty())
        m_jobMessages.Inner().Show(problems.join('\n').toStdString(),
                                   LoadResString(IDS_ERROR_CAPTION), MB_OK | MB_ICONWARNING);
    return readable;
}

void CQuenderlyView::OnRemoveFiles() {
    if (IsJobRunning())
        return;
    m_host.ClosePreview();
    m_filesPage.OnRemoveSelected();
}

bool CQuenderlyView::OnRestoreOriginalSettings() {
    if (IsJobRunning())
        return false;
    // No is the default button, so pressing Enter deletes nothing. The question comes before the
    // preview is closed, so answering No leaves it open.
    const int answer = m_jobMessages.Inner().Show(
        tr("Restore the original settings? The saved settings are deleted and every page "
           "shows the built-in defaults.")
            .toStdString(),
        "Quenderly", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    if (answer != IDYES)
        return false;
    m_host.ClosePreview();
    if (!m_doc.RemoveSettings()) {
        // Nothing is reloaded: the pages keep what is shown, and the file what it held.
        const ISettingsStore* store = m_doc.GetStore();
        const std::string reason = store ? ErrorText(store->LastError()) : "no store";
        m_jobMessages.Inner().Show(tr("The saved settings were not deleted: %1")
                                       .arg(QString::fromStdString(reason))
                                       .toStdString(),
                                   "Quenderly", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The record is reloaded first, because the pages refresh themselves from it.
    m_doc.LoadSettings();
    for (int index = 0; index < kPageCount; ++index)
        Page(index)->RefreshFromSettings();
    return true;
}

void CQuenderlyView::OnPrintCommand(int command) {
    switch (command) {
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_PRINT_SELECTED:
        Print(command);
        break;
    case ID_FILE_PRINT_PREVIEW:
    case ID_PREVIEW_SELECTED:
        OpenPreview(command);
        break;
    default:
        break;
    }
}

void CQuenderlyView::Print(int command) {
    if (IsJobRunning())
        return;
    // The preview's plan must not point at files this job prepares again.
    m_host.ClosePreview();
    // Lasts to the end of the function, so slots called directly by printFinished run before
    // jobRunningChanged(false) is sent.
    const CJobScope running(*this);
    PrintOptions options;
    options.direct = command == ID_FILE_PRINT_DIRECT;
    options.selectedOnly = command == ID_PRINT_SELECTED;
    // The job object is reused, so the flag is written each time; otherwise an earlier choice of
    // selected files would carry over.
    m_job.m_selectedOnly = options.selectedOnly ? 1 : 0;
    m_driver.SetProgress(m_progressOverride ? m_progressOverride : &m_progress);
    const PrintOutcome outcome = m_driver.Print(m_job, options, window());
    m_dialogs.EndJob();
    AfterPrinterCommand();
    emit printFinished(outcome);
}

void CQuenderlyView::OpenPreview(int command) {
    if (IsJobRunning())
        return;
    m_host.ClosePreview();
    m_job.m_selectedOnly = command == ID_PREVIEW_SELECTED ? 1 : 0;
    auto preview = std::make_unique<CPreviewWidget>(m_job, m_printer);
    preview->SetProgress(m_progressOverride ? m_progressOverride : &m_progress);
    connect(preview.get(), &CPreviewWidget::closeRequested, this,
            [this] { m_host.ClosePreview(); });
    connect(preview.get(), &CPreviewWidget::printRequested, this,
            [this] { OnPrintCommand(ID_FILE_PRINT); });
    connect(preview.get(), &CPreviewWidget::statusTextChanged, this,
            [this](const QString& text) { m_host.SetPreviewStatus(text); });
    bool opened = false;
    {
        // Covers the begin step only. The scope ends before the preview is shown, so commands work
        // again while it is open.
        const CJobScope running(*this);
        opened = preview->Open();
    }
    if (opened) {
        // Read before the move, which leaves the local pointer empty. A preview that did not open
        // is never handed over and is destroyed on return.
        const QString status = preview->StatusText();
        m_host.ShowPreview(std::move(preview));
        m_host.SetPreviewStatus(status);
    }
    AfterPrinterCommand();
}

void CQuenderlyView::OnPrintSetup() {
    if (IsJobRunning())
        return;
    m_host.ClosePreview();
    m_driver.PrintSetup(window());
    AfterPrinterCommand();
}

void CQuenderlyView::AfterPrinterCommand() {
    // The metrics are marked invalid before the page and the listeners hear of the change, so
    // neither is told while the old ones still count as valid.
    m_doc.SetMetricsValid(0);
    if (m_pCurrentPage)
        m_pCurrentPage->OnPrinterChanged();
    emit printerChanged();
}
