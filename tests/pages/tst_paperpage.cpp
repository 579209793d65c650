// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "pages/PaperPage.h"
#include "pages/StepControls.h"
#include "tests/pages/PageHarness.h"

using Steps = QList<int>;

// Exercises the paper page: margin boxes that parse lengths and step by 0.1 mm, check boxes, and
// the orientation buttons. Margins and check boxes work on the record in `h.doc`, while the
// orientation buttons follow `h.printer`, which can change behind the page's back. Create fills
// the controls from both; a test then edits a widget, calls StepMargin, or changes the record or
// the printer directly and asks the page to read it again. Texts and stored numbers are compared
// separately, since the box rounds to six significant digits and the record may hold more.
class TestPaperPage : public QObject {
    Q_OBJECT

private:
    // Lets table rows name a margin by its box id. An id that is none of the first three is taken
    // as the right margin.
    static double Stored(const CQuenderlyDoc& doc, int id) {
        switch (id) {
        case CPaperPage::IDC_TOP_MARGIN:
            return doc.m_topMargin;
        case CPaperPage::IDC_BOTTOM_MARGIN:
            return doc.m_bottomMargin;
        case CPaperPage::IDC_LEFT_MARGIN:
            return doc.m_leftMargin;
        default:
            return doc.m_rightMargin;
        }
    }

private slots:
    void createdFromTheRecord() {
        PageHarness h;
        CPaperPage page;
        QVERIFY(h.Create(page));
        // Create leaves the page hidden; showing it is a separate step, which the orientation test
        // relies on.
        QVERIFY(page.isHidden());
        QCOMPARE(Find<QLineEdit>(page, CPaperPage::IDC_TOP_MARGIN)->text(), "20mm");
        QCOMPARE(Find<QLineEdit>(page, CPaperPage::IDC_BOTTOM_MARGIN)->text(), "15mm");
        QCOMPARE(Find<QLineEdit>(page, CPaperPage::IDC_LEFT_MARGIN)->text(), "15mm");
        QCOMPARE(Find<QLineEdit>(page, CPaperPage::IDC_RIGHT_MARGIN)->text(), "15mm");
        for (int spin : {CPaperPage::IDC_TOP_SPIN, CPaperPage::IDC_BOTTOM_SPIN,
                         CPaperPage::IDC_LEFT_SPIN, CPaperPage::IDC_RIGHT_SPIN})
            QVERIFY(Find<CStepButtons>(page, spin) != nullptr);
        // Loading applied the stored landscape orientation to the printer settings.
        QVERIFY(h.printer.landscape);
        QVERIFY(Find<QRadioButton>(page, CPaperPage::IDC_LANDSCAPE)->isChecked());
        QVERIFY(!Find<QRadioButton>(page, CPaperPage::IDC_PORTRAIT)->isChecked());
    }

    // A step is 0.1 mm and is refused when its result would be negative. A refused step leaves the
    // text exactly as typed, without adding "mm"; a successful one rewrites it.
    void marginStepping_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");

