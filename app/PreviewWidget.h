// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QImage>
#include <QString>
#include <QWidget>

#include "job/PrintInfo.h"
#include "run/JobPlan.h"

class CPreviewCanvas;
class CPrintJob;
class CQtPrinterSettings;
class CQtSurface;
class IJobProgress;
class QAction;
class QLabel;
class QProgressBar;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolBar;

// The program's own print preview: one job from Open to Close, planned on the shared
// printer. Only the one or two sheets on screen are drawn, on demand, through a surface
// that measures on the printer and paints on a scaled image, so preview and print lay out
// alike and a huge job costs no more to show than a small one.
class CPreviewWidget : public QWidget {
    Q_OBJECT
public:
    CPreviewWidget(CPrintJob& job, CQtPrinterSettings& printer, QWidget* parent = nullptr);
    ~CPreviewWidget() override; // the open plan ends with it, its counting first

    // Where the begin step reports its pagination; nullptr gives a progress dialog.
    void SetProgress(IJobProgress* progress) { m_progress = progress; }

    // Runs the begin step. False when there is nothing to show (the plan stopped, or the
    // job has no page); the job is then ended already.
    bool Open();
    bool IsOpen() const { return m_plan.has_value(); }

    int CurrentPage() const { return m_page; }
    int PageCount() const { return m_info.m_nMaxPage; }
    // The sheets are still being counted: PageCount() is those counted so far.
    bool IsCounting() const;
    bool IsTwoPages() const { return m_twoPages; }
    int ShownPageCount() const; // 1 or 2
    double Zoom() const;        // 1 = the sheets fit the window (or its width)
    bool FitsWidth() const { return m_fitWidth; }
    QString StatusText() const;
    QSize SheetSize() const; // of one shown sheet on screen, logical pixels

    void ShowPage(int page);
    // The last sheet; while the sheets are counted, the last counted until all are.
    void ShowLastPage();
    void NextPage();
    void PreviousPage();
    void SetTwoPages(bool two);
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit(); // the whole sheet in the window
    void FitWidth();  // the sheet as wide as the window; scrolled down
    // Ends the job and asks the host to remove the preview.
    void Close();

    // Job page `page` drawn on a sheet image `size` pixels large (the whole paper).
    QImage RenderPage(int page, const QSize& size);
    // The image of a shown page at the current zoom, drawn once and kept while shown.
    const QImage& PageImage(int page, const QSize& size);

    QAction* PrintAction() const { return m_print; }
    QAction* CloseAction() const { return m_close; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // Where a sheet number is typed (Enter shows it), beside the total.
    QSpinBox* SheetField() const { return m_sheetField; }
    QProgressBar* CountBar() const { return m_countBar; }
    // Takes the sheets counted since the last look (a timer does it while counting).
    void TakeCounted();

signals:
    void printRequested();
    void closeRequested();
    void statusTextChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildToolBar();
    void End();
    void Changed();
    void Show(int page);
    void UpdateActions();
    void SetZoomLevel(int level, bool fitWidth = false);
    QSizeF PaperSize() const; // device units

    CPrintJob& m_job;
    CQtPrinterSettings& m_printer;
    IJobProgress* m_progress = nullptr;
    // The open job and the surface it is drawn on; the plan ends before the surface goes.
    std::optional<CJobPlan<CQtSurface>> m_plan;
    CPrintInfo m_info;
    int m_page = 1;
    bool m_twoPages = false;
    int m_zoomLevel = 0; // index into the zoom steps; 0 fits
    bool m_fitWidth = false;
    bool m_toLast = false; // the last sheet was asked for while counting

    QToolBar* m_toolBar = nullptr;
    QScrollArea* m_scroll = nullptr;
    CPreviewCanvas* m_canvas = nullptr;
    QAction* m_print = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_pages = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_fit = nullptr;
    QAction* m_fitWidthAction = nullptr;
    QSpinBox* m_sheetField = nullptr;
    QLabel* m_sheetTotal = nullptr;
    QProgressBar* m_countBar = nullptr;
    QAction* m_countBarAction = nullptr;
    QTimer* m_countTimer = nullptr;
    QAction* m_close = nullptr;

    std::map<int, QImage> m_images; // the shown pages at the current size

    friend class CPreviewCanvas;
};
