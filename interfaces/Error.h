// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A failure as a value, never thrown across a layer: what failed, in its layer's words, and
// the errno of the system call that failed (0 when none did). It becomes text where it is
// shown, with the system's reason.
struct Error {
    std::string text;
    int errNo = 0;

    bool Failed() const { return !text.empty() || errNo != 0; }
};

// A failure of the system call that has just failed: errno is read now.
Error SystemError(std::string text);

// "text: the system's reason", the text alone without an errno, or the reason alone
// without a text; empty when nothing failed.
std::string ErrorText(const Error& error);
