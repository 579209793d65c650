// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileDropFilter.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

// Watches the events of the whole application and picks out drags over one window that carry local
// files. SetEnabled installs or removes the filter, and eventFilter either refuses such a drag or
// accepts it and emits the paths on the drop.
CFileDropFilter::CFileDropFilter(QWidget& window, QObject* parent)
    : QObject(parent), m_window(window) {}

CFileDropFilter::~CFileDropFilter() {
    // This calls into the window if the filter is still enabled, so the window must still exist
    // then.
    SetEnabled(false);
}

void CFileDropFilter::SetEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Without a widget that accepts drops the window system delivers none at all.
    m_window.setAcceptDrops(enabled);
    if (enabled)
        qApp->installEventFilter(this);
    else if (qApp)
        qApp->removeEventFilter(this);
}

QStringList CFileDropFilter::LocalPaths(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

bool CFileDropFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Dialogs and other top-level windows keep their own drag handling.
    if (!m_enabled || !widget || widget->window() != &m_window)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList paths = LocalPaths(drop->mimeData());
    if (paths.isEmpty())
        return false;
    if (m_blocked) {
        drop->ignore();
        // Returning true keeps the event from the child under the pointer, which might accept it.
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        emit filesDropped(paths);
    return true;
}
