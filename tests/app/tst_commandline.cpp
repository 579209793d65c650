// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "cli/CommandLine.h"

namespace {

using Action = CCommandLine::Action;

// Fixing the working folder at /home/u keeps the expected paths the same wherever the test is run.
// The words hold arguments only, with no program name in front.
CCommandLine ParseWords(const QStringList& words, std::string_view cwd = "/home/u") {
    std::vector<std::string> args;
    for (const QString& w : words)
        args.push_back(w.toStdString());
    return CCommandLine::Parse(args, cwd);
}

// Converting the names to a QStringList lets QCOMPARE check the whole list at once, so order,
// duplicates and missing names all count.
QStringList Files(const CCommandLine& line) {
    QStringList out;
    for (const std::string& f : line.m_fileNames)
        out << QString::fromStdString(f);
    return out;
}

} // namespace

// The tables carry an Action through addColumn and QFETCH, which need it known to Qt's meta-type
// system. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(CCommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs each slot with the one of the same name plus _data: the _data slot fills the
    // table first, then the test slot runs once per row. Renaming one of a pair without the other
    // breaks the link.
    void parse_data();
    void parse();
    void valueOptions_data();
    void valueOptions();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion();
    void absolutePaths_data();
    void absolutePaths();
};

// The command lines of the original table, with '-' switches, plus the Linux rules.
void TestCommandLine::parse_data() {
    // Column names and types must match the QFETCH lines in parse(), and each row streams its
    // values in this column order.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("files");

    const QStringList none;
    QTest::newRow("no arguments") << none << Action::ShowWindow << none;
    QTest::newRow("two files") << QStringList{"a.txt", "b.c"} << Action::ShowWindow
                               << QStringList{"/home/u/a.txt", "/home/u/b.c"};
    QTest::newRow("-p before files") << QStringList{"-p", "a.txt", "b.c"} << Action::PrintAll
                                     << QStringList{"/home/u/a.txt", "/home/u/b.c"};
    // A switch counts wherever it stands among the files, and the files keep their own order.
    QTest::newRow("-p after files") << QStringList{"a.txt", "b.c", "-p"} << Action::PrintAll
                                    << QStringList{"/home/u/a.txt", "/home/u/b.c"};
    QTest::newRow("-print alone") << QStringList{"-print"} << Action::PrintAll << none;
    QTest::newRow("--print") << QStringList{"--print", "x"} << Action::PrintAll
                             << QStringList{"/home/u/x"};
    QTest::newRow("-P") << QStringList{"-P"} << Action::PrintAll << none;
    QTest::newRow("print twice") << QStringList{"-p", "-P", "a"} << Action::PrintAll
                                 << QStringList{"/home/u/a"};
    // Case matters beyond the single letter: -p and -P both print, but -PRINT is an unknown
    // single-dash word. It is dropped without an error, and a.txt after it is still taken as a
    // file.
    QTest::newRow("-PRINT ignored")
        << QStringList{"-PRINT", "a.txt"} << Action::ShowWindow << QStringList{"/home/u/a.txt"};
    QTest::newRow("-Print ignored") << QStringList{"-Print"} << Action::ShowWindow << none;
    QTest::newRow("-D ignored") << QStringList{"-D", "a"} << Action::ShowWindow
                                << QStringList{"/home/u/a"};
    // The hyphen stays as it is; joined to the working folder it would name a file, /home/u/-.
    QTest::newRow("lone hyphen is standard input")
        << QStringList{"-"} << Action::ShowWindow << QStringList{"-"};
    // Unknown words are treated differently by their dashes: one dash is ignored, two dashes are a
    // usage error.
    QTest::newRow("--p is not -p") << QStringList{"--p"} << Action::UsageError << none;
    QTest::newRow("/p is a path") << QStringList{"/p", "a.txt"} << Action::ShowWindow
                                  << QStringList{"/p", "/home/u/a.txt"};
    QTest::newRow("/PRINT is a path")
        << QStringList{"/PRINT"} << Action::ShowWindow << QStringList{"/PRINT"};
    // The action leaves no room for files, so a.txt is dropped from the list.
    QTest::newRow("-dde") << QStringList{"-dde", "a.txt"} << Action::Dde << none;
    QTest::newRow("-dde beats -p") << QStringList{"-p", "-dde"} << Action::Dde << none;
    QTest::newRow("/dde is a path")
        << QStringList{"/dde"} << Action::ShowWindow << QStringList{"/dde"};
    QTest::newRow("-debug ignored")
        << QStringList{"-debug", "a"} << Action::ShowWindow << QStringList{"/home/u/a"};
    // A value glued to -o is not split off. The whole word is ignored, so the window opens, and
    // parse() also checks that no output file was set.
    QTest::newRow("-oFILE ignored")
        << QStringList{"-oout.pdf", "a"} << Action::ShowWindow << QStringList{"/home/u/a"};
    // After -- even words that look like switches are file names, so --help gives no help text
    // here but becomes /home/u/--help.
    QTest::newRow("-- ends switches") << QStringList{"--", "-p", "--help"} << Action::ShowWindow
                                      << QStringList{"/home/u/-p", "/home/u/--help"};
    QTest::newRow("switch before --")
        << QStringList{"-p", "--", "-o"} << Action::PrintAll << QStringList{"/home/u/-o"};
    QTest::newRow("same file twice") << QStringList{"a.c", "a.c"} << Action::ShowWindow
                                     << QStringList{"/home/u/a.c", "/home/u/a.c"};
    QTest::newRow("empty argument dropped")
        << QStringList{"", "b"} << Action::ShowWindow << QStringList{"/home/u/b"};
}

