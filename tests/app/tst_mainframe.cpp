// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QWhatsThis>
#include <QtTest>

#include "app/Commands.h"
#include "app/FileDropFilter.h"
#include "app/HelpWindow.h"
#include "app/PreviewWidget.h"
#include "pages/PaperPage.h"
#include "tests/app/AppFixture.h"

namespace {

// A control of the page that is not a text box, so Delete is a command there.
QWidget* NonTextControl(QWidget* page) {
    // The search goes through nested children and takes the first match. isVisibleTo ignores
    // whether the page itself is on screen, so controls of a page not shown qualify too. Spin
    // boxes are left out because they edit text as well.
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus && !qobject_cast<QLineEdit*>(child) &&
            child->isVisibleTo(page) && !child->inherits("QAbstractSpinBox"))
            return child;
    }
    return nullptr;
}

// Controls carry their number in decimal as object name, which is how the box is found. The result
// is null if page 1 has no such box.
QLineEdit* MarginBox(AppFixture& f) {
    return f.View().Page(1)->findChild<QLineEdit*>(QString::number(CPaperPage::IDC_TOP_MARGIN));
}

// Window shortcuts fire only in the active window, so tests that send keys wait here first.
void Activate(QWidget& window) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Local paths become file URLs, the form in which file managers offer dragged files. The caller
// owns the data and must keep it alive while the events are sent.
std::unique_ptr<QMimeData> UriList(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// Feeds the drop logic a drag entering target and dropping on it; whether it was taken.
bool Drop(QWidget* target, const QMimeData* data) {
    // The centre of the target serves as the position for both events. sendEvent delivers at once,
    // so the outcome can be read as soon as it returns.
    const QPoint pos = target->rect().center();
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    // Starting from refused, the event can end up accepted only if a handler took it.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(target, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

// Drives the main window through menus, keys, drops and command numbers, and checks the list, the
// document, the job and the stored settings afterwards. Each test builds its own AppFixture and
// starts it, so no window state passes from one to the next. A slot ending in _data supplies the
// rows for the test of the same name, which then runs once per row with a new fixture.
class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. On Unix QApplication takes the locale from the
    // environment, so it is set back here to keep the C library's texts in English and its
    // encoding UTF-8.
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void menuItems();
    void toolbar();
    void toolbarHiddenFromViewMenu();
    void accelerators_data();
    void accelerators();
    void deleteOnEveryPage_data();
    void deleteOnEveryPage();
    void deleteInTextBoxEditsText();
    void enterAndEscapeKeepPages_data();
    void enterAndEscapeKeepPages();
    void shortcutsReachEveryPage();
    void shortcutsStayOutOfHelpWindow();
    void ctrlWFromTabBarOpensPreview();
    void previewPlacement();
    void closeDuringPreviewEndsTheProgram_data();
    void closeDuringPreviewEndsTheProgram();
    void commandsCloseThePreviewFirst_data();
    void commandsCloseThePreviewFirst();
    void previewPrintButtonPrintsAll();
    void dropOnMarginBoxLandsInList();
    void dropsNeedStartUpAndFileUrls();
    void closeSavesPlacement();
    void warningsCheckFollowsDocument();
    void helpAndWhatsThis();
    void selectAllAndEscape();
    void selectedCommandsNeedASelection();
    void unreadableFilesSayWhy();
};

// The command numbers are written out instead of using the constants, so a renumbered command
// fails here. Menus and items are compared by position, which fixes their order too.
void TestMainFrame::menuItems() {
    AppFixture f;
    f.Start();
    // Text, or "-" for a separator, with the command number.
    const QList<QPair<QString, QList<QPair<QString, int>>>> expected = {
        {"&File",
         {{"&Add file(s) to be printed...\tCtrl+O", 32782},
          {"&Remove selected file(s)\tDel", 32781},
          {"-", 0},
          {"&Print...\tCtrl+P", 57607},
          {"Print &selected file(s)...", 32774},
          {"Print Set&up...", 57606},
          {"-", 0},
          {"Print Pre&view...\tCtrl+W", 57609},
          {"Print Preview selec&ted file(s)...", 32780},
          {"-", 0},
          {"E&xit", 57665}}},
        {"&Edit", {{"&Save settings", 32772}, {"&Restore original settings", 32775}}},
        {"&View", {{"&Toolbar", 59392}, {"&Warnings", 32783}}},
        {"&Help", {{"&Help Topics", 57667}, {"-", 0}, {"&About Quenderly...", 57664}}},
    };
    const QList<QAction*> menus = f.Frame().menuBar()->actions();
    QCOMPARE(menus.size(), expected.size());
    for (int m = 0; m < menus.size(); ++m) {
        QCOMPARE(menus[m]->text(), expected[m].first);
        const QList<QAction*> items = menus[m]->menu()->actions();
        QCOMPARE(items.size(), expected[m].second.size());
        for (int i = 0; i < items.size(); ++i) {
            const auto& [text, command] = expected[m].second[i];
            // A separator has no text, number or status tip to compare.
            if (text == "-") {
                QVERIFY(items[i]->isSeparator());
                continue;
            }
            QCOMPARE(items[i]->text(), text);
            QCOMPARE(items[i]->data().toInt(), command);
            // The object name is built from the number, "ID_32782" for adding files, so other code
            // can find an action by it.
            QCOMPARE(items[i]->objectName(), QStringLiteral("ID_%1").arg(command));
            QVERIFY2(!items[i]->statusTip().isEmpty(), qPrintable(text));
        }
    }
    QVERIFY(f.Frame().Action(ID_VIEW_TOOLBAR)->isChecked());
}

// Commands and tips run in parallel by index, with 0 and an empty tip at the separators. Number
// 57608, printing without the dialog, has a button here but no menu item.
void TestMainFrame::toolbar() {
    AppFixture f;
    f.Start();
    QToolBar* bar = f.Frame().ToolBar();
    QVERIFY(!bar->isMovable());
    QVERIFY(!bar->isFloatable());
    QCOMPARE(f.Frame().toolBarArea(bar), Qt::TopToolBarArea);
    const QList<QAction*> actions = bar->actions();
    const QList<int> commands = {32782, 0, 57608, 57609, 0, 57669};
    const QStringList tips = {
        "Add files",     "", "Print all files at once to a PDF file, without the print dialog",
        "Print Preview", "", "Help"};
    QCOMPARE(actions.size(), commands.size());
    for (int i = 0; i < actions.size(); ++i) {
        if (commands[i] == 0) {
            QVERIFY(actions[i]->isSeparator());
            continue;
        }
        QCOMPARE(actions[i]->data().toInt(), commands[i]);
        QCOMPARE(actions[i]->toolTip(), tips[i]);
        QVERIFY(!actions[i]->icon().isNull());
    }
    // The status bar text is shorter than the tool tip, so the two must be set separately.
    QCOMPARE(f.Frame().Action(ID_FILE_PRINT_DIRECT)->statusTip(), QString("Print all files"));
}

void TestMainFrame::toolbarHiddenFromViewMenu() {
    AppFixture f;
    f.Start();
    QAction* toggle = f.Frame().Action(ID_VIEW_TOOLBAR);
    toggle->trigger();
    // isHidden tells whether the bar itself was hidden, whether or not the frame is on screen.
    QVERIFY(f.Frame().ToolBar()->isHidden());
    QVERIFY(!toggle->isChecked());
    toggle->trigger();
    QVERIFY(!f.Frame().ToolBar()->isHidden());
    QVERIFY(toggle->isChecked());
}

void TestMainFrame::accelerators_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("add files") << 32782 << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("print") << 57607 << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("remove") << 32781 << QKeySequence(Qt::Key_Delete);
    QTest::newRow("help") << 57670 << QKeySequence(Qt::Key_F1);
    QTest::newRow("context help") << 57669 << QKeySequence(Qt::SHIFT | Qt::Key_F1);
    QTest::newRow("preview") << 57609 << QKeySequence(Qt::CTRL | Qt::Key_W);
    QTest::newRow("exit") << 57665 << QKeySequence(Qt::CTRL | Qt::Key_Q);
}

