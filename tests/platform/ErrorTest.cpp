// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "interfaces/Error.h"

// An error value becomes text with the system's reason only where it has an errno.
TEST(ErrorText, JoinsTheTextAndTheSystemsReason) {
    // Taken from strerror at run time, since the wording differs between C libraries and locales.
    const std::string noSpace = std::strerror(ENOSPC);
    struct Case {
        Error error;
        bool failed;
        std::string text;
    } const cases[] = {
        {Error{}, false, ""},
        {Error{"Nothing was written to out.pdf."}, true, "Nothing was written to out.pdf."},
        {Error{"Cannot write the PDF file out.pdf", ENOSPC}, true,
         "Cannot write the PDF file out.pdf: " + noSpace},
        {Error{"", ENOSPC}, true, noSpace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.error.Failed(), c.failed);
        // With both parts a colon and a space join them; with one part empty the other stands
        // alone, without a separator.
        EXPECT_EQ(ErrorText(c.error), c.text);
    }
}

TEST(ErrorText, SystemErrorTakesErrnoAsItIsNow) {
    errno = EACCES;
    const Error error = SystemError("Cannot write into the folder of out.pdf");
    // Cleared before the text is made, so the reason can come only from the number stored in the
    // Error, not from a later look at errno.
    errno = 0;
    EXPECT_EQ(error.errNo, EACCES);
    EXPECT_EQ(ErrorText(error),
              std::string("Cannot write into the folder of out.pdf: ") + std::strerror(EACCES));
}