void TestCommandLine::parse() {
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(QStringList, files);

    const CCommandLine line = ParseWords(args);
    QCOMPARE(line.m_action, action);
    QCOMPARE(Files(line), files);
    // No row of this table gives a valid -o or -d, so both values must stay empty. This also
    // catches -D being read as -d, which would swallow the file name a as a queue.
    QVERIFY(line.m_outputPdf.empty());
    QVERIFY(line.m_queue.empty());
}

// There is no action column because valueOptions() expects PrintAll for every row: naming an
// output file or a queue asks for printing without -p.
void TestCommandLine::valueOptions_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("-o FILE") << QStringList{"-o", "out.pdf", "a"} << "/home/u/out.pdf"
                             << "" << QStringList{"/home/u/a"};
    QTest::newRow("--output=FILE") << QStringList{"a", "--output=/tmp/x.pdf"} << "/tmp/x.pdf"
                                   << "" << QStringList{"/home/u/a"};
    QTest::newRow("--output FILE") << QStringList{"--output", "x.pdf"} << "/home/u/x.pdf"
                                   << "" << QStringList{};
    // The word after -o is its value whatever it looks like, so -p here becomes the file
    // /home/u/-p and not a switch.
    QTest::newRow("-o takes a dash word") << QStringList{"-o", "-p"} << "/home/u/-p"
                                          << "" << QStringList{};
    // A queue name is not a path, so unlike the output file it is not joined to the working
    // folder.
    QTest::newRow("-d NAME") << QStringList{"-d", "laser", "a"} << ""
                             << "laser" << QStringList{"/home/u/a"};
    QTest::newRow("--printer=NAME") << QStringList{"--printer=Office_2"} << ""
                                    << "Office_2" << QStringList{};
    // Two words, -d and de, name a queue; the single word -dde in the table of parse() is a
    // different switch.
    QTest::newRow("-d de is a queue") << QStringList{"-d", "de"} << ""
                                      << "de" << QStringList{};
}

void TestCommandLine::valueOptions() {
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(QString, queue);
    QFETCH(QStringList, files);

    const CCommandLine line = ParseWords(args);
    QCOMPARE(line.m_action, Action::PrintAll);
    QCOMPARE(QString::fromStdString(line.m_outputPdf), output);
    QCOMPARE(QString::fromStdString(line.m_queue), queue);
    QCOMPARE(Files(line), files);
}

