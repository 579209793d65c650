// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PreviewCanvas.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include "app/PreviewWidget.h"

namespace {

// Works out how large the preview's sheets are on screen and paints them. Relayout turns the
// viewport, the paper's proportions and the zoom into one sheet size, m_sheet; SheetRect and
// paintEvent only read it, so Relayout has to run after a change of page, zoom or window size. The
// images come from CPreviewWidget, which draws the ones it lacks during the paint.
constexpr int kBorder = 16; // around the sheets
constexpr int kGap = 16;    // between two sheets

} // namespace

CPreviewCanvas::CPreviewCanvas(CPreviewWidget& preview, QWidget* parent)
    : QWidget(parent), m_preview(preview) {
    // Qt does not clear the background for this widget, so paintEvent has to fill the whole
    // exposed rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPreviewCanvas::Relayout(const QSize& viewport) {
    const QSizeF paper = m_preview.PaperSize();
    const int shown = m_preview.ShownPageCount();
    if (paper.width() <= 0 || paper.height() <= 0) {
        // Without an open plan PaperSize is invalid; the empty sheet size makes paintEvent stop
        // after the background.
        m_sheet = QSize();
        resize(viewport);
        return;
    }
    // The height that fits both ways, then the zoom on top.
    const double width = std::max(1, (viewport.width() - 2 * kBorder - (shown - 1) * kGap) / shown);
    const double height = std::max(1, viewport.height() - 2 * kBorder);
    // Fitted to the width, the sheets run below the window: room for the scroll bar.
    const double fitWidth =
        m_preview.FitsWidth()
            ? std::max(1.0, width - style()->pixelMetric(QStyle::PM_ScrollBarExtent) /
                                        static_cast<double>(shown))
            : width;
    // In a 1000 by 800 viewport a single 210 by 297 sheet has 968 by 768 pixels. The full width
    // would need a height of 1369, so 768 wins and the sheet is 543 wide.
    const double fit = m_preview.FitsWidth()
                           ? fitWidth * paper.height() / paper.width()
                           : std::min(height, width * paper.height() / paper.width());
    const double sheetHeight = std::max(8.0, fit * m_preview.Zoom());
    m_sheet = QSize(std::max(1, qRound(sheetHeight * paper.width() / paper.height())),
                    qRound(sheetHeight));
    const QSize needed(2 * kBorder + shown * m_sheet.width() + (shown - 1) * kGap,
                       2 * kBorder + m_sheet.height());
    resize(needed.expandedTo(viewport));
    // A resize to the same size repaints nothing, as after turning a page, so the repaint is asked
    // for here.
    update();
}

QRect CPreviewCanvas::SheetRect(int index) const {
    const int shown = m_preview.ShownPageCount();
    const int total = shown * m_sheet.width() + (shown - 1) * kGap;
    const int left = std::max(kBorder, (width() - total) / 2);
    const int top = std::max(kBorder, (height() - m_sheet.height()) / 2);
    return QRect(QPoint(left + index * (m_sheet.width() + kGap), top), m_sheet);
}

void CPreviewCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().dark());
    if (!m_preview.IsOpen() || m_sheet.isEmpty())
        return;
    for (int i = 0; i < m_preview.ShownPageCount(); ++i) {
        const QRect sheet = SheetRect(i);
        // Skipping a sheet outside the exposed part also spares drawing its image.
        if (!sheet.intersects(event->rect()))
            continue;
        painter.fillRect(sheet.translated(3, 3), palette().shadow());
        painter.drawImage(sheet.topLeft(),
                          m_preview.PageImage(m_preview.CurrentPage() + i, m_sheet));
        painter.setPen(palette().color(QPalette::Shadow));
        // The outline falls one pixel beyond the rectangle's width and height, so the rectangle is
        // shrunk to keep it on the sheet.
        painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    }
}