void TestMainFrame::accelerators() {
    QFETCH(int, command);
    QFETCH(QKeySequence, keys);
    AppFixture f;
    f.Start();
    QAction* action = f.Frame().Action(command);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), keys);
    // With the window context a key works wherever the focus is inside the frame, but not in
    // another window such as the help.
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    // A shortcut works only while its action belongs to a widget. Number 57670, on F1, is in
    // neither the menus nor the toolbar, so the frame itself has to hold it.
    QVERIFY(f.Frame().actions().contains(action));
}

// Two rows per page, as the key may arrive at a control of the page or at the tab bar above it.
void TestMainFrame::deleteOnEveryPage_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("fromTabBar");
    for (int tab = 0; tab < CQuenderlyView::kPageCount; ++tab) {
        QTest::addRow("tab %d control", tab) << tab << false;
        QTest::addRow("tab %d tab bar", tab) << tab << true;
    }
}

// Delete removes the selected files only while the file list is the page shown; on the
// other pages (an extension selected on File ext., say) the files stay.
void TestMainFrame::deleteOnEveryPage() {
    QFETCH(int, tab);
    QFETCH(bool, fromTabBar);
    AppFixture f;
    f.Start({"a.c", "b.c", "c.c", "d.c", "e.c"});
    Activate(f.Frame());
    // The rows are not all adjacent: removing row 0 shifts the others up, so a loop that ignored
    // this would delete the wrong files. With a.c, c.c and d.c gone, b.c and e.c remain.
    f.SelectRows({0, 2, 3});
    f.ShowTab(tab);
    QWidget* target = fromTabBar ? static_cast<QWidget*>(f.View().TabWidget()->tabBar())
                                 : NonTextControl(f.View().Page(tab));
    QVERIFY(target);
    auto* list = qobject_cast<QAbstractItemView*>(target);
    // A list on another page gets a current entry, so that Delete would have something to act on
    // there. The file list is left alone to keep the three rows selected.
    if (tab != 0 && list && list->model())
        list->setCurrentIndex(list->model()->index(0, 0));
    const std::size_t extensions = f.Doc().m_extensions.size();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Delete);
    if (tab == 0) {
        QCOMPARE(f.Names(), (QStringList{"b.c", "e.c"}));
        QCOMPARE(f.Files().GetSelectedCount(), 0);
    } else {
        QCOMPARE(f.Names(), (QStringList{"a.c", "b.c", "c.c", "d.c", "e.c"}));
        QCOMPARE(f.Files().GetSelectedCount(), 3);
        // Three files are still selected, so the command is off because of the page shown, not for
        // lack of a selection.
        QVERIFY(!f.Frame().Action(ID_REMOVE_FILES)->isEnabled());
    }
    QCOMPARE(f.Doc().m_extensions.size(), extensions);
}

