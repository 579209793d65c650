// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProgressDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/DialogProgress.h"

// Cancel in the dialog reaches the job at its next update, also while it only waits.
TEST(DialogProgress, CancelIsSeenWhileCountingAndWhileWaiting) {
    for (const int maximum : {10, 0}) {
        QWidget window;
        CDialogProgress progress(&window);
        progress.Start("working", maximum);
        EXPECT_TRUE(progress.Update(maximum ? 1 : 0, {}));
        auto* dialog = window.findChild<QProgressDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), "working");
        EXPECT_TRUE(progress.Update(maximum ? 2 : 0, "still working"));
        EXPECT_EQ(dialog->labelText(), "still working");
        dialog->cancel();
        EXPECT_FALSE(progress.Update(maximum ? 3 : 0, {})) << maximum;
        progress.Finish();
        EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    }
}
