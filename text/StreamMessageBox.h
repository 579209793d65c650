// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>

#include "interfaces/MessageBox.h"

// Messages of a run without a window: nobody could answer, so each goes to the error
// stream as one line in the program's own form, and a question takes its default answer
// (Yes; a save question leaves things as stored).
class CStreamMessageBox : public IMessageBox {
public:
    CStreamMessageBox();
    // Where the lines go (std::cerr unless a test says otherwise).
    void SetErrorStream(std::ostream& stream) { m_err = &stream; }

    int Show(std::string_view text, std::string_view caption, unsigned style) override;

private:
    std::ostream* m_err;
};
