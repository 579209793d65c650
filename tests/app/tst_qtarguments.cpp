// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "cli/QtArguments.h"

using Words = std::vector<std::string>;
Q_DECLARE_METATYPE(Words)

namespace {

// Empty parts are dropped, so an empty column becomes a list with no words, which is what rows
// expecting nothing for Qt compare against. There is no quoting: one argument in a row cannot hold
// a space.
Words Split(const QString& line) {
    Words words;
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts))
        words.push_back(word.toStdString());
    return words;
}

} // namespace

class TestQtArguments : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a whole command line, then the words expected for Qt and those expected for
    // the program, both in their original order.
    void split_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("program");
        QTest::newRow("style sheet") << "-stylesheet dark.qss a.c"
                                     << "-stylesheet dark.qss"
                                     << "a.c";
        QTest::newRow("value after =") << "-style=Fusion a.c"
                                       << "-style=Fusion"
                                       << "a.c";
        // Files may stand between Qt's switches: b.c follows the value of -platform and c.c the
        // value of -geometry, so exactly one word is taken as each value.
        QTest::newRow("platform, display, geometry")
            << "-platform offscreen b.c -display :1 -geometry 800x600+0+0 c.c"
            << "-platform offscreen -display :1 -geometry 800x600+0+0"
            << "b.c c.c";
        QTest::newRow("reverse is Qt's, --reverse the program's") << "-reverse a.c --reverse"
                                                                  << "-reverse"
                                                                  << "a.c --reverse";
        QTest::newRow("program's switches stay") << "-p -d queue -o out.pdf --title T a.c"
                                                 << ""
                                                 << "-p -d queue -o out.pdf --title T a.c";
        // The "--" itself stays with the program, and the -stylesheet behind it is left there
        // together with its value.
        QTest::newRow("after -- nothing is Qt's") << "-style Fusion -- -stylesheet x.qss"
                                                  << "-style Fusion"
                                                  << "-- -stylesheet x.qss";
        // With no word left to take as its value, the switch still goes to Qt alone, and the file
        // before it is untouched.
        QTest::newRow("value missing at the end") << "a.c -stylesheet"
                                                  << "-stylesheet"
                                                  << "a.c";
        // A switch has to match as a whole word: -styles merely begins with -style, and -reversed
        // with -reverse.
        QTest::newRow("lookalike names are files or switches") << "-styles a.c -reversed"
                                                               << ""
                                                               << "-styles a.c -reversed";
    }
    void split() {
        QFETCH(QString, line);
        QFETCH(QString, qt);
        QFETCH(QString, program);
        const SplitArguments split = SplitQtArguments(Split(line));
        QCOMPARE(split.qt, Split(qt));
        QCOMPARE(split.program, Split(program));
    }

    // The program name comes first, so two words give a count of 3, and index 3 must hold the null
    // pointer that ends an argv array. QByteArray makes the comparisons look at the text, not at
    // the pointers.
    void argvForQt() {
        CQtArgv argv("quenderly", {"-style", "Fusion"});
        QCOMPARE(argv.Argc(), 3);
        QCOMPARE(QByteArray(argv.Argv()[0]), QByteArray("quenderly"));
        QCOMPARE(QByteArray(argv.Argv()[2]), QByteArray("Fusion"));
        QVERIFY(argv.Argv()[3] == nullptr);
    }

    // The program itself: the style sheet given to Qt is not printed as a file.
    void programPrintsOnlyItsFiles() {
        const QByteArray bin = qgetenv("QUENDERLY_BIN");
        if (bin.isEmpty())
            QSKIP("QUENDERLY_BIN is not set");
        QTemporaryDir dir;
        QFile sheet(dir.filePath("dark.qss"));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write("QWidget { color: white; }\n");
        sheet.close();
        QFile text(dir.filePath("a.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("hello\n");
        text.close();
        QProcess run;
        // The relative names below, out.pdf included, resolve in the temporary directory.
        run.setWorkingDirectory(dir.path());
        run.start(QString::fromLocal8Bit(bin),
                  {"-stylesheet", "dark.qss", "-reverse", "-p", "-o", "out.pdf", "a.txt"});
        QVERIFY(run.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(run.readAllStandardError());
        QCOMPARE(run.exitCode(), 0);
        QVERIFY2(!err.contains("dark.qss"), qPrintable(err));
        QVERIFY(QFileInfo(dir.filePath("out.pdf")).size() > 0);
        QProcess words;
        // The "-" makes pdftotext write the text to standard output, where it can be read back.
        words.start("pdftotext", {dir.filePath("out.pdf"), "-"});
        QVERIFY(words.waitForFinished());
        const QString printed = QString::fromUtf8(words.readAllStandardOutput());
        // Finding the file's own text first shows that the PDF has readable text, so the sheet's
        // absence below means something.
        QVERIFY2(printed.contains("hello"), qPrintable(printed));
        QVERIFY2(!printed.contains("color: white"), qPrintable(printed));
    }
};

QTEST_GUILESS_MAIN(TestQtArguments)
#include "tst_qtarguments.moc"
