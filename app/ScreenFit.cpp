// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenFit.h"

#include <algorithm>

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

// Fits a window into the screen area in two steps, the size first and then the position, because
// the position depends on the frame size left after the resize. The event filter calls this for
// dialogs. Resizing here raises further resize events, and m_fitting makes the filter ignore them,
// so a fit never queues another.
void CScreenFit::Fit(QWidget& window) {
    const QScreen* on = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = m_area.isValid() ? m_area : on ? on->availableGeometry() : QRect();
    if (!area.isValid() || m_fitting)
        return;
    m_fitting = true;
    // The frame the window manager adds must fit as well; move() places the frame.
    const QSize decoration = window.frameGeometry().size() - window.size();
    const QSize room = area.size() - decoration;
    if (window.width() > room.width() || window.height() > room.height()) {
        const QSize smaller = window.size().boundedTo(room).expandedTo(window.minimumSizeHint());
        window.resize(smaller.boundedTo(window.maximumSize()).expandedTo(window.minimumSize()));
    }
    const QRect frame = window.frameGeometry();
    QPoint at = frame.topLeft();
    // With left 0, right 999 and a frame 300 wide, x may reach 700. A frame wider than the area is
    // pinned to the left edge, which also keeps clamp's bounds in order.
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)));
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
    if (at != frame.topLeft())
        window.move(at);
    m_fitting = false;
}

bool CScreenFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && dialog->isVisible() && !m_fitting) {
            // After the event, once the dialog has its new size and place.
            QTimer::singleShot(0, dialog, [this, dialog] { Fit(*dialog); });
        }
    }
    return QObject::eventFilter(watched, event);
}
