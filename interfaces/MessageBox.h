// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Message box styles and answers.
enum : unsigned {
    MB_OK = 0x0,
    MB_YESNOCANCEL = 0x3, // Yes saves, No discards, Cancel goes back
    MB_YESNO = 0x4,
    MB_ICONWARNING = 0x30,
    MB_DEFBUTTON2 = 0x100, // No is the default answer of a Yes/No question
};

enum { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Modal messages. The GUI shows a dialog; headless runs write to stderr and answer a
// question with its default (Yes, or No with MB_DEFBUTTON2); tests record and answer as they are
// told.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual int Show(std::string_view text, std::string_view caption, unsigned style) = 0;
};
