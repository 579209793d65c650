// SPDX-License-Identifier: GPL-3.0-or-later
#include "interfaces/Error.h"

#include <cerrno>
#include <cstring>
#include <utility>

// Saves errno in the Error at once and asks strerror for the reason only in ErrorText, so calls in
// between cannot change it.
Error SystemError(std::string text) {
    const int errNo = errno;
    return Error{std::move(text), errNo};
}

std::string ErrorText(const Error& error) {
    if (error.errNo == 0)
        return error.text;
    const std::string reason = std::strerror(error.errNo);
    return error.text.empty() ? reason : error.text + ": " + reason;
}
