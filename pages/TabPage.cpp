// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/TabPage.h"

#include <QKeyEvent>

// Gives tab pages their common start: CreatePage stores the rectangle and the document before it
// calls the virtual OnInitDialog, so an override can already use both.
CTabPage::CTabPage(unsigned templateId, QWidget* parent)
    : QWidget(parent), m_templateId(templateId & 0xFFFF) {}

bool CTabPage::CreatePage(const QRect& rect, QWidget* parent, CQuenderlyDoc* doc) {
    m_rect = rect;
    m_pDoc = doc;
    setParent(parent);
    setObjectName(QStringLiteral("page%1").arg(m_templateId));
    return OnInitDialog();
}

bool CTabPage::OnInitDialog() {
    hide();
    setGeometry(m_rect);
    return true;
}

void CTabPage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Accepting the event stops it here; left unaccepted, it would travel on to the parent
        // widget.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
