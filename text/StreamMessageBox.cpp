// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/StreamMessageBox.h"

#include <iostream>
#include <string>

#include "interfaces/Escaped.h"
#include "text/ShownText.h"

// Prints each message as one line and answers at once from the style bits.
CStreamMessageBox::CStreamMessageBox() : m_err(&std::cerr) {}

int CStreamMessageBox::Show(std::string_view text, std::string_view, unsigned style) {
    // One line in the program's own form, whatever the box's caption.
    std::string line = ShownText(text);
    // Done after ShownText, which compares the text with the table's entries as given.
    for (char& c : line) {
        if (c == '\n')
            c = ' ';
    }
    *m_err << "quenderly: " << Escaped(line) << std::endl;
    // The low four bits select the button set; MB_DEFBUTTON2 lies outside them and matters only
    // for Yes/No.
    switch (style & 0x0F) {
    case MB_YESNO:
        return (style & MB_DEFBUTTON2) ? IDNO : IDYES;
    case MB_YESNOCANCEL:
        return IDNO;
    default:
        return IDOK;
    }
}