// Both files are selected, so a Delete that got past the edit box would empty the list. With the
// cursor at 0 the key takes the "1" from "12mm" and leaves "2mm".
void TestMainFrame::deleteInTextBoxEditsText() {
    AppFixture f;
    f.Start({"a.c", "b.c"});
    Activate(f.Frame());
    f.SelectRows({0, 1});
    f.ShowTab(1);
    QLineEdit* box = MarginBox(f);
    QVERIFY(box);
    box->setText("12mm");
    box->setFocus();
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QString("2mm"));
    QCOMPARE(f.Files().GetRowCount(), 2);
}

void TestMainFrame::enterAndEscapeKeepPages_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("key");
    for (int tab = 0; tab < CQuenderlyView::kPageCount; ++tab) {
        QTest::addRow("tab %d Enter", tab) << tab << int(Qt::Key_Return);
        QTest::addRow("tab %d Esc", tab) << tab << int(Qt::Key_Escape);
    }
}

void TestMainFrame::enterAndEscapeKeepPages() {
    QFETCH(int, tab);
    QFETCH(int, key);
    AppFixture f;
    f.Start({"a.c"});
    Activate(f.Frame());
    f.ShowTab(tab);
    CTabPage* page = f.View().Page(tab);
    QWidget* target = page->findChild<QLineEdit*>();
    // findChild returns just the first edit box. If the page has none, or that one is hidden,
    // another control takes the key.
    if (!target || !target->isVisibleTo(page))
        target = NonTextControl(page);
    QVERIFY(target);
    target->setFocus();
    // The settings are saved to one memory store before the key and to another after it. Comparing
    // the two shows whether Enter or Esc changed anything in the document.
    MemoryStore before;
    f.Doc().SetStore(&before);
    f.Doc().SaveSettings();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(page->isVisible());
    QVERIFY(f.Frame().isVisible());
    QCOMPARE(f.View().TabWidget()->currentIndex(), tab);
    QCOMPARE(f.Files().GetRowCount(), 1);
    MemoryStore after;
    f.Doc().SetStore(&after);
    f.Doc().SaveSettings();
    QCOMPARE(after.writes.size(), before.writes.size());
    for (const std::string& key : before.writes) {
        // A stored key is section and name joined by a slash, and Get wants them apart. The split
        // is at the first slash.
        const auto slash = key.find('/');
        QVERIFY2(before.Get(key.substr(0, slash), key.substr(slash + 1)) ==
                     after.Get(key.substr(0, slash), key.substr(slash + 1)),
                 key.c_str());
    }
    // The document holds a pointer to its store. The two local stores are destroyed before the
    // fixture, so the fixture's own store has to be put back.
    f.Doc().SetStore(&f.store);
}

