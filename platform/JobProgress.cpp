#include "platform/JobProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

constexpr int kShowAfterMs = 700;

} // namespace

CDialogProgress::CDialogProgress(QWidget* parent) : m_parent(parent) {}

CDialogProgress::~CDialogProgress() = default;

void CDialogProgress::Start(const QString& label, int maximum) {
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(m_parent);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(kShowAfterMs);
        m_dialog->setWindowTitle(QCoreApplication::applicationName());
    }
    m_dialog->setLabelText(label);
    m_dialog->setRange(0, maximum);
    m_dialog->setValue(0);
    m_started.start();
}

bool CDialogProgress::Update(int value, const QString& label) {
    if (!m_dialog)
        return true;
    if (!label.isEmpty())
        m_dialog->setLabelText(label);
    if (value != m_dialog->value()) {
        // setValue shows the dialog when due and lets a modal dialog process events.
        m_dialog->setValue(value);
    } else {
        // The same value again (a busy wait): setValue would do nothing at all.
        if (!m_dialog->isVisible() && m_started.elapsed() >= kShowAfterMs)
            m_dialog->show();
        QCoreApplication::processEvents();
    }
    return !m_dialog->wasCanceled();
}

void CDialogProgress::Finish() {
    if (m_dialog)
        m_dialog->reset();
    m_dialog.reset();
}