        const int top = CPaperPage::IDC_TOP_MARGIN;
        const int bottom = CPaperPage::IDC_BOTTOM_MARGIN;
        const int left = CPaperPage::IDC_LEFT_MARGIN;
        const int right = CPaperPage::IDC_RIGHT_MARGIN;
        // 0.05 - 0.1 is below zero, so neither the text nor the number changes.
        QTest::newRow("0.05 down is refused") << bottom << "0.05" << Steps{-1} << "0.05" << 0.05;
        // Landing exactly on zero is allowed; only results below it are refused.
        QTest::newRow("0.1 down gives 0mm") << bottom << "0.1" << Steps{-1} << "0mm" << 0.0;
        // One step up from -5 gives -4.9, which is still negative, so even the upward direction is
        // refused.
        QTest::newRow("-5 up is refused") << left << "-5" << Steps{+1} << "-5" << -5.0;
        QTest::newRow("-5 down is refused") << left << "-5" << Steps{-1} << "-5" << -5.0;
        QTest::newRow("15 up three times") << top << "15mm" << Steps{1, 1, 1} << "15.3mm" << 15.3;
        // 12.3456789 + 0.1 = 12.4456789, shown with six digits as 12.4457, and that rounded number
        // is also what gets stored.
        QTest::newRow("12.3456789 up")
            << right << "12.3456789" << Steps{+1} << "12.4457mm" << 12.4457;
        // The steps go 0.2, 0.1, 0; the third and fourth are refused.
        QTest::newRow("0.2 down stops at 0")
            << top << "0.2" << Steps{-1, -1, -1, -1} << "0mm" << 0.0;
        // "wide" gives no number, so the record keeps the default 20 and the step goes from there
        // to 20.1.
        QTest::newRow("text without a number steps from the margin kept")
            << top << "wide" << Steps{+1} << "20.1mm" << 20.1;
        // 1 inch is 25.4 mm, and the step is added in millimetres: 25.5.
        QTest::newRow("inches step in millimetres")
            << top << "1in" << Steps{+1} << "25.5mm" << 25.5;
        // 1e999 is beyond the range of a double and is read as infinity. The step leaves the text
        // alone, and the record holds infinity from the typing.
        QTest::newRow("infinity is not stepped")
            << top << "1e999" << Steps{+1} << "1e999" << std::numeric_limits<double>::infinity();
    }

    void marginStepping() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(Steps, steps);
        QFETCH(QString, shown);
        QFETCH(double, stored);

        PageHarness h;
        CPaperPage page;
        h.Create(page);
        auto* edit = Find<QLineEdit>(page, box);
        // The text is stored as soon as it is set. That is why the refused steps still expect the
        // typed number in the record, such as -5.
        edit->setText(typed);
        for (int delta : steps)
            page.StepMargin(box, delta);
        QCOMPARE(edit->text(), shown);
        // QCOMPARE allows doubles a small tolerance, QCOMPARE_EQ does not. The record must hold
        // the very double that 15.3 is read as, which adding 0.1 three times to 15 need not give.
        QCOMPARE_EQ(Stored(h.doc, box), stored);
    }

    // Millimetres, centimetres and inches are taken with their units as they are typed; a
    // text that is no length keeps the last length taken (the box had 15 mm) and says so,
    // and leaving the box shows what was taken.
    void typedMarginStoredAsParsed_data() {
        // `stored` and `refused` describe the state after the last key, `shown` the text after the
        // box is left.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("negative") << "-5" << -5.0 << "-5mm" << false;
        QTest::newRow("millimetres") << "12.5mm" << 12.5 << "12.5mm" << false;
        QTest::newRow("centimetres, a blank") << "1.5 cm" << 15.0 << "15mm" << false;
        QTest::newRow("inches") << "1in" << 25.4 << "25.4mm" << false;
        // Blanks around the text and capitals in the unit are accepted: 0.5 × 25.4 = 12.7.
        QTest::newRow("inches, capitals") << " 0.5 IN " << 12.7 << "12.7mm" << false;
        QTest::newRow("exponent") << "7e1" << 70.0 << "70mm" << false;
        // The keys arrive one by one, so "7e1" is taken as 70 before the x makes the text invalid;
        // the 70 stays and the text is refused.
        QTest::newRow("trailing words") << "  7e1xyz" << 70.0 << "70mm" << true;
        // The 2 is taken as millimetres when it is typed, and the unknown unit after it does not
        // undo that.
        QTest::newRow("unknown unit") << "2 ft" << 2.0 << "2mm" << true;
        QTest::newRow("not a number") << "abc" << 15.0 << "15mm" << true;
        QTest::newRow("empty") << "" << 15.0 << "15mm" << true;
        // Typing stores all the digits; the rounding to 12.3457 concerns the text shown on
        // leaving.
        QTest::newRow("many digits") << "12.3456789" << 12.3456789 << "12.3457mm" << false;
    }

    void typedMarginStoredAsParsed() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        PageHarness h;
        CPaperPage page;
        h.Create(page);
        auto* edit = Find<QLineEdit>(page, CPaperPage::IDC_LEFT_MARGIN);
        edit->selectAll();
        // The first key replaces the selected text, so nothing of the loaded "15mm" mixes with the
        // typed characters.
        QTest::keyClicks(edit, typed);
        // An empty string sends no keys and would leave the selected text in place, so this row
        // clears the box itself.
        if (typed.isEmpty())
            edit->clear();
        QCOMPARE_EQ(h.doc.m_leftMargin, stored);
        // The tool tip is how the page reports a refused text: it is set while the text is no
        // length and empty otherwise.
        QCOMPARE(!edit->toolTip().isEmpty(), refused);
        // Stands for leaving the box. The page answers by writing the length it kept, so the text
        // is valid again and the tool tip must go.
        emit edit->editingFinished();
        QCOMPARE(edit->text(), shown);
        QVERIFY(edit->toolTip().isEmpty());
    }

    // Buttons and keys share one count: one click and two Up keys lead from 20 to 20.3, then a
    // Down key and a click lead back to 20.1.
    void arrowButtonsAndKeysStep() {
        PageHarness h;
        CPaperPage page;
        h.Create(page);
        auto* edit = Find<QLineEdit>(page, CPaperPage::IDC_TOP_MARGIN);
        auto* spin = Find<CStepButtons>(page, CPaperPage::IDC_TOP_SPIN);
        spin->UpButton()->click();
        QCOMPARE(edit->text(), "20.1mm");
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(edit->text(), "20.3mm");
        QTest::keyClick(edit, Qt::Key_Down);
        spin->DownButton()->click();
        QCOMPARE(edit->text(), "20.1mm");
        // After Page Up and Page Down the margin has to be where it was.
        QTest::keyClick(edit, Qt::Key_PageUp);
        QTest::keyClick(edit, Qt::Key_PageDown);
        QCOMPARE(edit->text(), "20.1mm");
        QCOMPARE_EQ(h.doc.m_topMargin, 20.1);
        QCOMPARE(h.doc.m_bottomMargin, 15.0); // only the box's own margin moves
    }

    // The box shows the locale's separator and the record gets the number either way.
    void marginsInACommaLocale() {
        // Copied into a string because the pointer returned by setlocale may be invalid after the
        // next call.
        const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
        // A failed setlocale leaves the locale as it was, so skipping here needs no cleanup.
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
            QSKIP("de_DE.UTF-8 is not installed");
        PageHarness h;
        h.doc.m_topMargin = 12.5;
        CPaperPage page;
        h.Create(page);
        auto* edit = Find<QLineEdit>(page, CPaperPage::IDC_TOP_MARGIN);
        const QString shown = edit->text();
        page.StepMargin(CPaperPage::IDC_TOP_MARGIN, +1);
        const QString stepped = edit->text();
        const double storedAfterStep = h.doc.m_topMargin;
        // A comma typed as the separator must give 7.25, not stop at 7.
        edit->setText(QStringLiteral("7,25mm"));
        const double typed = h.doc.m_topMargin;
        // The locale belongs to the whole process, and a failing QCOMPARE returns from the test at
        // once. The results are therefore collected first and compared after the locale is back.
        std::setlocale(LC_NUMERIC, saved.c_str());

        QCOMPARE(shown, "12,5mm");
        QCOMPARE(stepped, "12,6mm");
        QCOMPARE_EQ(storedAfterStep, 12.6);
        QCOMPARE_EQ(typed, 7.25);
    }

    // Filling the boxes stores what they show, six significant digits.
    void refreshShowsAndRestoresTheRecord() {
        PageHarness h;
        CPaperPage page;
        h.Create(page);
        // These assignments go past the page, which notices them when RefreshFromSettings is
        // called.
        h.doc.m_topMargin = 12.3456789;
        h.doc.m_leftMargin = 0;
        h.doc.m_useDefaultOrientation = 1;
        h.doc.m_printOddPages = 0;
        // Any value other than 0 counts as checked, here 5.
        h.doc.m_printEvenPages = 5;
        h.doc.m_reverseOrder = 1;
        h.doc.m_swapMargins = 1;
        h.printer.landscape = true;
        page.RefreshFromSettings();
        QCOMPARE(Find<QLineEdit>(page, CPaperPage::IDC_TOP_MARGIN)->text(), "12.3457mm");
        // Unlike typing, a refresh leaves the rounded number in the record: 12.3456789 becomes
        // 12.3457.
        QCOMPARE_EQ(h.doc.m_topMargin, 12.3457);
        QCOMPARE(Find<QLineEdit>(page, CPaperPage::IDC_LEFT_MARGIN)->text(), "0mm");
        QVERIFY(Find<QCheckBox>(page, CPaperPage::IDC_DEFAULT_ORIENTATION)->isChecked());
        QVERIFY(!Find<QCheckBox>(page, CPaperPage::IDC_ODD_PAGES)->isChecked());
        QVERIFY(Find<QCheckBox>(page, CPaperPage::IDC_EVEN_PAGES)->isChecked());
        QVERIFY(Find<QCheckBox>(page, CPaperPage::IDC_REVERSE_ORDER)->isChecked());
        QVERIFY(Find<QCheckBox>(page, CPaperPage::IDC_SWAP_MARGINS)->isChecked());
        QVERIFY(Find<QRadioButton>(page, CPaperPage::IDC_LANDSCAPE)->isChecked());
        QVERIFY(!Find<QRadioButton>(page, CPaperPage::IDC_PORTRAIT)->isChecked());
    }

    void checkBoxesStoreTheirClick_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("field"); // index into the fields below
        // The cast is needed because a table column accepts values of its declared type, and an
        // enumerator is not an int to it.
        QTest::newRow("start-up orientation") << int(CPaperPage::IDC_DEFAULT_ORIENTATION) << 0;
        QTest::newRow("odd pages") << int(CPaperPage::IDC_ODD_PAGES) << 1;
        QTest::newRow("even pages") << int(CPaperPage::IDC_EVEN_PAGES) << 2;
        QTest::newRow("reverse order") << int(CPaperPage::IDC_REVERSE_ORDER) << 3;
        QTest::newRow("swap margins") << int(CPaperPage::IDC_SWAP_MARGINS) << 4;
    }

    void checkBoxesStoreTheirClick() {
        QFETCH(int, box);
        QFETCH(int, field);
        PageHarness h;
        CPaperPage page;
        h.Create(page);
        // The order must match the `field` numbers of the table, because the index is the sole
        // link between a box and its record field.
        int* const fields[] = {&h.doc.m_useDefaultOrientation, &h.doc.m_printOddPages,
                               &h.doc.m_printEvenPages, &h.doc.m_reverseOrder,
                               &h.doc.m_swapMargins};
        auto* check = Find<QCheckBox>(page, box);
        // The boxes do not all start in the same state, so the expected values are worked out from
        // the state found.
        const bool before = check->isChecked();
        QCOMPARE(*fields[field], before ? 1 : 0);
        check->click();
        QCOMPARE(*fields[field], before ? 0 : 1);
        check->click();
        QCOMPARE(*fields[field], before ? 1 : 0);
        // A change made by the program is not a click and stores nothing.
        check->setChecked(!before);
        // setChecked emits toggled but not clicked, so a page that stored on toggled would fail
        // here.
        QCOMPARE(*fields[field], before ? 1 : 0);
    }

    // Neither box switches the other back on, so the record can end up with no pages selected for
    // printing.
    void bothOddAndEvenCanBeCleared() {
        PageHarness h;
        CPaperPage page;
        h.Create(page);
        Find<QCheckBox>(page, CPaperPage::IDC_ODD_PAGES)->click();
        Find<QCheckBox>(page, CPaperPage::IDC_EVEN_PAGES)->click();
        QCOMPARE(h.doc.m_printOddPages, 0);
        QCOMPARE(h.doc.m_printEvenPages, 0);
    }

    void orientationFollowsThePrinter() {
        PageHarness h;
        CPaperPage page;
        h.Create(page);
        auto* portrait = Find<QRadioButton>(page, CPaperPage::IDC_PORTRAIT);
        auto* landscape = Find<QRadioButton>(page, CPaperPage::IDC_LANDSCAPE);
        landscape->click();
        QVERIFY(h.printer.landscape);

        // Print Setup changed it while the page was hidden: showing the page reads it again.
        h.printer.landscape = false;
        // The printer has changed, but a hidden page still shows the old choice; nothing has told
        // it to look again.
        QVERIFY(landscape->isChecked());
        // The host is shown first, because a child widget gets its show event once its parents are
        // visible.
        h.host.show();
        page.show();
        QVERIFY(portrait->isChecked());
        QVERIFY(!landscape->isChecked());
        // Calling show on a page already visible would do nothing, so it is hidden before the
        // second check.
        page.hide();
        h.printer.landscape = true;
        page.show();
        QVERIFY(landscape->isChecked());

        // ...and at once when the view reports it for the current page.
        h.printer.landscape = false;
        // The page stays visible here, so no show event helps; this call alone has to bring the
        // buttons up to date.
        page.OnPrinterChanged();
        QVERIFY(portrait->isChecked());
        portrait->click();
        QVERIFY(!h.printer.landscape);
    }

    void withoutPrinterSettingsPortraitIsShown() {
        PageHarness h;
        // Set before Create, so the page finds no printer settings from the start.
        h.printer.available = false;
        CPaperPage page;
        h.Create(page);
        auto* landscape = Find<QRadioButton>(page, CPaperPage::IDC_LANDSCAPE);
        // The orientation has nowhere to be stored, so the click does not last and the buttons
        // return to portrait.
        landscape->click();
        QVERIFY(Find<QRadioButton>(page, CPaperPage::IDC_PORTRAIT)->isChecked());
        QVERIFY(!landscape->isChecked());
    }

    void restoreOriginalSettingsShowsTheDefaults() {
        PageHarness h;
        CPaperPage page;
        h.Create(page);
        Find<QLineEdit>(page, CPaperPage::IDC_TOP_MARGIN)->setText("3");
        Find<QLineEdit>(page, CPaperPage::IDC_RIGHT_MARGIN)->setText("-1");
        Find<QCheckBox>(page, CPaperPage::IDC_ODD_PAGES)->click();
        Find<QCheckBox>(page, CPaperPage::IDC_SWAP_MARGINS)->click();
        // The changed values are saved first, so the defaults expected below cannot come from
        // reading the saved settings again.
        h.doc.SaveSettings();
        h.Restore(page);
        QCOMPARE(Find<QLineEdit>(page, CPaperPage::IDC_TOP_MARGIN)->text(), "20mm");
        QCOMPARE(Find<QLineEdit>(page, CPaperPage::IDC_RIGHT_MARGIN)->text(), "15mm");
        QVERIFY(Find<QCheckBox>(page, CPaperPage::IDC_ODD_PAGES)->isChecked());
        QVERIFY(!Find<QCheckBox>(page, CPaperPage::IDC_SWAP_MARGINS)->isChecked());
        QCOMPARE_EQ(h.doc.m_topMargin, 20.0);
        QCOMPARE_EQ(h.doc.m_rightMargin, 15.0);
    }
};

// Widgets need a QApplication, which the main function generated here creates before the slots
// run.
QTEST_MAIN(TestPaperPage)
#include "tst_paperpage.moc"
