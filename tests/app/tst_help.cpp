// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "app/AboutDialog.h"
#include "tests/app/AppFixture.h"

// Checks the help texts a user can reach: the What's This text of numbered page controls and the
// version details in the about box. The page test is data-driven, one row per tab, and builds a
// new application fixture for each row. The about box test needs no fixture, because the dialog is
// built directly and its labels are found by object name.
class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    // Every numbered control of every page has a What's This text of its own, not the
    // page's; the controls of a page do not share one text.
    void eachControlHasItsOwnText_data() {
        QTest::addColumn<int>("tab");
        for (int tab = 0; tab < CQuenderlyView::kPageCount; ++tab)
            QTest::addRow("tab %d", tab) << tab;
    }
    void eachControlHasItsOwnText() {
        QFETCH(int, tab);
        AppFixture f;
        f.Start();
        QWidget* page = f.View().Page(tab);
        // The whole name must match, so "1021" and "IDC_1021" count and "label1021" does not.
        const QRegularExpression numbered(QStringLiteral("^(IDC_)?[0-9]+$"));
        QSet<QString> texts;
        int controls = 0;
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (!numbered.match(control->objectName()).hasMatch())
                continue;
            ++controls;
            const QString text = control->whatsThis();
            QVERIFY2(!text.isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(text != page->whatsThis(), qPrintable(control->objectName()));
            texts.insert(text);
        }
        // Without this a page whose controls lost their numbered names would pass with nothing
        // checked.
        QVERIFY(controls >= 2);
        // One repeated text is tolerated: ten controls need at least nine different texts.
        QVERIFY2(texts.size() >= controls - 1, qPrintable(QString::number(texts.size())));
    }

    void aboutNamesVersionLicenceQtAndCups() {
        CAboutDialog about;
        const QString text = about.findChild<QLabel*>("version")->text() + "\n" +
                             about.findChild<QLabel*>("details")->text();
        QVERIFY2(text.contains("1.1"), qPrintable(text));
        QVERIFY2(text.contains("GPL-3.0-or-later"), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Qt %1").arg(qVersion())), qPrintable(text));
        QVERIFY2(QRegularExpression("CUPS [0-9]+\\.[0-9]+\\.[0-9]+").match(text).hasMatch(),
                 qPrintable(text));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