void TestMainFrame::shortcutsReachEveryPage() {
    AppFixture f;
    f.Start();
    Activate(f.Frame());
    const QString added = f.MakeFile("added.txt");
    // The dialog gives the same file each time, and the list keeps repeats, so it ends with one
    // row per page.
    f.openDialog.answer = {added};
    for (int tab = 0; tab < CQuenderlyView::kPageCount; ++tab) {
        f.ShowTab(tab);
        QWidget* target = f.View().Page(tab)->findChild<QLineEdit*>();
        if (!target || !target->isVisibleTo(f.View().Page(tab)))
            target = NonTextControl(f.View().Page(tab));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
        // The counts run on over the pages: one call per key press gives 1 after the first page
        // and 2 after the second.
        QCOMPARE(f.openDialog.calls, tab + 1);
        QCOMPARE(f.dialogs.printCalls, tab + 1);
    }
    QCOMPARE(f.Files().GetRowCount(), CQuenderlyView::kPageCount);
}

// F1 in the frame opens the help. Ctrl+W is then sent to the help window, where the frame's
// preview shortcut must not react.
void TestMainFrame::shortcutsStayOutOfHelpWindow() {
    AppFixture f;
    f.Start({f.MakeFile("a.txt")});
    Activate(f.Frame());
    QTest::keyClick(f.View().TabWidget()->tabBar(), Qt::Key_F1);
    CHelpWindow* help = f.Frame().HelpWindow();
    QVERIFY(help && help->isVisible());
    QVERIFY(help->isWindow());
    Activate(*help);
    QTest::keyClick(help, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!f.Frame().IsPreviewOpen());
}

void TestMainFrame::ctrlWFromTabBarOpensPreview() {
    AppFixture f;
    f.Start({f.MakeFile("a.txt", 200)});
    Activate(f.Frame());
    QTabBar* tabs = f.View().TabWidget()->tabBar();
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(f.Frame().IsPreviewOpen());
    QVERIFY(f.Frame().Preview()->isVisible());
    // The preview takes the place of the tabbed view inside the same frame, and closing it brings
    // the view back.
    QVERIFY(!f.View().isVisible());
    QVERIFY(f.Frame().statusBar()->isVisible());
    QCOMPARE(f.View().Job().m_selectedOnly, 0);
    f.Frame().Preview()->Close();
    QVERIFY(!f.Frame().IsPreviewOpen());
    QVERIFY(f.View().isVisible());
    // The status bar stays: it names the printer outside preview too.
    QVERIFY(f.Frame().statusBar()->isVisible());
}

