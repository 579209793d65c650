// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DialogProgress.h"

#include <limits>

#include <QCoreApplication>
#include <QProgressDialog>

CDialogProgress::CDialogProgress(QWidget* owner) : m_owner(owner) {}

CDialogProgress::~CDialogProgress() = default;

void CDialogProgress::Start(const std::string& label, int maximum) {
    if (!m_dialog) {
        QWidget* window = m_owner ? m_owner->window() : nullptr;
        m_dialog = std::make_unique<QProgressDialog>(window);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        // Qt's own timer would show the dialog over a question the step is asking; it is
        // shown from Update instead.
        m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
        m_dialog->setWindowTitle(QCoreApplication::applicationName());
        m_wasShown = false;
    }
    m_dialog->setLabelText(QString::fromStdString(label));
    m_dialog->setRange(0, maximum);
    m_dialog->setValue(0);
    m_started.start();
}

bool CDialogProgress::Update(int value, const std::string& label) {
    if (!m_dialog)
        return true;
    if (!label.empty())
        m_dialog->setLabelText(QString::fromStdString(label));
    m_dialog->setValue(value);
    if (!m_dialog->isVisible() && m_paused == 0 &&
        (m_wasShown || m_started.elapsed() >= m_showDelayMs))
        ShowCentred();
    // Only a visible modal dialog may let events through: it keeps the window's input
    // away, and Cancel needs them.
    if (m_dialog->isVisible())
        QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

void CDialogProgress::Finish() {
    if (m_dialog)
        m_dialog->reset();
    m_dialog.reset();
}

void CDialogProgress::Pause() {
    ++m_paused;
    if (m_dialog && m_dialog->isVisible())
        m_dialog->hide();
}

void CDialogProgress::Resume() {
    if (m_paused > 0)
        --m_paused;
}

void CDialogProgress::ShowCentred() {
    m_dialog->adjustSize();
    if (const QWidget* window = m_dialog->parentWidget()) {
        QRect rect = m_dialog->frameGeometry();
        rect.moveCenter(window->frameGeometry().center());
        m_dialog->move(rect.topLeft());
    }
    m_dialog->show();
    m_wasShown = true;
}
