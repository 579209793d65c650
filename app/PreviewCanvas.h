// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class CPreviewWidget;

// The paper area of the preview: lays the shown sheets side by side at the preview's zoom
// and paints their images; the preview draws a sheet only when it is first shown.
class CPreviewCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CPreviewCanvas(CPreviewWidget& preview, QWidget* parent = nullptr);

    // Recomputes the sheet size for a viewport and resizes the canvas to hold the sheets.
    void Relayout(const QSize& viewport);
    QSize SheetSize() const { return m_sheet; }
    // Where shown sheet `index` (0 or 1) lies on the canvas.
    QRect SheetRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CPreviewWidget& m_preview;
    QSize m_sheet;
};
