// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

#include "app/Commands.h"
#include "engine/PrintFile.h"
#include "pages/FileExtPage.h"
#include "pages/LayoutPage.h"
#include "pages/PaperPage.h"
#include "settings/QuenderlyDoc.h"
#include "tests/app/AppFixture.h"

namespace {

// Checks that commands and page changes reach the document, the shown page and the hidden ones.
// The cases start an AppFixture, change a control, the printer or a dialog's prepared answer, run
// a command through the frame or switch tabs, and then compare the document with the widgets.
// Controls are found by their id, which the pages use as object name, and pages by tab index, so
// the tests depend on both numberings. A lookup that finds nothing gives null and has to be
// checked before use.
template <typename T> T* Control(CTabPage* page, int id) {
    return page->findChild<T*>(QString::number(id));
}

} // namespace

class TestView : public QObject {
    Q_OBJECT
private slots:
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void restoreWhileAnotherPageIsShown();
    void resortOnlyWhenTheListIsShown();
    void resizeKeepsBorderAndMovesHiddenPages();
    void printCommandRefreshesShownPage();
    void printAllSkipsThePrintDialog();
    void addFilesCommand();
    void longPathShownInFull();
};

void TestView::restoreWhileAnotherPageIsShown() {
    AppFixture f;
    f.Start({"a.c", "b.c"});
    f.ShowTab(1);
    QLineEdit* top = Control<QLineEdit>(f.View().Page(1), CPaperPage::IDC_TOP_MARGIN);
    // Layout is page 2 while tab 1 is shown, so the restore is tested on one visible and one
    // hidden control.
    QLineEdit* rows = Control<QLineEdit>(f.View().Page(2), CLayoutPage::IDC_ROWS);
    QVERIFY(top && rows);
    const QString defaultTop = top->text();
    const QString defaultRows = rows->text();
    top->setText("33mm");
    rows->setText("3");
    double margin = 0;
    // The edit reaches the document at once, without leaving the page or saving.
    f.Doc().GetTopMargin(&margin);
    QCOMPARE(margin, 33.0);
    f.Frame().OnCommand(ID_SAVE_SETTINGS_CMD);
    QVERIFY(f.store.HasSection("Misc settings"));

    f.Frame().OnCommand(ID_RESTORE_SETTINGS);
    QVERIFY(!f.store.HasSection("Misc settings"));
    f.Doc().GetTopMargin(&margin);
    QCOMPARE(margin, 20.0);
    QCOMPARE(top->text(), defaultTop);   // the shown page
    QCOMPARE(rows->text(), defaultRows); // a hidden one
    QCOMPARE(f.View().TabWidget()->currentIndex(), 1);
    QCOMPARE(f.Names(), (QStringList{"a.c", "b.c"}));
}

void TestView::resortOnlyWhenTheListIsShown() {
    AppFixture f;
    f.Start({"a.c", "a.h"});
    // Files sort by the order of the extension list, not by name: "h" stands before "c" there, so
    // a.h comes first.
    QCOMPARE(f.Names(), (QStringList{"a.h", "a.c"}));
    f.ShowTab(5);
    auto& ext = static_cast<CFileExtPage&>(*f.View().Page(5));
    QCOMPARE(f.Doc().m_extensions.at(2).m_name, std::string("c"));
    auto* list = Control<QListWidget>(&ext, CFileExtPage::IDC_EXTENSIONS);
    QVERIFY(list);
    list->setCurrentRow(2); // pressed on "c", dragged in front of "h"
    QVERIFY(ext.OnBeginDrag(2));
    // Moves "c" from row 2 to row 1, in front of "h". The document's list changes now, the file
    // list does not.
    ext.OnDropped(1);
    QCOMPARE(f.Doc().m_extensions.at(1).m_name, std::string("c"));
    // Printing from here uses the old order.
    QCOMPARE(f.Names(), (QStringList{"a.h", "a.c"}));
    // Changing to some other tab is not enough; the new order is applied when tab 0, the file
    // list, is shown.
    f.ShowTab(3);
    QCOMPARE(f.Names(), (QStringList{"a.h", "a.c"}));
    f.ShowTab(0);
    QCOMPARE(f.Names(), (QStringList{"a.c", "a.h"}));
    // Starts at 1 so that the 0 below must come from the document: the resort has cleared the
    // flag.
    int changed = 1;
    f.Doc().GetExtensionsChanged(&changed);
    QCOMPARE(changed, 0);
}

