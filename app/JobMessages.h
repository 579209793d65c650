// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "interfaces/MessageBox.h"

class CDialogProgress;

// The message box a job asks through: the progress dialog steps aside while a message is
// up, so the question is never hidden or blocked behind it.
class CJobMessages : public IMessageBox {
public:
    CJobMessages(IMessageBox& inner, CDialogProgress& progress)
        : m_inner(&inner), m_progress(progress) {}

    void SetInner(IMessageBox& inner) { m_inner = &inner; }
    IMessageBox& Inner() const { return *m_inner; }

    int Show(std::string_view text, std::string_view caption, unsigned style) override;

private:
    IMessageBox* m_inner;
    CDialogProgress& m_progress;
};
