// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PreviewWidget.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/PreviewCanvas.h"
#include "job/PrintJob.h"
#include "platform/DialogProgress.h"
#include "platform/QtPrinterSettings.h"
#include "platform/QtSurface.h"
#include "resources/StringTable.h"
#include "run/PlanProgress.h"
#include "text/ShownText.h"

namespace {

// Shows a print job as sheets on screen, with a tool bar and keys to turn pages and zoom. Open
// builds a plan over the printer's surface and starts the count; a timer then takes newly counted
// sheets until the count is done. Changes of page, zoom or count set their fields first and then
// go through Changed, which drops images no longer shown, lays out the canvas and refreshes the
// tool bar. While painting, the canvas asks back for images, and PageImage runs the job for a
// sheet it has no fitting image of. End drops the plan; Close also emits closeRequested.
constexpr std::array<double, 7> kZoomSteps = {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0};
// How often the sheets counted on the counting thread are taken while it counts.
constexpr int kCountLookMs = 40;
// The bar runs in thousandths, not bytes, so that a 64-bit byte count never has to fit the bar's
// int range.
constexpr int kCountBarSteps = 1000;

// Fills the "%u" of a page description line with the page numbers, in order.
QString FillPages(QString line, std::initializer_list<int> pages) {
    // Each number replaces the first "%u" left: a line "%u and %u" with 3 and 4 becomes "3 and 4".
    // Numbers beyond the last "%u" are dropped.
    for (const int page : pages) {
        const qsizetype at = line.indexOf(QLatin1String("%u"));
        if (at < 0)
            break;
        line.replace(at, 2, QString::number(page));
    }
    return line;
}

// The job describes its pages with the table's English words before the page count; the
// line shown starts with the words in the user's language.
QString Translated(const QString& line, int id) {
    // StatusText has split the description at its line breaks, so the table's texts lose theirs
    // before the comparison. A line that does not start with the English words stays as it is.
    const QString english = QString::fromStdString(LoadResString(id)).remove('\n');
    if (!line.startsWith(english))
        return line;
    return QString::fromStdString(CoreText(id)).remove('\n') + line.mid(english.size());
}

} // namespace

// The job and the printer are held by reference and must outlive this widget, whose destructor
// still ends the plan made from the job.
CPreviewWidget::CPreviewWidget(CPrintJob& job, CQtPrinterSettings& printer, QWidget* parent)
    : QWidget(parent), m_job(job), m_printer(printer) {
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar();
    layout->addWidget(m_toolBar);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The canvas sets its own size in Relayout; a resizable scroll area would override it and a
    // zoomed sheet could not be scrolled.
    m_scroll->setWidgetResizable(false);
    // Page keys turn pages (the scroll bars still scroll a zoomed sheet).
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_canvas = new CPreviewCanvas(*this);
    m_scroll->setWidget(m_canvas);
    // The filter sees the viewport's resize and wheel events, which do not arrive at this widget's
    // own handlers.
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);
    m_countTimer = new QTimer(this);
    m_countTimer->setInterval(kCountLookMs);
    connect(m_countTimer, &QTimer::timeout, this, [this] { TakeCounted(); });
    // Needs the tool bar and the canvas to exist; with no plan yet it turns the commands off.
    UpdateActions();
}

CPreviewWidget::~CPreviewWidget() {
    End();
}

