// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QTabWidget>
#include <QtTest>

#include "pages/PageControls.h"
#include "pages/PaperPage.h"
#include "tests/app/Mnemonics.h"

// The English access keys; tst_translation walks the same windows in German.
class TestMnemonics : public QObject {
    Q_OBJECT
private slots:
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void everyWindowHasItsOwnKeys() {
        AppFixture f;
        f.Start({f.MakeFile("a.txt")});
        int checked = 0;
        const QStringList problems = WalkMnemonics(f, checked);
        for (const QString& problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), "access keys missing or shared, listed above");
        QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
    }

    // The header's and the footer's box of one field share their key: Alt with it goes to
    // the header's box, then to the footer's, and presses neither; a key of one box alone
    // presses it.
    void twinKeysTakeTurns() {
        AppFixture f;
        f.Start();
        f.Frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&f.Frame()));
        QTabWidget& tabs = *f.View().TabWidget();
        auto* page = qobject_cast<CHeaderFooterPage*>(f.View().Page(3));
        QVERIFY(page);
        tabs.setCurrentIndex(3);
        auto* header =
            page->findChild<QCheckBox*>(ControlName(CHeaderFooterPage::IDC_HEADER_PAGE_NUMBER));
        auto* footer =
            page->findChild<QCheckBox*>(ControlName(CHeaderFooterPage::IDC_FOOTER_PAGE_NUMBER));
        QVERIFY(header && footer);
        const bool headerOn = header->isChecked();
        const bool footerOn = footer->isChecked();
        const QChar key = MnemonicOf(header->text());
        QCOMPARE(MnemonicOf(footer->text()), key);
        const auto press = [&] {
            QTest::keyClick(&f.Frame(), static_cast<Qt::Key>(key.toUpper().unicode()),
                            Qt::AltModifier);
        };
        press();
        QTRY_COMPARE(QApplication::focusWidget(), header);
        press();
        QTRY_COMPARE(QApplication::focusWidget(), footer);
        QCOMPARE(header->isChecked(), headerOn);
        QCOMPARE(footer->isChecked(), footerOn);

        // The Paper page's "Reverse printing order" is the only holder of its key.
        tabs.setCurrentIndex(1);
        auto* reverse =
            f.View().Page(1)->findChild<QCheckBox*>(ControlName(CPaperPage::IDC_REVERSE_ORDER));
        QVERIFY(reverse);
        const bool reverseOn = reverse->isChecked();
        QTest::keyClick(&f.Frame(),
                        static_cast<Qt::Key>(MnemonicOf(reverse->text()).toUpper().unicode()),
                        Qt::AltModifier);
        QTRY_COMPARE(reverse->isChecked(), !reverseOn);
    }

    // The check itself: a missing key and a shared one are both found, the clash with the
    // letters left to choose from; a tab page is checked against the keys around it.
    void clashesAndGapsAreFound() {
        MnemonicScope scope(QStringLiteral("test"));
        scope.Add(QStringLiteral("&Open"));
        scope.Add(QStringLiteral("&Other"));
        scope.Add(QStringLiteral("Save && quit"));
        scope.Add(QStringLiteral("Save && &quit\tCtrl+Q"));
        const QStringList problems = scope.Problems();
        QCOMPARE(problems.size(), 3);
        QCOMPARE(problems[0], QStringLiteral("test: \"&Open\" and \"&Other\" share o"));
        QVERIFY(problems[1].contains("no access key"));
        QCOMPARE(problems[2], QStringLiteral("test: letters still free: abcdefghijklmnprstuvwxyz"));

        QWidget page;
        auto* first = new QTabWidget(&page);
        auto* one = new QWidget;
        new QCheckBox(QStringLiteral("&Quiet"), one);
        auto* two = new QWidget;
        new QCheckBox(QStringLiteral("&Quick"), two);
        first->addTab(one, QStringLiteral("&One"));
        first->addTab(two, QStringLiteral("&Two"));
        MnemonicScope tabs(QStringLiteral("tabs"));
        tabs.Add(QStringLiteral("Save && &quit"));
        tabs.AddControls(page);
        // Each page on its own beside "&quit" and the tab titles: both clash with it, the
        // two pages not with each other.
        const QStringList found = tabs.Problems();
        QCOMPARE(found.size(), 4);
        QCOMPARE(found[0],
                 QStringLiteral("tabs > One page: \"Save && &quit\" and \"&Quiet\" share q"));
        QCOMPARE(found[2],
                 QStringLiteral("tabs > Two page: \"Save && &quit\" and \"&Quick\" share q"));
        const QString free = found[3].section(QStringLiteral(": "), -1);
        QCOMPARE(free, QStringLiteral("abcdefghijklmnprsuvwxyz"));
    }
};

QTEST_MAIN(TestMnemonics)
#include "tst_mnemonics.moc"
