// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "pages/ControlHelp.h"
#include "pages/LayoutPage.h"
#include "pages/StepControls.h"
#include "tests/pages/PageHarness.h"

// Drives the layout page through its own widgets and compares what a control shows with what the
// record in `h.doc` holds. A test builds a harness, changes record fields that the page should
// load, and calls Create, which fills the controls; from then on clicks, keys and steps must reach
// the record by themselves. Fields meant to be loaded therefore have to be set before Create.
// Slots with a `_data` partner run once per row of its table and fetch the row by column name. The
// harness is declared before the page, so the page is destroyed first, while the record it works
// on still exists.
class TestLayoutPage : public QObject {
    Q_OBJECT

private:
    static QLineEdit* Rows(const CLayoutPage& page) {
        return Find<QLineEdit>(page, CLayoutPage::IDC_ROWS);
    }
    static QLineEdit* Columns(const CLayoutPage& page) {
        return Find<QLineEdit>(page, CLayoutPage::IDC_COLUMNS);
    }
    // Takes the id as an argument because rows and columns each have their own pair of arrows.
    static CRangeStepper* Spin(const CLayoutPage& page, int id) {
        return Find<CRangeStepper>(page, id);
    }

private slots:
    // The boxes show the loaded numbers, but creating the page writes nothing back: the
    // record keeps what was loaded and its figures stay valid.
    void firstRefreshStoresNothing_data() {
        // The names and types given here must match the QFETCH lines of the test, which looks the
        // values up by name.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("defaults") << 1 << 2;
        // The arrows stop at 4, but loading must not pull larger numbers into that range: 7 and 9
        // are shown and kept.
        QTest::newRow("beyond the arrows") << 7 << 9;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("negative from a hand-edited file") << -3 << 70000;
    }

    // Any write during creation would show up here, either as a changed number or as a cleared
    // flag, since storing a number through the page leaves `m_metricsValid` at 0.
    void firstRefreshStoresNothing() {
        QFETCH(int, rows);
        QFETCH(int, columns);
        PageHarness h;
        h.doc.m_rows = rows;
        h.doc.m_columns = columns;
        // Set to 1 by hand so that a store made while the boxes are filled can be noticed.
        h.doc.m_metricsValid = 1;
        CLayoutPage page;
        QVERIFY(h.Create(page));
        QCOMPARE(h.doc.m_rows, rows);
        QCOMPARE(h.doc.m_columns, columns);
        QCOMPARE(h.doc.m_metricsValid, 1);
        QCOMPARE(Rows(page)->text(), QString::number(rows));
        QCOMPARE(Columns(page)->text(), QString::number(columns));
    }