void TestMainFrame::previewPlacement() {
    AppFixture f;
    f.Start({f.MakeFile("a.txt")});
    // A fixed area of 1600 by 1200 leaves room for the window to grow, whatever the size of the
    // test screen.
    f.Frame().SetAvailableArea(QRect(0, 0, 1600, 1200));
    f.Frame().setGeometry(30, 40, 620, 460);
    const QRect normal = f.Frame().geometry();

    f.Frame().OnCommand(ID_FILE_PRINT_PREVIEW);
    QVERIFY(f.Frame().IsPreviewOpen());
    // The first preview adds 200 to width and height and keeps the corner: 620 by 460 at (30, 40)
    // becomes 820 by 660.
    QCOMPARE(f.Frame().geometry(), normal.adjusted(0, 0, 200, 200));
    f.Frame().setGeometry(10, 20, 900, 700);    // the user's preview size
    f.Frame().OnCommand(ID_FILE_PRINT_PREVIEW); // reopened: placement kept
    QCOMPARE(f.Frame().geometry(), QRect(10, 20, 900, 700));
    f.Frame().Preview()->Close();
    // Closing returns to the placement from before the preview, not to the size the user gave the
    // preview.
    QCOMPARE(f.Frame().geometry(), normal);

    f.Frame().setGeometry(50, 60, 640, 480);
    f.Frame().OnCommand(ID_PREVIEW_SELECTED);
    QVERIFY(!f.Frame().IsPreviewOpen()); // nothing selected: nothing to show
    f.SelectRows({0});
    f.Frame().OnCommand(ID_PREVIEW_SELECTED);
    QVERIFY(f.Frame().IsPreviewOpen());
    QCOMPARE(f.View().Job().m_selectedOnly, 1);
    // The remembered preview placement is used as it was left; growing 640 by 480 again would give
    // 840 by 680.
    QCOMPARE(f.Frame().geometry(), QRect(10, 20, 900, 700)); // no second growth
    f.Frame().Preview()->Close();
    QCOMPARE(f.Frame().geometry(), QRect(50, 60, 640, 480));
}

void TestMainFrame::closeDuringPreviewEndsTheProgram_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("close request") << 0;
    QTest::newRow("Exit") << 1;
    QTest::newRow("Ctrl+Q") << 2;
}

// The preview ends first, its job with it, then the window; the placement written is the
// one outside preview.
void TestMainFrame::closeDuringPreviewEndsTheProgram() {
    // The three ways out differ in where they enter: the window's own close, the menu action, and
    // a key pressed inside the preview. They must end in the same state.
    QFETCH(int, how);
    AppFixture f;
    f.Start({f.MakeFile("a.txt")});
    f.Frame().show();
    Activate(f.Frame());
    f.Frame().setGeometry(30, 40, 620, 460);
    f.Frame().OnCommand(ID_FILE_PRINT_PREVIEW);
    QVERIFY(f.Frame().IsPreviewOpen());
    if (how == 0)
        QVERIFY(f.Frame().close());
    else if (how == 1)
        f.Frame().Action(ID_APP_EXIT)->trigger();
    else
        QTest::keyClick(f.Frame().Preview(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!f.Frame().isVisible());
    QVERIFY(!f.Frame().IsPreviewOpen());
    QCOMPARE(f.View().Job().m_jobReady, 0);
    // The edges are left plus width, 30 + 620, and top plus height, 40 + 460, taken from the size
    // set before the preview opened.
    QCOMPARE(std::get<int>(*f.store.Get("Window placement", "normal.right")), 650);
    QCOMPARE(std::get<int>(*f.store.Get("Window placement", "normal.bottom")), 500);
}

void TestMainFrame::commandsCloseThePreviewFirst_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("add") << int(ID_ADD_FILES);
    QTest::newRow("print") << int(ID_FILE_PRINT);
    QTest::newRow("print all") << int(ID_FILE_PRINT_DIRECT);
    QTest::newRow("print setup") << int(ID_FILE_PRINT_SETUP);
    QTest::newRow("restore") << int(ID_RESTORE_SETTINGS);
}

void TestMainFrame::commandsCloseThePreviewFirst() {
    QFETCH(int, command);
    AppFixture f;
    f.Start({f.MakeFile("a.txt"), f.MakeFile("b.txt")});
    // Printing all at once asks for no file name, so the output is sent to the fixture's temporary
    // folder beforehand.
    f.printer.Printer().setOutputFileName(f.files.filePath("direct.pdf"));
    f.SelectRows({0});
    f.Frame().OnCommand(ID_FILE_PRINT_PREVIEW);
    QVERIFY(f.Frame().IsPreviewOpen());
    // QPointer turns null when the widget is deleted. It is taken before the command runs, so the
    // check below holds whether the preview is destroyed or just closed.
    QPointer<CPreviewWidget> preview = f.Frame().Preview();
    f.Frame().OnCommand(command);
    QVERIFY(!f.Frame().IsPreviewOpen());
    QVERIFY(preview.isNull() || !preview->IsOpen());
    QVERIFY(f.View().isVisible());
}

