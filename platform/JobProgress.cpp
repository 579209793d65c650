#include "platform/JobProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

CDialogProgress::CDialogProgress(QWidget* parent) : m_parent(parent) {}

CDialogProgress::~CDialogProgress() = default;

void CDialogProgress::Start(const QString& label, int maximum) {
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(m_parent);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(700);
        m_dialog->setWindowTitle(QCoreApplication::applicationName());
    }
    m_dialog->setLabelText(label);
    m_dialog->setRange(0, maximum);
    m_dialog->setValue(0);
}

bool CDialogProgress::Update(int value, const QString& label) {
    if (!m_dialog)
        return true;
    if (!label.isEmpty())
        m_dialog->setLabelText(label);
    // setValue lets a window-modal dialog process events, so Cancel is seen.
    m_dialog->setValue(value);
    return !m_dialog->wasCanceled();
}

void CDialogProgress::Finish() {
    if (m_dialog)
        m_dialog->reset();
    m_dialog.reset();
}
