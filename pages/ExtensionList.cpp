// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ExtensionList.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Rows are "name TAB tab spacing"; the part after the TAB starts at the list's tab stop, so
// the tab spacings form a column of their own.
class CTabStopDelegate : public QStyledItemDelegate {
public:
    explicit CTabStopDelegate(CExtensionList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QStyle* style = item.widget != nullptr ? item.widget->style() : nullptr;
        if (style == nullptr)
            return;
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
        const int tabStop = m_list->TabStop();
        const int margin =
            style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
        const QPalette::ColorRole role =
            (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setPen(item.palette.color(QPalette::Normal, role));
        painter->setFont(item.font);
        const QRect name(area.left() + margin, area.top(), tabStop - 2 * margin, area.height());
        painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                          item.fontMetrics.elidedText(text.section(QLatin1Char('\t'), 0, 0),
                                                      Qt::ElideRight, name.width()));
        const QRect tabs(area.left() + tabStop, area.top(), area.width() - tabStop, area.height());
        painter->drawText(tabs, Qt::AlignLeft | Qt::AlignVCenter,
                          text.section(QLatin1Char('\t'), 1));
        painter->restore();
    }

private:
    const CExtensionList* m_list;
};

} // namespace

const QString CExtensionList::kMimeType = QStringLiteral("application/x-quenderly-extension-row");

CExtensionList::CExtensionList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false); // our own line marks where the row goes
    setDefaultDropAction(Qt::MoveAction);
    setItemDelegate(new CTabStopDelegate(this));
}

// 40 dialog units: ten average characters of the list's font.
int CExtensionList::TabStop() const {
    return 10 * fontMetrics().averageCharWidth();
}

void CExtensionList::ShowInsertionLine(int row) {
    if (row == m_lineRow)
        return;
    m_lineRow = row;
    viewport()->update();
}

// The key tells this list's drags from another instance's, and from anything else.
QMimeData* CExtensionList::MakeDragData(int row) const {
    auto* data = new QMimeData;
    const QString payload = QStringLiteral("%1 %2").arg(reinterpret_cast<quintptr>(this)).arg(row);
    data->setData(kMimeType, payload.toLatin1());
    return data;
}

int CExtensionList::RowAt(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() : -1;
}

bool CExtensionList::IsOwnDrag(const QMimeData* data) const {
    if (data == nullptr || !data->hasFormat(kMimeType))
        return false;
    const QByteArray payload = data->data(kMimeType);
    return payload.split(' ').value(0).toULongLong() == reinterpret_cast<quintptr>(this);
}

QStringList CExtensionList::mimeTypes() const {
    return {kMimeType};
}

// One row stays selected until another is chosen: the page edits the selected entry, so a
// click beside the rows or a Ctrl+click must not leave it editing a row that looks unselected.
QItemSelectionModel::SelectionFlags CExtensionList::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const {
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags.testFlag(QItemSelectionModel::Deselect) ||
        flags.testFlag(QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void CExtensionList::mousePressEvent(QMouseEvent* event) {
    m_pressRow = RowAt(event->position().toPoint());
    QListWidget::mousePressEvent(event);
}

// Qt reaches here only for a press on a row. A drag that Qt ends outside the list is still
// a drop, over no row.
void CExtensionList::startDrag(Qt::DropActions) {
    if (m_handler == nullptr || !m_handler->OnBeginDrag(m_pressRow))
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(MakeDragData(m_pressRow));
    m_dropped = false;
    drag->exec(Qt::MoveAction);
    if (!m_dropped)
        m_handler->OnDropped(-1);
}

void CExtensionList::dragEnterEvent(QDragEnterEvent* event) {
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    QListWidget::dragEnterEvent(event);
    event->acceptProposedAction();
}

// The base keeps the list scrolling near its edges; whether a drop is possible is ours.
void CExtensionList::dragMoveEvent(QDragMoveEvent* event) {
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
    const bool possible =
        m_handler != nullptr && m_handler->OnDragging(RowAt(event->position().toPoint()));
    if (possible)
        event->acceptProposedAction();
    else
        event->ignore();
}

void CExtensionList::dragLeaveEvent(QDragLeaveEvent* event) {
    QListWidget::dragLeaveEvent(event);
    if (m_handler != nullptr)
        m_handler->OnDragging(-1);
}

void CExtensionList::dropEvent(QDropEvent* event) {
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    m_dropped = true;
    stopAutoScroll();
    setState(NoState);
    if (m_handler != nullptr)
        m_handler->OnDropped(RowAt(event->position().toPoint()));
    event->acceptProposedAction();
}

void CExtensionList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (m_lineRow < 0 || m_lineRow >= count())
        return;
    const QRect row = visualItemRect(item(m_lineRow));
    QPainter painter(viewport());
    painter.fillRect(QRect(row.left(), row.top() - 2, row.width(), 4), palette().highlight());
}
