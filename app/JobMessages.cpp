// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/JobMessages.h"

#include "platform/DialogProgress.h"

// Forwards the question to the inner box, holding the progress dialog paused until the answer is
// in.
int CJobMessages::Show(std::string_view text, std::string_view caption, unsigned style) {
    m_progress.Pause();
    const int answer = m_inner->Show(text, caption, style);
    m_progress.Resume();
    return answer;
}