// The preview is opened for one selected file, yet its print button closes it, asks through the
// print dialog once and resets the job to the whole list.
void TestMainFrame::previewPrintButtonPrintsAll() {
    AppFixture f;
    f.Start({f.MakeFile("a.txt"), f.MakeFile("b.txt")});
    f.SelectRows({1});
    f.Frame().OnCommand(ID_PREVIEW_SELECTED);
    QVERIFY(f.Frame().IsPreviewOpen());
    f.Frame().Preview()->PrintAction()->trigger();
    QVERIFY(!f.Frame().IsPreviewOpen());
    QCOMPARE(f.dialogs.printCalls, 1);
    QCOMPARE(f.View().Job().m_selectedOnly, 0);
}

void TestMainFrame::dropOnMarginBoxLandsInList() {
    AppFixture f;
    f.Start();
    f.ShowTab(1);
    QLineEdit* box = MarginBox(f);
    QVERIFY(box);
    const QString before = box->text();
    QDir(f.files.path()).mkdir("folder");
    // The files are dropped in the order c, a, b, while the list is expected to show them sorted.
    auto data = UriList({f.MakeFile("c.txt"), f.MakeFile("a.txt"), f.MakeFile("b.txt"),
                         f.files.filePath("folder")});
    // An edit box accepts dropped text by itself. Offering text along with the files shows that
    // the drop is taken before the box can insert it.
    data->setText("not for the box");
    QVERIFY(Drop(box, data.get()));
    // The folder is named in a message instead of joining the list.
    QCOMPARE(f.Names(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    QCOMPARE(f.messages.messages.size(), std::size_t(1));
    QCOMPARE(box->text(), before);
}

void TestMainFrame::dropsNeedStartUpAndFileUrls() {
    AppFixture f;
    f.Start();
    // Drag events for an item view arrive at its viewport, so that is the widget to send them to.
    QWidget* list = f.Files().ListView()->viewport();
    f.Frame().Drops().SetEnabled(false);
    auto files = UriList({f.MakeFile("a.txt")});
    // The same data is refused while drops are off and taken further down once they are on, so the
    // switch alone makes the difference.
    QVERIFY(!Drop(list, files.get()));
    QCOMPARE(f.Files().GetRowCount(), 0);

    f.Frame().Drops().SetEnabled(true);
    QMimeData web;
    web.setUrls({QUrl("https://example.org/a.txt")});
    // A web address has no local path, so the drop is refused although drops are enabled.
    QVERIFY(!Drop(list, &web));
    QCOMPARE(f.Files().GetRowCount(), 0);
    QVERIFY(Drop(list, files.get()));
    QCOMPARE(f.Files().GetRowCount(), 1);
}

void TestMainFrame::closeSavesPlacement() {
    AppFixture f;
    f.Start();
    f.Frame().setGeometry(70, 80, 640, 480);
    QVERIFY(f.Frame().close());
    // Right and bottom are left plus width and top plus height: 70 + 640 = 710 and 80 + 480 = 560.
    // QRect::right() would give 709, one less.
    const QList<QPair<const char*, int>> expected = {
        {"normal.flags", 0}, {"normal.showCmd", 1}, {"normal.left", 70},
        {"normal.top", 80},  {"normal.right", 710}, {"normal.bottom", 560},
    };
    for (const auto& [name, value] : expected)
        QCOMPARE(std::get<int>(*f.store.Get("Window placement", name)), value);
}

void TestMainFrame::warningsCheckFollowsDocument() {
    AppFixture f;
    f.Start();
    QAction* warnings = f.Frame().Action(ID_WARNINGS);
    QCOMPARE(warnings->isChecked(), f.Doc().GetViewWarnings() != 0);
    warnings->trigger();
    // The first trigger must switch warnings off, so this also relies on a new document starting
    // with them on.
    QCOMPARE(f.Doc().GetViewWarnings(), 0);
    QVERIFY(!warnings->isChecked());
    warnings->trigger();
    QCOMPARE(f.Doc().GetViewWarnings(), 1);
    QVERIFY(warnings->isChecked());
}

void TestMainFrame::helpAndWhatsThis() {
    AppFixture f;
    f.Start();
    f.Frame().Action(ID_HELP_FINDER)->trigger();
    CHelpWindow* help = f.Frame().HelpWindow();
    QVERIFY(help && help->isVisible() && help->isWindow());
    QVERIFY(help->toPlainText().contains("Print Preview"));
    QVERIFY(f.Frame().close()); // the help window goes with the main window
    // The help window is hidden, not yet deleted, when the frame closes, so the pointer can still
    // be asked.
    QVERIFY(!help->isVisible());

    // The first frame is closed by now, so the key test needs a second fixture with an active
    // window.
    AppFixture g;
    g.Start();
    Activate(g.Frame());
    QVERIFY(!QWhatsThis::inWhatsThisMode());
    QTest::keyClick(g.View().TabWidget()->tabBar(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(QWhatsThis::inWhatsThisMode());
    // What's This mode belongs to the whole application and would take the next click of a later
    // test, so it is left at once.
    QWhatsThis::leaveWhatsThisMode();
    for (int tab = 0; tab < CQuenderlyView::kPageCount; ++tab)
        QVERIFY(!g.View().Page(tab)->whatsThis().isEmpty());
}

// Ctrl+A selects every file while the list has the focus and stays the edit box's own
// select-all; Esc closes the help window.
void TestMainFrame::selectAllAndEscape() {
    AppFixture f;
    f.Start({"a.c", "b.c", "c.c"});
    Activate(f.Frame());
    f.Files().ListView()->setFocus();
    QTest::keyClick(f.Files().ListView(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.Files().GetSelectedCount(), 3);
    // With one file selected, a Ctrl+A that leaked from the edit box to the list would show as
    // three.
    f.SelectRows({1});
    f.ShowTab(1);
    QLineEdit* box = MarginBox(f);
    box->setFocus();
    // Starting with nothing selected, the full selection below can come only from the key.
    box->deselect();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), box->text());
    QCOMPARE(f.Files().GetSelectedCount(), 1);

    f.Frame().Action(ID_HELP)->trigger();
    CHelpWindow* help = f.Frame().HelpWindow();
    QVERIFY(help && help->isVisible());
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
}

void TestMainFrame::selectedCommandsNeedASelection() {
    AppFixture f;
    f.Start({"a.c", "b.c"});
    for (const int command : {ID_PRINT_SELECTED, ID_PREVIEW_SELECTED})
        QVERIFY(!f.Frame().Action(command)->isEnabled());
    f.SelectRows({1});
    for (const int command : {ID_PRINT_SELECTED, ID_PREVIEW_SELECTED})
        QVERIFY(f.Frame().Action(command)->isEnabled());
    // Clearing the selection must switch the commands off again, so their state has to follow each
    // change and not just the first.
    f.SelectRows({});
    for (const int command : {ID_PRINT_SELECTED, ID_PREVIEW_SELECTED})
        QVERIFY(!f.Frame().Action(command)->isEnabled());
    // Run by number all the same, they do nothing.
    f.Frame().OnCommand(ID_PREVIEW_SELECTED);
    QVERIFY(!f.Frame().IsPreviewOpen());
}

// A dropped or chosen file that cannot be read is named with the reason and not listed.
void TestMainFrame::unreadableFilesSayWhy() {
    AppFixture f;
    f.Start();
    f.Frame().Drops().SetEnabled(true);
    const QString good = f.MakeFile("good.txt");
    const QString folder = f.files.filePath("folder");
    QVERIFY(QDir().mkdir(folder));
    const QString missing = f.files.filePath("missing.txt");
    // One readable file between two failures' worth of input: the good one is listed, while the
    // folder and the missing file share a single message.
    auto data = UriList({good, folder, missing});
    QVERIFY(Drop(f.Files().ListView()->viewport(), data.get()));
    QCOMPARE(f.Names(), QStringList{"good.txt"});
    QCOMPARE(f.messages.messages.size(), std::size_t(1));
    const QString text = QString::fromStdString(f.messages.messages[0].text);
    QVERIFY2(text.contains("Cannot open file " + folder + ": is a folder"), qPrintable(text));
    QVERIFY2(text.contains("Cannot open file " + missing + ": No such file or directory"),
             qPrintable(text));

    // The same check through the open dialog. The good file is already listed and is added a
    // second time, and the folder brings a second message.
    f.openDialog.answer = {folder, good};
    f.Frame().OnCommand(ID_ADD_FILES);
    QCOMPARE(f.Names(), (QStringList{"good.txt", "good.txt"}));
    QCOMPARE(f.messages.messages.size(), std::size_t(2));
    QVERIFY(QString::fromStdString(f.messages.messages[1].text).contains("is a folder"));
}

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