void TestView::resizeKeepsBorderAndMovesHiddenPages() {
    AppFixture f;
    f.Start();
    for (const QSize size : {QSize(900, 700), QSize(500, 380)}) {
        f.Frame().resize(size);
        // Delivers the pending layout events, so the geometry is read after the resize has taken
        // effect.
        QCoreApplication::sendPostedEvents();
        const QRect view = f.View().rect();
        // A border of 6 on each side: a view 500 wide leaves 488 for the tab widget.
        QCOMPARE(f.View().TabWidget()->geometry(), view.adjusted(6, 6, -6, -6));
        // Each page fills its scroll area, and is no smaller than its controls need.
        const QWidget* area = f.View().PageHolder(0)->parentWidget();
        for (int i = 0; i < CQuenderlyView::kPageCount; ++i) {
            QCOMPARE(f.View().PageHolder(i)->geometry(), area->rect());
            // expandedTo takes the larger value per dimension: an area of 480x300 and a minimum of
            // 400x350 give 480x350.
            QCOMPARE(f.View().Page(i)->size(),
                     area->size().expandedTo(f.View().Page(i)->minimumSizeHint()));
        }
    }
    f.ShowTab(4);
    QVERIFY(f.View().Page(4)->isVisible());
    QCOMPARE(f.View().Page(4)->size(), f.View().PageHolder(4)->viewport()->size().expandedTo(
                                           f.View().Page(4)->minimumSizeHint()));
    QVERIFY(!f.View().Page(0)->isVisible());
}

void TestView::printCommandRefreshesShownPage() {
    AppFixture f;
    f.Start({f.MakeFile("a.txt")});
    f.ShowTab(1);
    auto* landscape = Control<QRadioButton>(f.View().Page(1), CPaperPage::IDC_LANDSCAPE);
    QVERIFY(landscape);
    bool wasLandscape = false;
    f.printer.GetLandscape(wasLandscape);
    QCOMPARE(landscape->isChecked(), wasLandscape);
    // The print dialog changed the orientation and was then cancelled.
    f.printer.SetLandscape(!wasLandscape);
    // Set by hand so that the 0 checked after the command shows that the command itself dropped
    // the metrics, even though nothing was printed.
    f.Doc().m_metricsValid = 1;
    f.Frame().OnCommand(ID_FILE_PRINT);
    QCOMPARE(f.dialogs.printCalls, 1);
    QCOMPARE(f.Doc().m_metricsValid, 0);
    QCOMPARE(landscape->isChecked(), !wasLandscape);

    f.Doc().m_metricsValid = 1;
    f.Frame().OnCommand(ID_FILE_PRINT_SETUP);
    QCOMPARE(f.dialogs.setupCalls, 1);
    QCOMPARE(f.Doc().m_metricsValid, 0);
}

void TestView::printAllSkipsThePrintDialog() {
    AppFixture f;
    const QString pdf = f.files.filePath("direct.pdf");
    f.Start({f.MakeFile("a.txt")});
    // Output goes to a file in the fixture's folder, so the direct print needs no real printer.
    f.printer.Printer().setOutputFileName(pdf);
    f.Frame().Action(ID_FILE_PRINT_DIRECT)->trigger();
    QCOMPARE(f.dialogs.printCalls, 0);
    f.Frame().Action(ID_FILE_PRINT)->trigger();
    QCOMPARE(f.dialogs.printCalls, 1);
    f.SelectRows({0});
    f.Frame().Action(ID_PRINT_SELECTED)->trigger();
    // The counter adds up over the test: the direct print left it at 0, and each of the two later
    // commands added one.
    QCOMPARE(f.dialogs.printCalls, 2);
    QCOMPARE(f.View().Job().m_selectedOnly, 1);
}

void TestView::addFilesCommand() {
    AppFixture f;
    f.Start();
    // The middle name is spelled as UTF-8 bytes, to check that a name beyond ASCII survives the
    // way into the list.
    f.openDialog.answer = {f.MakeFile("z.txt"), f.MakeFile("\xc3\xa9t\xc3\xa9.txt"),
                           f.MakeFile("m.txt")};
    f.Frame().OnCommand(ID_ADD_FILES);
    QCOMPARE(f.openDialog.calls, 1);
    QCOMPARE(f.Files().GetRowCount(), 3);
    QVERIFY(f.Names().contains(QString::fromUtf8("\xc3\xa9t\xc3\xa9.txt")));
    f.openDialog.answer.clear(); // cancelled
    f.Frame().OnCommand(ID_ADD_FILES);
    // Still 3: an empty answer adds no row and removes none.
    QCOMPARE(f.Files().GetRowCount(), 3);
}

void TestView::longPathShownInFull() {
    AppFixture f;
    f.Start();
    // 310 characters in all, with a folder name longer than the 255 bytes common Linux file
    // systems allow. The row must still hold the whole path.
    const QString path = "/" + QString(300, 'd') + "/file.txt";
    f.Files().AddFile(path.toStdString());
    QCOMPARE(f.Files().PathAt(0), path);
    QCOMPARE(f.Files().GetFile(0)->GetPath(), path.toStdString());
    QCOMPARE(f.Files().ListView()->textElideMode(), Qt::ElideNone);
}

QTEST_MAIN(TestView)
#include "tst_view.moc"
