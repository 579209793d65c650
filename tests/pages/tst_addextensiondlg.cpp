// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>
#include <QTest>

#include "pages/AddExtensionDlg.h"
#include "tests/pages/PageHarness.h"

// The Add dialog's OK logic, without ever running the dialog.
class TestAddExtensionDlg : public QObject {
    Q_OBJECT

private slots:
    // The number column is read for accepted rows alone, so the 0 of a refused row is mere filler.
    void okNeedsAWholeNumber_data() {
        QTest::addColumn<QString>("tabText");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("tabs");
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("not digits") << "4x" << false << 0;
        QTest::newRow("too big for an int") << "99999999999" << false << 0;
        QTest::newRow("two signs") << "+-3" << false << 0;
        QTest::newRow("plus sign") << "+3" << true << 3;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("blanks around") << " 12 " << true << 12;
        QTest::newRow("leading zeros") << "007" << true << 7;
    }

    void okNeedsAWholeNumber() {
        QFETCH(QString, tabText);
        QFETCH(bool, accepted);
        QFETCH(int, tabs);
        FakeMessageBox messages;
        CAddExtensionDlg dialog(nullptr, &messages);
        auto* name = Find<QLineEdit>(dialog, CAddExtensionDlg::IDC_EXTENSION);
        auto* tab = Find<QLineEdit>(dialog, CAddExtensionDlg::IDC_TAB_SPACING);
        QCOMPARE(name->text(), "");
        QCOMPARE(tab->text(), "0");
        name->setText(" .Txt ");
        // setText does not consult a validator, so even text that typing could not produce, such
        // as "4x", reaches the check made on OK.
        tab->setText(tabText);
        dialog.show();
        dialog.accept();
        // A refused OK leaves the dialog open with its initial result and exactly one message; an
        // accepted OK hides it without any.
        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(messages.messages.size(), accepted ? std::size_t(0) : std::size_t(1));
        if (accepted) {
            // The name comes out as it was entered, with blanks, dot and capitals kept.
            QCOMPARE(dialog.m_extension, " .Txt ");
            QCOMPARE(dialog.m_tabSpacing, tabs);
        } else {
            QCOMPARE(messages.messages[0].text, "Please enter an integer.");
            QCOMPARE(dialog.m_extension, "");
        }
    }

    // Real key events pass through the box's input filter, which drops "-" and "a" and leaves
    // "12". The initial "0" is cleared first, so that the text compared holds nothing but what the
    // keys left.
    void tabSpacingBoxTakesDigitsOnly() {
        FakeMessageBox messages;
        CAddExtensionDlg dialog(nullptr, &messages);
        auto* tab = Find<QLineEdit>(dialog, CAddExtensionDlg::IDC_TAB_SPACING);
        tab->clear();
        QTest::keyClicks(tab, "-1a2");
        QCOMPARE(tab->text(), "12");
        QVERIFY(dialog.OnOK());
        QCOMPARE(dialog.m_tabSpacing, 12);
    }
};

QTEST_MAIN(TestAddExtensionDlg)
#include "tst_addextensiondlg.moc"