    // `shown` differs from `typed` where the box refuses characters, and `stored` is the number
    // the record gets from the text that remains.
    void typedNumbersStoredAsTyped_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        const int rows = CLayoutPage::IDC_ROWS;
        const int columns = CLayoutPage::IDC_COLUMNS;
        QTest::newRow("rows 7") << rows << "7"
                                << "7" << 7;
        QTest::newRow("columns 3") << columns << "3"
                                   << "3" << 3;
        QTest::newRow("rows 0") << rows << "0"
                                << "0" << 0;
        // The text is left as typed, zeros included, while its value 12 goes to the record.
        QTest::newRow("leading zeros") << columns << "0012"
                                       << "0012" << 12;
        // The minus sign and the letter never enter the box, so a negative number cannot be typed:
        // "-5a" leaves "5".
        QTest::newRow("only digits get in") << rows << "-5a"
                                            << "5" << 5;
        // An empty box counts as 0; the number loaded earlier is not kept.
        QTest::newRow("columns emptied") << columns << ""
                                         << "" << 0;
        QTest::newRow("rows emptied") << rows << ""
                                      << "" << 0;
        // 99999999999 is above the largest int, so the record gets that largest int while the box
        // keeps all eleven digits.
        QTest::newRow("beyond int saturates") << rows << "99999999999"
                                              << "99999999999" << std::numeric_limits<int>::max();
    }

    void typedNumbersStoredAsTyped() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        PageHarness h;
        CLayoutPage page;
        h.Create(page);
        auto* edit = Find<QLineEdit>(page, box);
        edit->selectAll();
        // Backspace deletes the selected text. For the rows with nothing to type it is the sole
        // edit, because keyClicks sends no key for an empty string.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        // One test serves both boxes, so the field to compare is chosen by the id of the box.
        QCOMPARE(box == CLayoutPage::IDC_ROWS ? h.doc.m_rows : h.doc.m_columns, stored);
        // The opposite of the first refresh: after an edit by the user the figures are no longer
        // valid.
        QCOMPARE(h.doc.m_metricsValid, 0);
    }

    // The default of 1 row is the starting point. The record is read after every click, which
    // shows that a click stores at once and not when the box is left.
    void arrowsStayInOneToFour() {
        PageHarness h;
        CLayoutPage page;
        h.Create(page);
        CRangeStepper* spin = Spin(page, CLayoutPage::IDC_ROWS_SPIN);
        QList<int> seen;
        // Three clicks lead from 1 to 4; the last two must change nothing. The way down mirrors
        // this, with three clicks from 4 to 1 and two without effect.
        for (int i = 0; i < 5; ++i) {
            spin->UpButton()->click();
            seen << h.doc.m_rows;
        }
        QCOMPARE(seen, (QList<int>{2, 3, 4, 4, 4}));
        QCOMPARE(Rows(page)->text(), "4");
        seen.clear();
        for (int i = 0; i < 5; ++i) {
            spin->DownButton()->click();
            seen << h.doc.m_rows;
        }
        QCOMPARE(seen, (QList<int>{3, 2, 1, 1, 1}));
        QCOMPARE(Rows(page)->text(), "1");
    }

    // The arrows continue from the number typed, kept inside their range.
    void arrowsFollowTheBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3 up") << "3" << +1 << "4";
        // The typed number is brought into the range before the step: 7 becomes 4, and one down
        // gives 3. Limiting after the step would turn 6 into 4.
        QTest::newRow("7 down") << "7" << -1 << "3";
        // 0 is first raised to 1, so one up gives 2 and not 1.
        QTest::newRow("0 up") << "0" << +1 << "2";
        // 0 is raised to 1, and the step down from there is held at 1.
        QTest::newRow("0 down") << "0" << -1 << "1";
    }

    void arrowsFollowTheBox() {
        QFETCH(QString, typed);
        QFETCH(int, delta);
        QFETCH(QString, shown);
        PageHarness h;
        CLayoutPage page;
        h.Create(page);
        // setText emits no textEdited signal, yet the step that follows must start from this text
        // and not from the number loaded.
        Columns(page)->setText(typed);
        Spin(page, CLayoutPage::IDC_COLUMNS_SPIN)->Step(delta);
        QCOMPARE(Columns(page)->text(), shown);
        QCOMPARE(h.doc.m_columns, shown.toInt());
    }

    // The columns box starts at the default 2, so one Up gives 3 and two Downs give 1. The rows
    // box does not react to the same keys.
    void upDownKeysStepColumnsOnly() {
        PageHarness h;
        CLayoutPage page;
        h.Create(page);
        QTest::keyClick(Columns(page), Qt::Key_Up);
        QCOMPARE(Columns(page)->text(), "3");
        QCOMPARE(h.doc.m_columns, 3);
        QTest::keyClick(Columns(page), Qt::Key_Down);
        QTest::keyClick(Columns(page), Qt::Key_Down);
        QCOMPARE(h.doc.m_columns, 1);

        // Were the keys connected here, two Ups would take the rows from 1 to 3.
        QTest::keyClick(Rows(page), Qt::Key_Up);
        QTest::keyClick(Rows(page), Qt::Key_Up);
        QCOMPARE(Rows(page)->text(), "1");
        QCOMPARE(h.doc.m_rows, 1);
    }

    // The stored values 0, 1 and 2 have a button each; any other value, above or below, is shown
    // as the same-name choice.
    void pageBreakRadios_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("checked");
        QTest::newRow("physical") << 0 << int(CLayoutPage::IDC_BREAK_PHYSICAL);
        QTest::newRow("same name") << 1 << int(CLayoutPage::IDC_BREAK_SAME_NAME);
        QTest::newRow("virtual") << 2 << int(CLayoutPage::IDC_BREAK_VIRTUAL);
        QTest::newRow("unknown 7") << 7 << int(CLayoutPage::IDC_BREAK_SAME_NAME);
        QTest::newRow("negative") << -1 << int(CLayoutPage::IDC_BREAK_SAME_NAME);
    }

    void pageBreakRadios() {
        QFETCH(int, stored);
        QFETCH(int, checked);
        PageHarness h;
        h.doc.m_pageBreakOption = stored;
        CLayoutPage page;
        h.Create(page);
        const int ids[] = {CLayoutPage::IDC_BREAK_PHYSICAL, CLayoutPage::IDC_BREAK_SAME_NAME,
                           CLayoutPage::IDC_BREAK_VIRTUAL};
        // Looking at all three buttons proves that exactly one is checked, also for a value no
        // button stands for.
        for (int id : ids)
            QCOMPARE(Find<QRadioButton>(page, id)->isChecked(), id == checked);
        // Showing a substitute does not correct the record: a loaded 7 is still 7 until the user
        // clicks.
        QCOMPARE(h.doc.m_pageBreakOption, stored);

        // A click on the button already selected stores its value.
        Find<QRadioButton>(page, checked)->click();
        // For the loaded 7 and -1 this click is what replaces the odd value with BREAK_SAME_NAME,
        // although the button was checked already and its state does not change.
        const int expected = checked == CLayoutPage::IDC_BREAK_PHYSICAL  ? BREAK_PHYSICAL_PAGE
                             : checked == CLayoutPage::IDC_BREAK_VIRTUAL ? BREAK_VIRTUAL_PAGE
                                                                         : BREAK_SAME_NAME;
        QCOMPARE(h.doc.m_pageBreakOption, expected);
        Find<QRadioButton>(page, CLayoutPage::IDC_BREAK_VIRTUAL)->click();
        QCOMPARE(h.doc.m_pageBreakOption, int(BREAK_VIRTUAL_PAGE));
        Find<QRadioButton>(page, CLayoutPage::IDC_BREAK_PHYSICAL)->click();
        QCOMPARE(h.doc.m_pageBreakOption, int(BREAK_PHYSICAL_PAGE));
        QVERIFY(!Find<QRadioButton>(page, CLayoutPage::IDC_BREAK_VIRTUAL)->isChecked());
    }

    // Hiding the grey box must not alter its value: it is switched off, hidden, shown again, and
    // has to come back unchecked with 0 in the record.
    void grayBoxOnlyWithRowNumbers() {
        PageHarness h;
        CLayoutPage page;
        h.Create(page);
        auto* numbers = Find<QCheckBox>(page, CLayoutPage::IDC_ROW_NUMBERS);
        auto* gray = Find<QCheckBox>(page, CLayoutPage::IDC_ROW_NUMBERS_GRAY);
        QVERIFY(numbers->isChecked());
        // isHidden reports the flag of the box itself. isVisible would also depend on every parent
        // being on screen.
        QVERIFY(!gray->isHidden());
        gray->click();
        QCOMPARE(h.doc.m_rowNumbersGray, 0);

        numbers->click();
        QCOMPARE(h.doc.m_printRowNumbers, 0);
        QVERIFY(gray->isHidden());
        QCOMPARE(h.doc.m_rowNumbersGray, 0);
        numbers->click();
        QCOMPARE(h.doc.m_printRowNumbers, 1);
        QVERIFY(!gray->isHidden());
        QVERIFY(!gray->isChecked());
        gray->click();
        QCOMPARE(h.doc.m_rowNumbersGray, 1);
    }

    // The box must be hidden from the start, not just after a click on the row numbers box, and
    // the grey setting stays at its default of 1.
    void grayBoxHiddenWhenLoadedWithoutRowNumbers() {
        PageHarness h;
        h.doc.m_printRowNumbers = 0;
        CLayoutPage page;
        h.Create(page);
        QVERIFY(!Find<QCheckBox>(page, CLayoutPage::IDC_ROW_NUMBERS)->isChecked());
        QVERIFY(Find<QCheckBox>(page, CLayoutPage::IDC_ROW_NUMBERS_GRAY)->isHidden());
        QCOMPARE(h.doc.m_rowNumbersGray, 1);
    }

    // The list of what numbers count goes with the row numbers box, like the grey one, and
    // its help speaks of both choices.
    void numbersListStoresTheChoiceAndFollowsARestore() {
        PageHarness h;
        // Differs from the default, NUMBERS_ROWS, so the restore at the end has something to
        // change.
        h.doc.m_numbers = NUMBERS_LINES;
        CLayoutPage page;
        h.Create(page);
        auto* list = Find<QComboBox>(page, CLayoutPage::IDC_NUMBERS);
        // The position in the list is the stored value itself, so the order of the entries has to
        // follow the constants.
        QCOMPARE(list->currentIndex(), int(NUMBERS_LINES));
        QVERIFY(!list->isHidden());
        list->setCurrentIndex(NUMBERS_ROWS);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user; the
        // test sends it by hand to act as one.
        emit list->activated(NUMBERS_ROWS);
        QCOMPARE(h.doc.m_numbers, int(NUMBERS_ROWS));
        list->setCurrentIndex(NUMBERS_LINES);
        emit list->activated(NUMBERS_LINES);
        QCOMPARE(h.doc.m_numbers, int(NUMBERS_LINES));

        // Switching the numbers off hides the list but leaves its choice in the record.
        Find<QCheckBox>(page, CLayoutPage::IDC_ROW_NUMBERS)->click();
        QVERIFY(list->isHidden());
        QCOMPARE(h.doc.m_numbers, int(NUMBERS_LINES));
        // The help texts are read after this call, which is given the page and its dialog id.
        ApplyControlHelp(page, CLayoutPage::IDD);
        const QString help = list->whatsThis();
        QVERIFY(help.contains(QStringLiteral("printed rows")));
        QVERIFY(help.contains(QStringLiteral("file's lines")));
        QVERIFY(Find<QCheckBox>(page, CLayoutPage::IDC_ROW_NUMBERS)
                    ->whatsThis()
                    .contains(QStringLiteral("printed rows")));

        // The restore also switches row numbers back on, which is why the list is expected to
        // reappear.
        h.Restore(page);
        QCOMPARE(h.doc.m_numbers, int(NUMBERS_ROWS));
        QCOMPARE(list->currentIndex(), int(NUMBERS_ROWS));
        QVERIFY(!list->isHidden());
    }

    void formFeedBoxStoresTheChoiceAndFollowsARestore() {
        PageHarness h;
        // The default is FORMFEED_SHOW, so starting from the other value makes the restore
        // visible.
        h.doc.m_formFeed = FORMFEED_BREAK;
        CLayoutPage page;
        h.Create(page);
        auto* box = Find<QCheckBox>(page, CLayoutPage::IDC_FORM_FEED_BREAK);
        QVERIFY(box->isChecked());
        box->click();
        QCOMPARE(h.doc.m_formFeed, int(FORMFEED_SHOW));
        box->click();
        QCOMPARE(h.doc.m_formFeed, int(FORMFEED_BREAK));
        h.Restore(page);
        QCOMPARE(h.doc.m_formFeed, int(FORMFEED_SHOW));
        QVERIFY(!box->isChecked());
    }

    void contentsBoxStoresTheChoiceAndFollowsARestore() {
        PageHarness h;
        CLayoutPage page;
        h.Create(page);
        auto* box = Find<QCheckBox>(page, CLayoutPage::IDC_CONTENTS);
        QVERIFY(!box->isChecked());
        ApplyControlHelp(page, CLayoutPage::IDD);
        QVERIFY(box->whatsThis().contains(QStringLiteral("sheet it begins on")));
        box->click();
        QCOMPARE(h.doc.m_contents, 1);
        box->click();
        QCOMPARE(h.doc.m_contents, 0);
        // Leaves the box checked, so that the restore has a 1 to turn back into 0.
        box->click();
        h.Restore(page);
        QCOMPARE(h.doc.m_contents, 0);
        QVERIFY(!box->isChecked());
    }

    void restoreOriginalSettingsShowsTheDefaults() {
        PageHarness h;
        // The record starts away from the defaults, with a page break value that has no button of
        // its own.
        h.doc.m_pageBreakOption = 7;
        h.doc.m_printRowNumbers = 0;
        h.doc.m_rowNumbersGray = 0;
        CLayoutPage page;
        h.Create(page);
        Rows(page)->setText("3");
        // Emptying the box stores 0, so the restore has to replace both the blank text and the
        // number.
        Columns(page)->clear();
        // With the changed values saved first, a restore that merely read the saved settings again
        // would fail the checks below.
        h.doc.SaveSettings();
        h.Restore(page);
        QCOMPARE(Rows(page)->text(), "1");
        QCOMPARE(Columns(page)->text(), "2");
        QCOMPARE(h.doc.m_rows, 1);
        QCOMPARE(h.doc.m_columns, 2);
        QVERIFY(!Find<QRadioButton>(page, CLayoutPage::IDC_BREAK_PHYSICAL)->isChecked());
        QVERIFY(!Find<QRadioButton>(page, CLayoutPage::IDC_BREAK_VIRTUAL)->isChecked());
        QVERIFY(Find<QRadioButton>(page, CLayoutPage::IDC_BREAK_SAME_NAME)->isChecked());
        QVERIFY(Find<QCheckBox>(page, CLayoutPage::IDC_ROW_NUMBERS)->isChecked());
        QVERIFY(Find<QCheckBox>(page, CLayoutPage::IDC_ROW_NUMBERS_GRAY)->isChecked());
        QVERIFY(!Find<QCheckBox>(page, CLayoutPage::IDC_ROW_NUMBERS_GRAY)->isHidden());
    }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output has to be included after it for
// the program to link.
QTEST_MAIN(TestLayoutPage)
#include "tst_layoutpage.moc"
