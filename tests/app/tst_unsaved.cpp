// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <cstring>

#include <QAction>
#include <QLineEdit>
#include <QtTest>

#include "app/Commands.h"
#include "pages/PaperPage.h"
#include "tests/app/AppFixture.h"

namespace {

// Drives the main window with simulated keys and menu actions and checks how it treats settings
// that differ from the stored ones: the '*' in the title, the question on exit, and the restore
// command. Each case builds its own AppFixture, with a store and message box that the test
// controls, so an answer or a write failure must be set before the action that meets it is
// triggered. Changes are mostly made by typing a top margin on tab 1, and the outcome is read back
// from the title, the edit box and the store.
QLineEdit* TopMargin(AppFixture& f) {
    return f.View().Page(1)->findChild<QLineEdit*>(QString::number(CPaperPage::IDC_TOP_MARGIN));
}

// Types a new top margin as a user would; the title follows once the keys are done.
void TypeTopMargin(AppFixture& f, const QString& text) {
    f.ShowTab(1);
    QLineEdit* box = TopMargin(f);
    // On failure QVERIFY returns from this helper only: the test is marked as failed, but its
    // caller runs on.
    QVERIFY(box);
    box->setFocus();
    // The keys must replace the old text; without the selection 31 would be added to the 20mm
    // already there.
    box->selectAll();
    QTest::keyClicks(box, text);
    QCoreApplication::processEvents();
}

// Gives "(none)" when the key is absent, so a test can tell "never saved" from a stored value. The
// value must hold a string, or std::get throws.
std::string StoredTopMargin(AppFixture& f) {
    const auto value = f.store.Get("Misc settings", "Top Margin");
    return value ? std::get<std::string>(*value) : std::string("(none)");
}

} // namespace

class TestUnsaved : public QObject {
    Q_OBJECT

private slots:
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    // The '*' shows while the record differs from the stored one, whatever made it differ.
    void titleFollowsTheRecord() {
        AppFixture f;
        f.Start();
        f.Frame().show();
        QCOMPARE(f.Frame().windowTitle(), QString("Quenderly"));
        TypeTopMargin(f, "31");
        QCOMPARE(f.Frame().windowTitle(), QString("Quenderly*"));
        f.Frame().Action(ID_SAVE_SETTINGS_CMD)->trigger();
        QCOMPARE(f.Frame().windowTitle(), QString("Quenderly"));
        // The typed 31 has no unit, but the record is stored as 31mm; typing 31 again below
        // therefore counts as unchanged.
        QCOMPARE(StoredTopMargin(f), std::string("31mm"));
        TypeTopMargin(f, "12");
        QCOMPARE(f.Frame().windowTitle(), QString("Quenderly*"));
        TypeTopMargin(f, "31"); // back to what is stored
        QCOMPARE(f.Frame().windowTitle(), QString("Quenderly"));
        f.Frame().Action(ID_WARNINGS)->trigger();
        QCOMPARE(f.Frame().windowTitle(), QString("Quenderly*"));
        // Toggling twice brings the record back to the stored one, so the star goes without a
        // save.
        f.Frame().Action(ID_WARNINGS)->trigger();
        QCOMPARE(f.Frame().windowTitle(), QString("Quenderly"));
    }

