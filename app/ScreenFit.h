// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// Keeps every dialog of the application within the available area of its screen: when one
// is shown or grows (the print dialog's Options), it is moved back inside, and made no
// larger than the area as far as its layout lets it shrink. Installed on the application.
class CScreenFit : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The area dialogs are kept in instead of their screens' available areas (tests).
    void SetArea(const QRect& area) { m_area = area; }

    // Moves and shrinks window (a shown top-level widget) into the area.
    void Fit(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect m_area;
    bool m_fitting = false;
};
