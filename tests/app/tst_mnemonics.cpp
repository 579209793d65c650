// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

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
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QVERIFY2(checked > 40, qPrintable(QString::number(checked)));
    }

    // The check itself: a missing key and a shared one are both found.
    void clashesAndGapsAreFound() {
        MnemonicScope scope(QStringLiteral("test"));
        scope.Add(QStringLiteral("&Open"));
        scope.Add(QStringLiteral("&Other"));
        scope.Add(QStringLiteral("Save && quit"));
        scope.Add(QStringLiteral("Save && &quit\tCtrl+Q"));
        QCOMPARE(scope.Problems().size(), 2);
        QVERIFY(scope.Problems()[0].contains("share o"));
        QVERIFY(scope.Problems()[1].contains("no access key"));
    }
};

QTEST_MAIN(TestMnemonics)
#include "tst_mnemonics.moc"
