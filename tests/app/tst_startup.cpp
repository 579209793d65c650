// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QtTest>

#include "app/AboutDialog.h"
#include "app/FileDropFilter.h"
#include "cli/HeadlessPrint.h"
#include "engine/PrintFile.h"
#include "pages/LayoutPage.h"
#include "pages/PaperPage.h"
#include "paper/PdfPrinterSettings.h"
#include "paper/SystemPaper.h"
#include "tests/app/AppFixture.h"

namespace {

// The command's print without a window, on the fixture's store and folder.
struct CommandPrint {
    // Members are initialised in the order they are declared, not in the order of the initialiser
    // list. The printer and the message box must exist before print is built on them, and status
    // comes last because its initialiser already runs print.
    CPdfPrinterSettings printer{DefaultPaper()};
    FakeMessageBox messages;
    CHeadlessPrint print;
    int status;

    // The whole print happens in this constructor: once it returns, status holds the exit code and
    // the PDF, if one was due, is on disk. Relative names in args are resolved against the
    // fixture's folder, so "a.txt" means the file that MakeFile("a.txt") put there.
    CommandPrint(AppFixture& f, const std::vector<std::string>& args)
        : print(f.store, printer, nullptr, &messages),
          status(print.Run(CCommandLine::Parse(args, f.files.path().toStdString()))) {}
};

} // namespace

// Two ways of starting are tested: AppFixture::Start for the program with its window, and
// CommandPrint for the print without one. Settings a test depends on go into the store before
// either of them, since they are read on the way up.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function. The application object takes the locale from
    // the environment on Unix, so without this call the expected sort orders would depend on the
    // machine.
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void commandLineFilesAreSorted();
    void sortOrder_data();
    void sortOrder();
    void sameFileTwiceGivesTwoRows();
    void onlyTheFileListIsShown();
    void pagesStartFromStoredSettings();
    void printLineIsRefusedWithoutWindow();
    void commandPrintSortsFilesAndKeepsPlacement();
    void commandPrintReportsUnopenableFile();
    void commandPrintWithNothingToPrint();
    void interactiveRestoresPlacementAndEnablesDrops();
    void aboutBox();
};

void TestStartup::commandLineFilesAreSorted() {
    AppFixture f;
    // This test creates none of the three files, so names are listed without a look at the disk.
    // An empty status means that the start gave no exit code and went on to the window.
    f.Start({"b.c", "a.c", "a.h"});
    QVERIFY(!f.status.has_value());
    QVERIFY(f.Frame().isVisible());
    // The header comes before the source of the same base name although "c" sorts before "h", so
    // extensions have a rank of their own.
    QCOMPARE(f.Names(), (QStringList{"a.h", "a.c", "b.c"}));
    // Relative names were made absolute against the working folder.
    QCOMPARE(f.Files().PathAt(0), f.files.filePath("a.h"));
}

void TestStartup::sortOrder_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");
    // By the alphabet doc would precede txt; txt wins because its extension is a listed one.
    QTest::newRow("listed before unlisted")
        << QStringList{"x.doc", "x.txt"} << QStringList{"x.txt", "x.doc"};
    QTest::newRow("unlisted by collation")
        << QStringList{"x.doc", "x.bak"} << QStringList{"x.bak", "x.doc"};
    // The base name decides before the extension does: both "a" files precede b.h, and only
    // between those two does the extension count.
    QTest::newRow("base name first")
        << QStringList{"b.h", "a.txt", "a.c"} << QStringList{"a.c", "a.txt", "b.h"};
    // C.UTF-8 collates by code point: capitals first.
    QTest::newRow("code point collation")
        << QStringList{"a.c", "Makefile"} << QStringList{"Makefile", "a.c"};
}

void TestStartup::sortOrder() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    AppFixture f;
    f.Start();
    // Files go in one at a time, so the order must hold after each insertion. The common folder
    // keeps the path from having a say in it.
    for (const QString& name : added)
        f.Files().AddFile(("/w/" + name).toStdString());
    QCOMPARE(f.Names(), listed);
}

void TestStartup::sameFileTwiceGivesTwoRows() {
    AppFixture f;
    f.Start({"a.c", "a.c"});
    QCOMPARE(f.Names(), (QStringList{"a.c", "a.c"}));
    // Equal names alone would not show this: each row has its own file object, so the second
    // mention is not folded into the first.
    QVERIFY(f.Files().GetFile(0) != f.Files().GetFile(1));
}

void TestStartup::onlyTheFileListIsShown() {
    AppFixture f;
    f.Start();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Frame()));
    QTabWidget* tabs = f.View().TabWidget();
    QCOMPARE(tabs->tabPosition(), QTabWidget::South);
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i).remove('&'); // the captions as shown
    QCOMPARE(texts, (QStringList{"FILES", "Paper", "Page", "Header/Footer", "Font", "File ext."}));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(f.View().CurrentPage(), &f.Files());
    // isVisible() is true only if all ancestors are shown as well, which is why the window is
    // exposed first.
    for (int i = 0; i < CQuenderlyView::kPageCount; ++i)
        QCOMPARE(f.View().Page(i)->isVisible(), i == 0);
    // The tabs lie below the pages.
    QVERIFY(tabs->tabBar()->geometry().top() >= f.Files().geometry().bottom());
    QCOMPARE(f.Frame().windowTitle(), QString("Quenderly"));
    // The status bar names the printer and paper of the next print.
    QVERIFY(f.Frame().statusBar()->isVisible());
}