void CPreviewWidget::BuildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto add = [this](const char* icon, const QString& text, auto slot) {
        QAction* action = m_toolBar->addAction(QIcon::fromTheme(icon), text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_print = add("document-print", tr("&Print..."), [this] { emit printRequested(); });
    m_toolBar->addSeparator();
    m_previous = add("go-previous", tr("P&revious Sheet"), [this] { PreviousPage(); });
    m_next = add("go-next", tr("&Next Sheet"), [this] { NextPage(); });
    // The sheet to show, typed: Enter (or leaving the field) shows it.
    auto* sheetLabel = new QLabel(tr("&Go to sheet:"), m_toolBar);
    m_sheetField = new QSpinBox(m_toolBar);
    m_sheetField->setObjectName(QStringLiteral("sheetField"));
    // Without this, typing 12 would first show sheet 1 and then sheet 12.
    m_sheetField->setKeyboardTracking(false);
    m_sheetField->setRange(1, 1);
    m_sheetField->setAccelerated(true);
    m_sheetField->setToolTip(tr("The sheet shown: type its number and press Enter"));
    sheetLabel->setBuddy(m_sheetField);
    sheetLabel->setContentsMargins(6, 0, 3, 0);
    m_sheetTotal = new QLabel(m_toolBar);
    m_sheetTotal->setObjectName(QStringLiteral("sheetTotal"));
    m_sheetTotal->setContentsMargins(3, 0, 6, 0);
    connect(m_sheetField, &QSpinBox::valueChanged, this, [this](int sheet) { ShowPage(sheet); });
    m_toolBar->addWidget(sheetLabel);
    m_toolBar->addWidget(m_sheetField);
    m_toolBar->addWidget(m_sheetTotal);
    // While the sheets are counted after the first have shown.
    m_countBar = new QProgressBar(m_toolBar);
    m_countBar->setObjectName(QStringLiteral("countBar"));
    m_countBar->setRange(0, kCountBarSteps);
    m_countBar->setFormat(tr("Counting… %p%"));
    // Wide enough for its text on one line, whatever the style's margins.
    m_countBar->setMinimumWidth(
        m_countBar->fontMetrics().horizontalAdvance(m_countBar->format().replace("%p", "100")) +
        32);
    m_countBar->setToolTip(tr("The sheets are being counted; those counted can be shown"));
    m_countBarAction = m_toolBar->addWidget(m_countBar);
    // The action shows and hides a widget placed in a tool bar, so UpdateActions switches the
    // action and not the bar itself.
    m_countBarAction->setVisible(false);
    m_pages = add("view-dual", tr("&Two Sheets"), [this] { SetTwoPages(!m_twoPages); });
    m_toolBar->addSeparator();
    m_zoomIn = add("zoom-in", tr("Zoom &In"), [this] { ZoomIn(); });
    m_zoomOut = add("zoom-out", tr("Zoom O&ut"), [this] { ZoomOut(); });
    m_fitWidthAction = add("zoom-fit-width", tr("Fit &Width"), [this] { FitWidth(); });
    m_fit = add("zoom-fit-best", tr("Fit &Sheet"), [this] { ZoomToFit(); });
    m_toolBar->addSeparator();
    m_close = add("window-close", tr("&Close"), [this] { Close(); });
    m_zoomIn->setShortcut(QKeySequence::ZoomIn);
    m_zoomOut->setShortcut(QKeySequence::ZoomOut);
    for (QAction* action : {m_zoomIn, m_zoomOut})
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcuts work only while the focus is within a widget that has the action. The tool bar
    // alone would not cover the preview itself, so the actions are added here as well.
    addActions({m_zoomIn, m_zoomOut});
    // Tool bar buttons take no focus and drop the '&' of their text; here Tab reaches
    // them and Alt with the underlined letter presses them.
    for (QAction* action : m_toolBar->actions()) {
        // The loop has to follow the last add, since it covers only actions already there. Labels,
        // the sheet field and the count bar are no QToolButton and keep their own focus rules.
        if (action->isSeparator())
            continue;
        if (QWidget* button = m_toolBar->widgetForAction(action);
            button && qobject_cast<QToolButton*>(button)) {
            button->setFocusPolicy(Qt::TabFocus);
            action->setIconText(action->text());
        }
    }
}

bool CPreviewWidget::Open() {
    // Opening again drops the former plan and its images before the new plan is built on the same
    // job.
    End();
    m_plan.emplace(m_job, std::make_unique<CQtSurface>(m_printer.Printer()));
    m_info = CPrintInfo{};
    m_info.m_bPreview = true;

    std::optional<CDialogProgress> dialog;
    IJobProgress* progress = m_progress;
    if (!progress)
        progress = &dialog.emplace(this);
    // Where the bands need no page total, the preview opens once the sheets it shows are
    // counted, and the rest are counted while it shows.
    const bool planned = BeginCountingWithProgress(m_job, m_plan->GetSurface(), m_info, *progress,
                                                   m_twoPages ? 2 : 1);

    // m_bContinuePrinting is read only after OnPrepareDC has run for the first sheet, the same
    // order as in RenderPage.
    m_info.m_nCurPage = 1;
    m_job.OnPrepareDC(m_info);
    if (!planned || m_info.m_nMaxPage < 1 || !m_info.m_bContinuePrinting) {
        // A failed start uses End and not Close, so closeRequested is not emitted; the caller
        // learns of it from the result alone.
        End();
        return false;
    }
    // Page and zoom start afresh, while m_twoPages keeps its value and has already decided how
    // many sheets were counted first.
    m_page = 1;
    m_zoomLevel = 0;
    m_fitWidth = false;
    m_toLast = false;
    if (m_job.IsCounting())
        m_countTimer->start();
    Changed();
    return true;
}

bool CPreviewWidget::IsCounting() const {
    return IsOpen() && m_job.IsCounting();
}

// Runs on each tick of m_countTimer and moves what the counting thread has found into m_info, on
// the thread of the window.
void CPreviewWidget::TakeCounted() {
    if (!IsCounting()) {
        m_countTimer->stop();
        return;
    }
    const CPrintJob::Growth growth = m_job.TakeCounted(m_info);
    if (growth.stopped) {
        // A file whose row numbers outgrew its rows: as the begin step would, the job stops.
        Close();
        m_job.TellStop();
        return;
    }
    if (growth.done)
        m_countTimer->stop();
    if (growth.changed)
        m_images.clear(); // counted again: the sheets shown may differ
    // With no news about the sheets only the tool bar is refreshed, so the progress bar moves
    // without a new layout and repaint every 40 ms.
    if (!growth.grew && !growth.changed && !growth.done) {
        UpdateActions();
        return;
    }
    const int last = std::max(PageCount(), 1);
    // End pressed at a count of 12 shows sheet 12 and sets m_toLast; if the count finishes at 40,
    // sheet 40 is shown here.
    if (m_toLast && growth.done) {
        m_toLast = false;
        m_page = last;
    }
    // A count made again can come out lower: sheet 12 of a new total of 9 becomes sheet 9.
    m_page = std::clamp(m_page, 1, last);
    Changed();
}

// May run with no plan open, as from Open or a second Close: clearing the images and resetting an
// empty plan then change nothing.
void CPreviewWidget::End() {
    if (m_countTimer)
        m_countTimer->stop();
    m_images.clear();
    // Ending the plan stops its counting thread and waits for it.
    m_plan.reset();
    if (m_canvas)
        m_canvas->update();
}

// The plan is gone before the signal goes out, so a handler finds the job's counting ended.
// CMainFrame::ClosePreview calls this too, after clearing its own pointer, so a handler that leads
// back there returns at once.
void CPreviewWidget::Close() {
    End();
    UpdateActions();
    emit closeRequested();
}

int CPreviewWidget::ShownPageCount() const {
    // The last sheet stands alone even in two-sheet mode: of 5 sheets, sheet 5 gives 1 and sheet 3
    // gives 2.
    return m_twoPages && m_page < PageCount() ? 2 : 1;
}

double CPreviewWidget::Zoom() const {
    // The factor multiplies the fitted size, not the paper's real size, so level 0 is the fit
    // itself. SetZoomLevel keeps the index within the array.
    return kZoomSteps[static_cast<std::size_t>(m_zoomLevel)];
}

QString CPreviewWidget::StatusText() const {
    if (!IsOpen())
        return QString();
    // The first line describes one sheet and the second a pair; a description with a single line
    // serves for both.
    const QStringList lines = QString::fromStdString(m_info.m_strPageDesc).split('\n');
    if (ShownPageCount() == 2 && lines.size() > 1)
        return FillPages(Translated(lines[1], IDS_PAGE_DESC_TWO), {m_page, m_page + 1});
    return FillPages(Translated(lines.value(0), IDS_PAGE_DESC_ONE), {m_page});
}

QSize CPreviewWidget::SheetSize() const {
    return m_canvas->SheetSize();
}

void CPreviewWidget::ShowPage(int page) {
    // Choosing a sheet cancels a pending jump to the last one; otherwise the end of the count
    // would pull the user away from it.
    m_toLast = false;
    Show(page);
}

void CPreviewWidget::ShowLastPage() {
    // Goes past ShowPage, which is for a chosen sheet, and sets m_toLast afterwards from whether
    // the count is still running.
    Show(PageCount());
    // The count so far is not the last sheet: it is shown once counting ends.
    m_toLast = IsCounting();
    UpdateActions();
}

void CPreviewWidget::Show(int page) {
    if (!IsOpen())
        return;
    // The outer max keeps the upper bound at 1 or more, since std::clamp needs a range that is not
    // reversed.
    page = std::clamp(page, 1, std::max(PageCount(), 1));
    if (page == m_page)
        return;
    m_page = page;
    Changed();
}

void CPreviewWidget::NextPage() {
    ShowPage(m_page + ShownPageCount());
}

void CPreviewWidget::PreviousPage() {
    // Steps by the mode and not by the sheets shown. In two-sheet mode sheet 5 of 5 stands alone,
    // and going back must reach the pair 3 and 4, not 4 and 5.
    ShowPage(m_page - (m_twoPages ? 2 : 1));
}

void CPreviewWidget::SetTwoPages(bool two) {
    if (two == m_twoPages)
        return;
    m_twoPages = two;
    Changed();
}

void CPreviewWidget::ZoomIn() {
    SetZoomLevel(m_zoomLevel + 1);
}

void CPreviewWidget::ZoomOut() {
    SetZoomLevel(m_zoomLevel - 1);
}

void CPreviewWidget::ZoomToFit() {
    SetZoomLevel(0);
}

void CPreviewWidget::FitWidth() {
    SetZoomLevel(0, true);
}

void CPreviewWidget::SetZoomLevel(int level, bool fitWidth) {
    level = std::clamp(level, 0, static_cast<int>(kZoomSteps.size()) - 1);
    // Fitting to the width exists only at level 0, so zooming in drops it. Zooming out at level 0
    // is clamped back to 0 and drops it too, which leaves the whole sheet fitted.
    fitWidth = fitWidth && level == 0;
    if (level == m_zoomLevel && fitWidth == m_fitWidth)
        return;
    // What lies in the middle of the view stays there.
    QScrollBar* bars[] = {m_scroll->horizontalScrollBar(), m_scroll->verticalScrollBar()};
    double centre[2];
    for (int i = 0; i < 2; ++i) {
        // Maximum plus page step is the full length of the content, so centre is the fraction of
        // it in the middle of the view. A bar with nothing to scroll gives 0.5.
        const double span = bars[i]->maximum() + bars[i]->pageStep();
        centre[i] = span > 0 ? (bars[i]->value() + bars[i]->pageStep() / 2.0) / span : 0.5;
    }
    m_zoomLevel = level;
    m_fitWidth = fitWidth;
    // The new layout has to come between the two loops, as the second reads the new ranges. With a
    // page step of 800 and content grown from 800 to 1184, 0.5 gives 592 - 400 = 192, half of the
    // new maximum of 384.
    Changed();
    if (fitWidth)
        centre[1] = 0; // the top of the sheet first
    for (int i = 0; i < 2; ++i) {
        const double span = bars[i]->maximum() + bars[i]->pageStep();
        // For a centre of 0 the result is negative, and the scroll bar limits it to its minimum,
        // the top.
        bars[i]->setValue(qRound(centre[i] * span - bars[i]->pageStep() / 2.0));
    }
}

// Call it after the fields are set: the layout, the tool bar and the status text are all derived
// from m_page, m_twoPages and the zoom.
void CPreviewWidget::Changed() {
    // Only the sheets now on screen stay drawn.
    std::erase_if(m_images, [this](const auto& entry) {
        return entry.first < m_page || entry.first >= m_page + ShownPageCount();
    });
    m_canvas->Relayout(m_scroll->viewport()->size());
    UpdateActions();
    emit statusTextChanged(StatusText());
}

void CPreviewWidget::UpdateActions() {
    m_previous->setEnabled(IsOpen() && m_page > 1);
    // In two-sheet mode with 5 sheets, the pair 3 and 4 gives 3 + 2 = 5, so Next is on; at sheet 5
    // it gives 6 and Next is off.
    m_next->setEnabled(IsOpen() && m_page + ShownPageCount() <= PageCount());
    m_pages->setEnabled(IsOpen());
    m_pages->setText(m_twoPages ? tr("&One Sheet") : tr("&Two Sheets"));
    // BuildToolBar set the icon text explicitly, so it no longer follows the text and the button
    // would keep its old label.
    m_pages->setIconText(m_pages->text());
    m_zoomIn->setEnabled(IsOpen() && m_zoomLevel + 1 < static_cast<int>(kZoomSteps.size()));
    m_zoomOut->setEnabled(IsOpen() && m_zoomLevel > 0);
    m_fit->setEnabled(IsOpen() && (m_zoomLevel > 0 || m_fitWidth));
    m_fitWidthAction->setEnabled(IsOpen() && !m_fitWidth);
    m_sheetField->setEnabled(IsOpen());
    {
        // Unblocked, a change of range or value here would call ShowPage, which clears m_toLast
        // and can come back into this method.
        const QSignalBlocker quiet(m_sheetField);
        m_sheetField->setRange(1, std::max(1, PageCount()));
        m_sheetField->setValue(m_page);
    }
    // While counting, the total is the count so far.
    const bool counting = IsCounting();
    m_sheetTotal->setText(counting ? tr("of %1…").arg(PageCount())
                                   : tr("of %1").arg(IsOpen() ? PageCount() : 0));
    m_countBarAction->setVisible(counting);
    if (counting) {
        // The lower bound of 1 avoids a division by zero when there are no bytes to count. 300 of
        // 1200 bytes give 250 of 1000 steps, shown as 25%.
        const double total = static_cast<double>(std::max<std::uint64_t>(m_job.BytesToCount(), 1));
        m_countBar->setValue(
            static_cast<int>(kCountBarSteps * static_cast<double>(m_job.CountedBytes()) / total));
    }
}

// The canvas uses only the ratio of the two sides, so their unit does not matter to it.
QSizeF CPreviewWidget::PaperSize() const {
    if (!m_plan)
        return QSizeF();
    const CQtSurface& surface = m_plan->GetSurface();
    return QSizeF(surface.GetDeviceCaps(DeviceCap::PhysicalWidth),
                  surface.GetDeviceCaps(DeviceCap::PhysicalHeight));
}

// Takes its size in device pixels. The image stays white when no plan is open or the job does not
// continue at this page.
QImage CPreviewWidget::RenderPage(int page, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!IsOpen() || size.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    CQtSurface& surface = m_plan->GetSurface();
    painter.setTransform(surface.SheetTransform(QSizeF(size)));
    // Declared after the painter and therefore destroyed before it, so the loan ends while the
    // painter still exists.
    const CLentPainter lent(surface, painter);
    // m_nCurPage is the sheet being drawn, which for the right one of a pair is m_page + 1; m_page
    // itself is not touched.
    m_info.m_nCurPage = page;
    m_job.OnPrepareDC(m_info);
    if (m_info.m_bContinuePrinting)
        m_job.OnPrint(surface, m_info);
    return image;
}

// Returns a reference into m_images, to be used before the entry is dropped or drawn again.
const QImage& CPreviewWidget::PageImage(int page, const QSize& size) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    auto it = m_images.find(page);
    // Sizes are compared in device pixels, so a new zoom or a screen with another ratio leads to a
    // new drawing. At a ratio of 1.5, a 400 by 600 sheet is drawn with 600 by 900 pixels.
    if (it == m_images.end() || it->second.size() != pixels) {
        QImage image = RenderPage(page, pixels);
        // With the ratio set, the canvas paints the image at its logical size instead of enlarged.
        image.setDevicePixelRatio(ratio);
        it = m_images.insert_or_assign(page, std::move(image)).first;
    }
    return it->second;
}

void CPreviewWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The scroll area takes no focus, so the page keys reach keyPressEvent only if this widget has
    // it.
    setFocus();
}

bool CPreviewWidget::eventFilter(QObject* watched, QEvent* event) {
    // The sheets fit the visible part of the scroll area, which the layout sizes after
    // this widget's own resize.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        m_canvas->Relayout(m_scroll->viewport()->size());
    // Ctrl with the wheel zooms, as in other viewers; the wheel alone scrolls.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                ZoomIn();
            else if (wheel->angleDelta().y() < 0)
                ZoomOut();
            // Consuming the event keeps the scroll area from scrolling as well while Ctrl is held.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CPreviewWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        NextPage();
        return;
    case Qt::Key_PageUp:
        PreviousPage();
        return;
    case Qt::Key_Home:
        ShowPage(1);
        return;
    case Qt::Key_End:
        ShowLastPage();
        return;
    case Qt::Key_Escape:
        Close();
        return;
    default:
        // The base class leaves the key unaccepted, so the parent widgets can still handle it.
        QWidget::keyPressEvent(event);
    }
}