    // Leaving with changed settings asks Save / Discard / Cancel; unchanged, it asks nothing.
    void exitAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<std::string>("stored");
        // Only Save writes, and only Cancel keeps the window open. The store starts without a top
        // margin, so the other two rows expect "(none)".
        QTest::newRow("Save") << int(IDYES) << true << std::string("31mm");
        QTest::newRow("Discard") << int(IDNO) << true << std::string("(none)");
        QTest::newRow("Cancel") << int(IDCANCEL) << false << std::string("(none)");
    }
    void exitAsks() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(std::string, stored);
        AppFixture f;
        f.Start();
        f.Frame().show();
        TypeTopMargin(f, "31");
        f.messages.answer = answer;
        f.Frame().Action(ID_APP_EXIT)->trigger();
        // The count also guards the index below: a failed comparison returns before messages[0] is
        // read.
        QCOMPARE(f.messages.messages.size(), std::size_t(1));
        QCOMPARE(f.messages.messages[0].style, unsigned(MB_YESNOCANCEL | MB_ICONWARNING));
        QCOMPARE(f.Frame().isVisible(), !closes);
        QCOMPARE(StoredTopMargin(f), stored);

        AppFixture g;
        g.Start();
        g.Frame().show();
        QVERIFY(g.Frame().close());
        QCOMPARE(g.messages.messages.size(), std::size_t(0));
    }

    // Saving on the way out that fails is told, and the window stays with the settings.
    void exitWithAFailedSaveStays() {
        AppFixture f;
        f.Start();
        f.Frame().show();
        TypeTopMargin(f, "31");
        // Switched on only now, so that the save made on the way out is what fails.
        f.store.failWrites = true;
        f.store.failBatches = true;
        f.messages.answer = IDYES;
        f.Frame().Action(ID_APP_EXIT)->trigger();
        // The first message is the exit question, the second the report of the failed save.
        QCOMPARE(f.messages.messages.size(), std::size_t(2));
        QCOMPARE(f.messages.messages[1].text,
                 std::string("The settings were not saved: the memory store: ") +
                     std::strerror(ENOSPC));
        QVERIFY(f.Frame().isVisible());
        QCOMPARE(f.Frame().windowTitle(), QString("Quenderly*"));

        // The answer is still IDYES, so with the store working again the same exit saves and
        // closes.
        f.store.failWrites = f.store.failBatches = false;
        f.messages.messages.clear();
        f.Frame().Action(ID_APP_EXIT)->trigger();
        QVERIFY(!f.Frame().isVisible());
        QCOMPARE(StoredTopMargin(f), std::string("31mm"));
    }

    // "Restore original settings" asks first, with No as the default answer; No changes
    // nothing.
    void restoreAsksFirst() {
        AppFixture f;
        f.Start();
        f.Frame().show();
        TypeTopMargin(f, "31");
        f.Frame().Action(ID_SAVE_SETTINGS_CMD)->trigger();
        f.messages.answer = IDNO;
        f.Frame().Action(ID_RESTORE_SETTINGS)->trigger();
        QCOMPARE(f.messages.messages.size(), std::size_t(1));
        // MB_DEFBUTTON2 makes the second button the default, which is No in a Yes/No box.
        QCOMPARE(f.messages.messages[0].style, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        QCOMPARE(TopMargin(f)->text(), QString("31"));
        QCOMPARE(StoredTopMargin(f), std::string("31mm"));

        f.messages.answer = IDYES;
        f.Frame().Action(ID_RESTORE_SETTINGS)->trigger();
        QCOMPARE(TopMargin(f)->text(), QString("20mm"));
        QCOMPARE(StoredTopMargin(f), std::string("(none)"));
        // Nothing is stored any more, yet there is no star: a record at its defaults counts as
        // unchanged.
        QCOMPARE(f.Frame().windowTitle(), QString("Quenderly"));
    }

    // A restore whose delete does not reach the store says so and changes nothing.
    void restoreThatFailsIsTold() {
        AppFixture f;
        f.Start();
        f.Frame().show();
        TypeTopMargin(f, "31");
        f.Frame().Action(ID_SAVE_SETTINGS_CMD)->trigger();
        f.store.failWrites = true;
        f.store.failBatches = true;
        f.messages.answer = IDYES;
        f.Frame().Action(ID_RESTORE_SETTINGS)->trigger();
        QCOMPARE(f.messages.messages.size(), std::size_t(2));
        QCOMPARE(f.messages.messages[1].text,
                 std::string("The saved settings were not deleted: the memory store: ") +
                     std::strerror(ENOSPC));
        // Both the page and the store keep the old margin, so a failed delete must not reset the
        // record.
        QCOMPARE(TopMargin(f)->text(), QString("31"));
        QCOMPARE(StoredTopMargin(f), std::string("31mm"));
    }
};

QTEST_MAIN(TestUnsaved)
#include "tst_unsaved.moc"
