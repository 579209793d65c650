// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

// Takes drags of local files wherever they land on one window, before any child (an edit
// box, a list) can swallow or refuse them. Installed on the application, since a drop goes
// to the widget under the pointer. Other drags, such as a list's own row moves, pass by.
class CFileDropFilter : public QObject {
    Q_OBJECT
public:
    explicit CFileDropFilter(QWidget& window, QObject* parent = nullptr);
    ~CFileDropFilter() override;

    // Drops are taken only once start-up allows them.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    // While blocked (a job runs) file drags are refused, not passed on.
    void SetBlocked(bool blocked) { m_blocked = blocked; }

    // The local paths a drag carries, in its order; empty when it carries none.
    static QStringList LocalPaths(const QMimeData* data);

signals:
    void filesDropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    bool m_enabled = false;
    bool m_blocked = false;
};
