// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <string>

#include "run/JobProgress.h"

class QProgressDialog;
class QWidget;

// A QProgressDialog with Cancel, window-modal to the window of `owner`, transient for it
// and centred on it, so the window's menus and controls cannot change what the job works
// on. It appears only when the step takes a while, and only from Update: a question
// asked by the step before its first progress therefore comes first, and Pause hides the
// dialog while a question is up. A maximum of 0 shows a busy indicator that still lets
// Cancel through.
class CDialogProgress : public IJobProgress {
public:
    enum : int { kDefaultShowDelayMs = 700 };

    explicit CDialogProgress(QWidget* owner);
    ~CDialogProgress() override;

    void Start(const std::string& label, int maximum) override;
    bool Update(int value, const std::string& label) override;
    void Finish() override;

    // While paused the dialog is hidden and does not appear.
    void Pause();
    void Resume();

    void SetShowDelay(int ms) { m_showDelayMs = ms; }
    // The dialog of the running step, or nullptr.
    QProgressDialog* Dialog() const { return m_dialog.get(); }

private:
    void ShowCentred();

    QPointer<QWidget> m_owner;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_started;
    int m_showDelayMs = kDefaultShowDelayMs;
    int m_paused = 0;
    bool m_wasShown = false;
};
