// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

// What the list reports while one of its rows is dragged; rows are -1 outside all rows.
class IDragListHandler {
public:
    virtual ~IDragListHandler() = default;
    // The button went down on `row`; false starts no drag.
    virtual bool OnBeginDrag(int row) = 0;
    // The pointer is over `row`; false shows that no drop is possible there.
    virtual bool OnDragging(int row) = 0;
    // The drag ended over `row`.
    virtual void OnDropped(int row) = 0;
};

// The extension list: rows are dragged within the list only, under a private format, and
// the handler decides what a drop does (Qt's own moving of rows stays off). An insertion
// line marks the top edge of the row a drop would land in front of.
class CExtensionList : public QListWidget {
    Q_OBJECT
public:
    static const QString kMimeType;

    explicit CExtensionList(QWidget* parent = nullptr);

    void SetHandler(IDragListHandler* handler) { m_handler = handler; }
    // Draws the insertion line at the top edge of `row`; -1 removes it.
    void ShowInsertionLine(int row);
    int InsertionLine() const { return m_lineRow; }
    // Where the tab spacings start in a row, from the row's text area.
    int TabStop() const;
    // The drag data of `row` as this list recognises it.
    QMimeData* MakeDragData(int row) const;
    // The row under a point of the viewport, -1 when there is none.
    int RowAt(const QPoint& pos) const;

protected:
    QStringList mimeTypes() const override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsOwnDrag(const QMimeData* data) const;

    IDragListHandler* m_handler = nullptr;
    int m_pressRow = -1;
    int m_lineRow = -1;
    bool m_dropped = false;
};