void TestCommandLine::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("-o last") << QStringList{"a", "-o"} << "-o";
    QTest::newRow("-d last") << QStringList{"-d"} << "-d";
    QTest::newRow("--output last") << QStringList{"--output"} << "--output";
    QTest::newRow("--output= empty") << QStringList{"--output="} << "empty";
    QTest::newRow("--printer= empty") << QStringList{"--printer=", "a"} << "empty";
    // Each option is valid alone, but an output file and a queue together are refused.
    QTest::newRow("-o with -d") << QStringList{"-o", "x.pdf", "-d", "q"} << "-d";
}

void TestCommandLine::usageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, mentions);

    const CCommandLine line = ParseWords(args);
    QCOMPARE(line.m_action, Action::UsageError);
    QCOMPARE(line.TextExitStatus(), 2);
    const QString text = QString::fromStdString(line.m_text);
    QVERIFY2(text.contains(mentions), qPrintable(text));
    QVERIFY(text.endsWith('\n'));
    // File names given before the mistake are dropped too: the row "-o last" has a in front, yet
    // the list must be empty.
    QVERIFY(line.m_fileNames.empty());
}

void TestCommandLine::helpAndVersion() {
    // Help wins over what surrounds it: the file a is dropped, and the -o without a value, an
    // error elsewhere, is not reported.
    const CCommandLine help = ParseWords({"a", "--help", "-o"});
    QCOMPARE(help.m_action, Action::ShowText);
    QCOMPARE(help.TextExitStatus(), 0);
    QVERIFY(QString::fromStdString(help.m_text).startsWith("Usage: quenderly"));
    QVERIFY(help.m_fileNames.empty());

    const CCommandLine version = ParseWords({"--version", "-p"});
    QCOMPARE(version.m_action, Action::ShowText);
    // The text is compared whole, so a new version number has to be changed here as well.
    QCOMPARE(QString::fromStdString(version.m_text), QString("quenderly 1.1\n"));

    // "-help" is an unknown single-dash switch, like any other.
    QCOMPARE(ParseWords({"-help"}).m_action, Action::ShowWindow);
}

// These rows call MakeAbsolutePath directly, since the folder itself varies: with a trailing
// slash, root, or empty.
void TestCommandLine::absolutePaths_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cwd");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "notes.txt"
                           << "/home/u"
                           << "/home/u/notes.txt";
    QTest::newRow("cwd with slash") << "notes.txt"
                                    << "/home/u/"
                                    << "/home/u/notes.txt";
    QTest::newRow("root cwd") << "notes.txt"
                              << "/"
                              << "/notes.txt";
    QTest::newRow("dot prefix") << "./a/./b.c"
                                << "/w"
                                << "/w/a/b.c";
    QTest::newRow("double slash") << "a//b"
                                  << "/w"
                                  << "/w/a/b";
    // Folding this to /w/x could name another file: if link is a symbolic link, .. leads to the
    // parent of its target.
    QTest::newRow("dot-dot kept") << "../x"
                                  << "/w/link"
                                  << "/w/link/../x";
    QTest::newRow("folder") << "src/"
                            << "/w"
                            << "/w/src/";
    QTest::newRow("dot alone") << "."
                               << "/w"
                               << "/w";
    // Only relative names are tidied; an absolute one comes back untouched, even with a /./
    // inside.
    QTest::newRow("absolute unchanged") << "/a/./b"
                                        << "/w"
                                        << "/a/./b";
    QTest::newRow("spaces and bytes") << "my file\xc3\xa9.txt"
                                      << "/w"
                                      << "/w/my file\xc3\xa9.txt";
    // Only a path part that is exactly one dot is removed, so the dot that begins a name stays.
    QTest::newRow("hidden file") << ".profile"
                                 << "/w"
                                 << "/w/.profile";
    // With no folder to join, the name stays relative; putting a slash in front would point it at
    // the root.
    QTest::newRow("unknown working folder") << "a/b.c"
                                            << ""
                                            << "a/b.c";
}

void TestCommandLine::absolutePaths() {
    QFETCH(QString, name);
    QFETCH(QString, cwd);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(MakeAbsolutePath(name.toStdString(), cwd.toStdString())),
             expected);
}

// The tests need no event loop or window, so this main creates no application object.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