void TestStartup::pagesStartFromStoredSettings() {
    AppFixture f;
    // The margin is stored as text and the row count as an integer. Both must be in the store
    // before Start, which builds the pages from it.
    f.store.WriteProfileString("Misc settings", "Top Margin", "33.5");
    f.store.WriteProfileInt("Misc settings", "Rows", 3);
    f.Start();
    auto* top =
        f.View().Page(1)->findChild<QLineEdit*>(QString::number(CPaperPage::IDC_TOP_MARGIN));
    auto* rows = f.View().Page(2)->findChild<QLineEdit*>(QString::number(CLayoutPage::IDC_ROWS));
    QVERIFY(top && rows);
    // Only the beginning is compared, so text after the number does not matter here.
    QVERIFY2(top->text().startsWith("33.5"), qPrintable(top->text()));
    QCOMPARE(rows->text(), QString("3"));
}

void TestStartup::printLineIsRefusedWithoutWindow() {
    AppFixture f;
    // Empties the log so that the last check sees only what Start writes.
    f.store.writes.clear();
    const QString pdf = f.files.filePath("out.pdf");
    f.MakeFile("a.txt");
    f.Start({"-o", pdf, "a.txt"});
    // A refused line gives 2, which sets it apart from the 1 of a print in which a file could not
    // be opened.
    QCOMPARE(f.status, std::optional<int>(2));
    QVERIFY(!f.app->MainFrame());
    // The list includes hidden top-level widgets too, so no window was even created.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(f.store.writes.empty());
}

void TestStartup::commandPrintSortsFilesAndKeepsPlacement() {
    AppFixture f;
    // The 5 is a marker: it must still be there after the print. Clearing the log next keeps this
    // write of the test itself out of the search below.
    f.store.WriteProfileInt("Window placement", "normal.left", 5);
    f.store.writes.clear();
    const QString pdf = f.files.filePath("out.pdf");
    f.MakeFile("b.txt");
    f.MakeFile("a.txt");
    // The option stands between the files on purpose: -o takes just the one argument after it, and
    // a.txt still counts as a file.
    CommandPrint run(f, {"b.txt", "-o", pdf.toStdString(), "a.txt"});
    QCOMPARE(run.status, 0);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    // The size of a missing file is 0, so this covers both no PDF and an empty one.
    QVERIFY(QFileInfo(pdf).size() > 0);
    // Files still joined the list, sorted, before printing.
    const CFileListModel& list = run.print.Files();
    QStringList names;
    for (int row = 0; row < list.GetRowCount(); ++row)
        names << QString::fromStdString(list.GetFile(row)->GetFileName());
    QCOMPARE(names, (QStringList{"a.txt", "b.txt"}));
    // Other settings may be written by a print; only the window placement must stay untouched.
    for (const std::string& write : f.store.writes)
        QVERIFY2(write.find("Window placement") == std::string::npos, write.c_str());
    QCOMPARE(std::get<int>(*f.store.Get("Window placement", "normal.left")), 5);
}

void TestStartup::commandPrintReportsUnopenableFile() {
    AppFixture f;
    const QString pdf = f.files.filePath("out.pdf");
    f.MakeFile("good.txt");
    // missing.txt is never created. It turns the status to 1 but does not stop the print.
    const CommandPrint run(f, {"-p", "-o", pdf.toStdString(), "good.txt", "missing.txt"});
    QCOMPARE(run.status, 1);
    QVERIFY(QFileInfo(pdf).size() > 0); // the other file still printed
}

void TestStartup::commandPrintWithNothingToPrint() {
    AppFixture f;
    // Without a file there is nothing to do, which counts as success and leaves no empty PDF
    // behind.
    const CommandPrint run(f, {"-print", "-o", f.files.filePath("none.pdf").toStdString()});
    QCOMPARE(run.status, 0);
    QVERIFY(!QFileInfo::exists(f.files.filePath("none.pdf")));
}

void TestStartup::interactiveRestoresPlacementAndEnablesDrops() {
    AppFixture f;
    // The placement holds edges, not sizes: 540 - 40 gives the width 500 and 450 - 50 the height
    // 400 expected below.
    const int values[] = {0, 1, 40, 50, 540, 450};
    const char* names[] = {"normal.flags", "normal.showCmd", "normal.left",
                           "normal.top",   "normal.right",   "normal.bottom"};
    for (int i = 0; i < 6; ++i)
        f.store.WriteProfileInt("Window placement", names[i], values[i]);
    f.Start();
    QVERIFY(f.Frame().Drops().IsEnabled());
    // geometry() leaves out the window frame, so the stored edges are those of the area inside it.
    QCOMPARE(f.Frame().geometry(), QRect(40, 50, 500, 400));
}

void TestStartup::aboutBox() {
    CAboutDialog about;
    QCOMPARE(about.windowTitle(), QString("About Quenderly"));
    auto* version = about.findChild<QLabel*>("version");
    QVERIFY(version);
    QCOMPARE(version->text(), QString("Quenderly Version 1.1 - Build 1"));
    auto* ok = about.findChild<QPushButton*>("ok");
    QVERIFY(ok && ok->isDefault());
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(!about.findChild<QLabel*>("icon")->pixmap().isNull());
    about.show();
    // QDialog treats Escape as a rejection and hides itself, so the box closes without its button.
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
}

// The main function made here installs no translations, so captions are compared in English.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
