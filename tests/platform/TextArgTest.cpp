// SPDX-License-Identifier: GPL-3.0-or-later
// The core's placeholders beside Qt's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QString>

#include "text/Text.h"

namespace {

// Puts the same texts and arguments through QString::arg and the core's Arg and asks for equal
// results, so Qt itself supplies the expected text. Where markers have gaps, as in "%3 lowest
// first %5", the lowest number takes the first argument.
TEST(TextArgTest, ReplacesAsQStringArgDoes) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    } cases[] = {
        {"Cannot open %1: %2", {"/a b", "No such file"}},
        {"%2 before %1", {"one", "two"}},
        {"%1 twice %1", {"x"}},
        {"%3 lowest first %5", {"three", "five"}},
        {"100% sure, %1", {"x%2"}},
        {"%10 and %1", {"one", "ten"}},
    };
    for (const Case& c : cases) {
        QString qt = QString::fromUtf8(c.text);
        if (c.args.size() == 1)
            qt = qt.arg(QString::fromStdString(c.args[0]));
        else
            qt = qt.arg(QString::fromStdString(c.args[0]), QString::fromStdString(c.args[1]));
        // Both arguments go in together, as in the Qt call above.
        const std::string ours =
            c.args.size() == 1 ? Arg(c.text, {c.args[0]}) : Arg(c.text, {c.args[0], c.args[1]});
        EXPECT_EQ(ours, qt.toStdString()) << c.text;
    }
}

} // namespace
