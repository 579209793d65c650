// SPDX-License-Identifier: GPL-3.0-or-later
#include <sstream>

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/QtMessageBox.h"

namespace {

// The messages go to a string stream set on the box, so the three Show calls can be compared as
// one exact text at the end.
TEST(QtMessageBoxTest, OffscreenRunsWriteToTheErrorStreamAndTakeTheDefault) {
    // The suite runs on the offscreen platform: nobody could press a button.
    CQtMessageBox box;
    // This is an assertion, not an expectation, so the test ends here if the box would open a
    // dialog, before any Show call can wait for a button.
    ASSERT_TRUE(box.IsHeadless());
    std::ostringstream err;
    box.SetErrorStream(err);

    // The text has two line feeds, and the expected output has a space in place of each, so one
    // message takes one line.
    const char* warning = "The printer margins you have specified\nare outside the printer's "
                          "printable area.\nDo you want to continue printing?";
    EXPECT_EQ(box.Show(warning, "Warning", MB_YESNO | MB_ICONWARNING), IDYES);
    EXPECT_EQ(box.Show("Cannot open file /tmp/x.txt", "Quenderly", MB_OK), IDOK);
    EXPECT_EQ(box.Show("Plain", "Error", MB_OK | MB_ICONWARNING), IDOK);
    // The captions "Warning", "Quenderly" and "Error" are not part of the output, and the warning
    // icon adds nothing: "Plain" is written like any other message.
    EXPECT_EQ(err.str(), "quenderly: The printer margins you have specified are outside the "
                         "printer's printable area. Do you want to continue printing?\n"
                         "quenderly: Cannot open file /tmp/x.txt\nquenderly: Plain\n");
}

// Sets the flag explicitly, so the result does not rest on which platform plugin the suite runs
// on.
TEST(QtMessageBoxTest, HeadlessFlagWinsOverThePlatform) {
    CQtMessageBox box;
    box.SetHeadless(true);
    EXPECT_TRUE(box.IsHeadless());
    std::ostringstream err;
    box.SetErrorStream(err);
    EXPECT_EQ(box.Show("Sure?", "Question", MB_YESNO), IDYES);
    // A question whose default is No takes No.
    EXPECT_EQ(box.Show("Delete?", "Question", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // Only the questions are written, not the answers taken for them.
    EXPECT_EQ(err.str(), "quenderly: Sure?\nquenderly: Delete?\n");
}

// Checks the box that Build returns without showing it, so the dialog's contents can be tested
// where no dialog can open.
TEST(QtMessageBoxTest, DialogCarriesTextCaptionIconAndButtons) {
    struct Case {
        unsigned style;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    };
    // The last two rows differ only in MB_DEFBUTTON2, which moves the default from Yes to No and
    // leaves icon and buttons as they were.
    const Case cases[] = {
        {MB_OK, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok},
        {MB_OK | MB_ICONWARNING, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok},
        {MB_YESNO, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
        {MB_YESNO | MB_ICONWARNING, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes},
        {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const auto box = CQtMessageBox::Build("Text \u00e9\nline two", "Caption", c.style, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("Text \u00e9\nline two"));
        EXPECT_EQ(box->windowTitle(), "Caption");
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        ASSERT_NE(box->defaultButton(), nullptr);
        // QMessageBox gives its default as a push button pointer, so it is mapped back to the enum
        // to compare it with the table.
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
    }
}

} // namespace
