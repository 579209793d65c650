// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "pages/AddExtensionDlg.h"
#include "pages/ExtensionList.h"
#include "pages/FileExtPage.h"
#include "pages/LanguageBox.h"
#include "tests/pages/PageHarness.h"

namespace {

// Drives the file extension page through keys, clicks and hand-made drag events, and checks that
// the list rows, the edit controls and the settings record stay in step. An ExtPage joins a record
// with six known entries, the page, and a prompt that gives a prepared answer in place of the
// dialog. Rows and table entries are matched by index, with Default fixed at row 0. A drag runs
// through OnBeginDrag, OnDragging and OnDropped, with -1 for a place outside the rows. Adding,
// deleting and dropping set m_extensionsChanged; editing a spacing or a language does not.
class FakeAddPrompt : public IAddExtensionPrompt {
public:
    // Left empty, it stands for a cancelled dialog.
    std::optional<ExtensionEntry> answer;
    int calls = 0;
    std::optional<ExtensionEntry> AskNewExtension(QWidget*) override {
        ++calls;
        return answer;
    }
};

// A page over a table of six entries: Default, a, b, c, d, e (tab spacings 8, 1 ... 5).
struct ExtPage {
    // The order of these members matters: the page is destroyed first, while the record, the
    // prompt and the host widget it was given are still alive. A host that went first would delete
    // its child widgets, and the page is not on the heap.
    PageHarness h;
    FakeAddPrompt prompt;
    CFileExtPage page;

    ExtPage() {
        // The table is replaced before Create, so that the page fills its list from these entries.
        // No two spacings are equal, so a number on the page tells which entry it came from.
        h.doc.m_extensions = {{"Default", 8}, {"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}};
        page.SetAddPrompt(&prompt);
        h.Create(page);
    }
    CExtensionList* List() const {
        return Find<CExtensionList>(page, CFileExtPage::IDC_EXTENSIONS);
    }
    QLineEdit* TabBox() const { return Find<QLineEdit>(page, CFileExtPage::IDC_TAB_SPACING); }
    QString Label() const { return Find<QLabel>(page, CFileExtPage::IDC_NAME)->text(); }

    // A row's text is the name, a tab character and the spacing; the part before the tab is the
    // name.
    QStringList ListNames() const {
        QStringList names;
        for (int i = 0; i < List()->count(); ++i)
            names << List()->item(i)->text().section('\t', 0, 0);
        return names;
    }
    QStringList TableNames() const {
        QStringList names;
        for (const ExtensionEntry& entry : h.doc.m_extensions)
            names << QString::fromStdString(entry.m_name);
        return names;
    }
    // The rows' texts and data against the table, entry by entry.
    bool Parallel() const {
        // Comparing the counts first keeps the index into the table within range in the loop
        // below.
        if (List()->count() != static_cast<int>(h.doc.m_extensions.size()))
            return false;
        for (int i = 0; i < List()->count(); ++i) {
            const ExtensionEntry& entry = h.doc.m_extensions[static_cast<std::size_t>(i)];
            const QListWidgetItem* item = List()->item(i);
            // The spacing is compared through the row's stored number, not its text, because the
            // text keeps what was typed: a row reading "08" belongs to an entry of 8, and an
            // emptied one to an entry of 0.
            if (item->text().section('\t', 0, 0) != QString::fromStdString(entry.m_name) ||
                item->data(CFileExtPage::kTabSpacingRole).toInt() != entry.m_tabSpacing)
                return false;
        }
        return true;
    }
};

} // namespace

class TestFileExtPage : public QObject {
    Q_OBJECT

private slots:
    // Creating the page fills the list and the edit controls from the record, and none of this may
    // count as a change by the user.
    void createdWithTheDefaultRowSelected() {
        PageHarness h;
        CFileExtPage page;
        QVERIFY(h.Create(page));
        auto* list = Find<CExtensionList>(page, CFileExtPage::IDC_EXTENSIONS);
        QCOMPARE(list->count(), static_cast<int>(h.doc.m_extensions.size()));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->item(0)->text(), "Default\t8");
        QCOMPARE(Find<QLabel>(page, CFileExtPage::IDC_NAME)->text(), "Default");
        QCOMPARE(Find<QLineEdit>(page, CFileExtPage::IDC_TAB_SPACING)->text(), "8");
        QVERIFY(!Find<QCheckBox>(page, CFileExtPage::IDC_ONLY_DEFAULT_TAB)->isChecked());
        QCOMPARE(h.doc.m_extensionsChanged, 0);
    }

    // Clicks beside the rows or with Ctrl never leave the edited entry unselected.
    void theSelectedRowStaysSelected() {
        ExtPage p;
        p.h.host.show();
        p.page.show();
        // The clicks below are aimed at row rectangles, which need a window that has been shown
        // and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&p.h.host));
        CExtensionList* list = p.List();
        QWidget* viewport = list->viewport();
        const QPoint row2 = list->visualItemRect(list->item(2)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, row2);
        QCOMPARE(p.Label(), "b");
        // In an ordinary list, Ctrl and a click on the selected row take the selection away. Here
        // the row has to stay, because the name label and the spacing box edit whichever row is
        // selected.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, row2);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(2)});
        const QRect last = list->visualItemRect(list->item(5));
        const QPoint below(last.center().x(), last.bottom() + 6);
        // The click below the rows is tried only when the list is tall enough to have free space
        // there.
        if (below.y() < viewport->height()) {
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, below);
            QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(2)});
        }
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(p.Label(), "b");
    }

    void selectingARowShowsIt() {
        ExtPage p;
        p.List()->setCurrentRow(3); // as the user does it: the handler runs
        QCOMPARE(p.Label(), "c");
        QCOMPARE(p.TabBox()->text(), "3");
        QVERIFY(p.Parallel());
    }

    // The row keeps the digits as typed; the entry gets them as atoi reads them.
    void editingTheTabSpacing_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("rowText");
        QTest::newRow("Default entry 12") << 0 << "12" << 12 << "Default\t12";
        QTest::newRow("08 stays 08") << 2 << "08" << 8 << "b\t08";
        QTest::newRow("emptied") << 4 << "" << 0 << "d\t";
        QTest::newRow("0") << 5 << "0" << 0 << "e\t0";
        QTest::newRow("only digits get in") << 1 << "-4x" << 4 << "a\t4";
    }

    void editingTheTabSpacing() {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, rowText);
        ExtPage p;
        p.List()->setCurrentRow(row);
        p.TabBox()->selectAll();
        // Emptying the box is an edit in itself, and each key after it is another. Typing 08 into
        // row 2 thus passes through an empty box and "0" before it ends at 8 in the entry and "08"
        // in the row.
        QTest::keyClick(p.TabBox(), Qt::Key_Backspace);
        QTest::keyClicks(p.TabBox(), typed);
        QCOMPARE(p.h.doc.m_extensions[static_cast<std::size_t>(row)].m_tabSpacing, stored);
        QCOMPARE(p.List()->item(row)->text(), rowText);
        // In the "-4x" case the minus sign and the letter are turned away by the box, which leaves
        // the 4 alone.
        QCOMPARE(p.TabBox()->text(), typed == "-4x" ? QString("4") : typed);
        QCOMPARE(p.List()->currentRow(), row);
        QVERIFY(p.Parallel());
        QCOMPARE(p.h.doc.m_extensionsChanged, 0);
    }

    void onlyDefaultTabSpacing() {
        ExtPage p;
        auto* box = Find<QCheckBox>(p.page, CFileExtPage::IDC_ONLY_DEFAULT_TAB);
        // Set by hand so that the click can be seen to clear it: another tab spacing makes the
        // measured page figures stale.
        p.h.doc.m_metricsValid = 1;
        box->click();
        QCOMPARE(p.h.doc.m_onlyDefaultTab, 1);
        QCOMPARE(p.h.doc.m_metricsValid, 0);
        // The box changes which spacing is used, not what can be edited, so the list and the
        // spacing box stay enabled.
        QVERIFY(p.List()->isEnabled() && p.TabBox()->isEnabled());
        box->click();
        QCOMPARE(p.h.doc.m_onlyDefaultTab, 0);
    }

    void addingAnExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tabs");
        QTest::newRow("as typed") << " .TXT " << 3;
        QTest::newRow("already listed") << "c" << 6;
        QTest::newRow("empty name, tab 0") << "" << 0;
    }

    // The page takes the prompt's answer as it is: blanks, the dot and capitals are kept, and a
    // name that is already listed or empty is still added. The new entry goes to the end, row 6,
    // and becomes the selected one.
    void addingAnExtension() {
        QFETCH(QString, name);
        QFETCH(int, tabs);
        ExtPage p;
        p.prompt.answer = ExtensionEntry{name.toStdString(), tabs};
        Find<QPushButton>(p.page, CFileExtPage::IDC_ADD)->click();
        QCOMPARE(p.prompt.calls, 1);
        QCOMPARE(p.List()->count(), 7);
        QCOMPARE(p.List()->currentRow(), 6);
        QCOMPARE(p.List()->item(6)->text(), name + "\t" + QString::number(tabs));
        QCOMPARE(p.h.doc.m_extensions.back().m_name, name.toStdString());
        QCOMPARE(p.h.doc.m_extensions.back().m_tabSpacing, tabs);
        QCOMPARE(p.Label(), name);
        QCOMPARE(p.TabBox()->text(), QString::number(tabs));
        QVERIFY(p.Parallel());
        QCOMPARE(p.h.doc.m_extensionsChanged, 1);
        // Lookups keep taking the first entry of a name.
        int found = 0;
        // The second "c" has spacing 6, but a lookup must still find the 3 of the earlier entry,
        // so adding a duplicate does not change how files are printed.
        if (name == "c" && p.h.doc.FindTabSpacing("c", &found))
            QCOMPARE(found, 3);
    }

    void cancellingTheAddDialogChangesNothing() {
        ExtPage p;
        p.List()->setCurrentRow(2);
        // The prompt has no answer set, so it is called once and returns nothing, as a cancelled
        // dialog would.
        Find<QPushButton>(p.page, CFileExtPage::IDC_ADD)->click();
        QCOMPARE(p.prompt.calls, 1);
        QCOMPARE(p.List()->count(), 6);
        QCOMPARE(p.List()->currentRow(), 2);
        QCOMPARE(p.TableNames(), (QStringList{"Default", "a", "b", "c", "d", "e"}));
        QCOMPARE(p.h.doc.m_extensionsChanged, 0);
    }

    void deleteNeverTakesTheDefaultRow() {
        ExtPage p;
        auto* remove = Find<QPushButton>(p.page, CFileExtPage::IDC_DELETE);
        // The page opens with row 0 selected, so this click is aimed at the Default entry and must
        // leave list, table and change mark alone.
        remove->click();
        QCOMPARE(p.List()->count(), 6);
        QCOMPARE(p.h.doc.m_extensions.size(), std::size_t(6));
        QCOMPARE(p.h.doc.m_extensionsChanged, 0);

        p.List()->setCurrentRow(3);
        remove->click();
        QCOMPARE(p.TableNames(), (QStringList{"Default", "a", "b", "d", "e"}));
        QCOMPARE(p.ListNames(), p.TableNames());
        // After a deletion the row before the deleted one is selected, and the label and the
        // spacing box follow it. Deleting row 3 leads to row 2, and deleting row 1 further down
        // leads to Default.
        QCOMPARE(p.List()->currentRow(), 2);
        QCOMPARE(p.Label(), "b");
        QCOMPARE(p.TabBox()->text(), "2");
        QCOMPARE(p.h.doc.m_extensionsChanged, 1);

        p.List()->setCurrentRow(1);
        remove->click();
        QCOMPARE(p.List()->currentRow(), 0);
        QCOMPARE(p.Label(), "Default");
        QCOMPARE(p.TabBox()->text(), "8");
        // The selection has just moved to Default, so pressing Delete again does nothing. Repeated
        // clicks therefore cannot run on into the entry that has to stay.
        remove->click();
        QCOMPARE(p.TableNames(), (QStringList{"Default", "b", "d", "e"}));
        QVERIFY(p.Parallel());
    }

    // The row goes in front of the row it is dropped on; -1 is below the last row.
    void draggingARow_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("selected");
        // Dropping row 3 on row 5 puts it in front of "e", but taking it out first moves the later
        // rows up, so it ends at 4. Dropping it on row 4 means in front of its own successor,
        // which is where it already is.
        const QStringList unchanged{"Default", "a", "b", "c", "d", "e"};
        QTest::newRow("3 onto 1") << 3 << 1 << QStringList{"Default", "c", "a", "b", "d", "e"} << 1;
        QTest::newRow("3 onto 5") << 3 << 5 << QStringList{"Default", "a", "b", "d", "c", "e"} << 4;
        QTest::newRow("3 onto 4") << 3 << 4 << unchanged << 3;
        QTest::newRow("3 onto itself") << 3 << 3 << unchanged << 3;
        QTest::newRow("3 onto Default") << 3 << 0 << unchanged << 3;
        QTest::newRow("3 below the last row") << 3 << -1 << unchanged << 3;
        QTest::newRow("last onto 1")
            << 5 << 1 << QStringList{"Default", "e", "a", "b", "c", "d"} << 1;
        QTest::newRow("1 onto last")
            << 1 << 5 << QStringList{"Default", "b", "c", "d", "a", "e"} << 4;
    }

    void draggingARow() {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QStringList, order);
        QFETCH(int, selected);
        ExtPage p;
        p.List()->setCurrentRow(source);
        // The three calls are made in the order a real drag makes them. OnBeginDrag records the
        // source row, and without it OnDropped has nothing to move.
        QVERIFY(p.page.OnBeginDrag(source));
        p.page.OnDragging(target);
        p.page.OnDropped(target);
        QCOMPARE(p.ListNames(), order);
        QCOMPARE(p.TableNames(), order);
        QVERIFY(p.Parallel());
        QCOMPARE(p.List()->currentRow(), selected);
        // The label must name the moved entry at its new row, which shows that the selection
        // travelled with the entry instead of staying at the old index.
        QCOMPARE(p.List()->item(selected)->text().section('\t', 0, 0), p.Label());
        QCOMPARE(p.h.doc.m_extensionsChanged, 1); // every drop, moved or not
        // The drop clears the mark both in the page and in the line the list draws, even if no row
        // moved.
        QCOMPARE(p.page.InsertMark(), -1);
        QCOMPARE(p.List()->InsertionLine(), -1);
    }

    void noDragFromTheDefaultRowOrBelowTheRows_data() {
        QTest::addColumn<int>("pressed");
        QTest::newRow("Default row") << 0;
        QTest::newRow("below the last row") << -1;
    }

    void noDragFromTheDefaultRowOrBelowTheRows() {
        QFETCH(int, pressed);
        ExtPage p;
        QVERIFY(!p.page.OnBeginDrag(pressed));
        // The refused start leaves no drag under way, so this drop on a valid row has to be
        // ignored. The change mark stays at 0, unlike after a drop that ends a real drag.
        p.page.OnDropped(2);
        QCOMPARE(p.TableNames(), (QStringList{"Default", "a", "b", "c", "d", "e"}));
        QCOMPARE(p.ListNames(), p.TableNames());
        QCOMPARE(p.h.doc.m_extensionsChanged, 0);
    }

    // Over the Default row no drop is possible and the mark stays; outside all rows it goes.
    void insertionMarkWhileDragging() {
        ExtPage p;
        p.List()->setCurrentRow(2);
        QVERIFY(p.page.OnBeginDrag(2));
        // OnDragging returns whether a drop is possible at the given row, and sets the mark as it
        // does so. The two do not always go together: over Default it refuses while the mark
        // remains at 4.
        QVERIFY(p.page.OnDragging(4));
        QCOMPARE(p.page.InsertMark(), 4);
        QCOMPARE(p.List()->InsertionLine(), 4);
        QVERIFY(!p.page.OnDragging(0));
        QCOMPARE(p.page.InsertMark(), 4);
        QVERIFY(p.page.OnDragging(1));
        QCOMPARE(p.List()->InsertionLine(), 1);
        QVERIFY(!p.page.OnDragging(-1));
        QCOMPARE(p.page.InsertMark(), -1);
        QCOMPARE(p.List()->InsertionLine(), -1);
    }

    // Drops delivered to the list as Qt delivers them: the row under the pointer decides.
    void dropEventsOnTheList() {
        ExtPage p;
        p.h.host.show();
        p.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.h.host));
        CExtensionList* list = p.List();
        QWidget* viewport = list->viewport();
        const QRect last = list->visualItemRect(list->item(5));
        const QPoint below(last.center().x(), last.bottom() + 6);
        if (below.y() >= viewport->height())
            QSKIP("the list is too short to leave room below its last row");

        // Qt delivers a drop only to the widget that accepted the drag's entry.
        auto drop = [&](int source, const QPoint& at) {
            list->setCurrentRow(source);
            QVERIFY(p.page.OnBeginDrag(source));
            // The events only borrow the drag data, and no QDrag takes it over here, so it is held
            // until the drop has been handled.
            std::unique_ptr<QMimeData> data(list->MakeDragData(source));
            QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent event(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };

        // The free space below the rows counts as no row: nothing moves, but the finished drop
        // still sets the change mark.
        drop(3, below);
        QCOMPARE(p.TableNames(), (QStringList{"Default", "a", "b", "c", "d", "e"}));
        QCOMPARE(p.ListNames(), p.TableNames());
        QCOMPARE(p.h.doc.m_extensionsChanged, 1);

        // Row 3 holds "c", and the drop in the middle of row 1 puts it in front of "a". The later
        // checks in this test start from this new order.
        drop(3, list->visualItemRect(list->item(1)).center());
        QCOMPARE(p.TableNames(), (QStringList{"Default", "c", "a", "b", "d", "e"}));
        QCOMPARE(p.ListNames(), p.TableNames());

        // Moving over the Default row offers no drop; over another row it marks that row.
        {
            list->setCurrentRow(4);
            QVERIFY(p.page.OnBeginDrag(4));
            std::unique_ptr<QMimeData> data(list->MakeDragData(4));
            const QPoint overRow2 = list->visualItemRect(list->item(2)).center();
            const QPoint overDefault = list->visualItemRect(list->item(0)).center();
            QDragEnterEvent enter(overRow2, Qt::MoveAction, data.get(), Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QDragMoveEvent toRow2(overRow2, Qt::MoveAction, data.get(), Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(viewport, &toRow2);
            QVERIFY(toRow2.isAccepted());
            QCOMPARE(list->InsertionLine(), 2);
            QDragMoveEvent toDefault(overDefault, Qt::MoveAction, data.get(), Qt::LeftButton,
                                     Qt::NoModifier);
            QApplication::sendEvent(viewport, &toDefault);
            // Refusing the move makes the pointer show that no drop is possible here, while the
            // line stays at row 2, the last row where one was.
            QVERIFY(!toDefault.isAccepted());
            QCOMPARE(list->InsertionLine(), 2);
            p.page.OnDropped(-1); // Qt ends a drag refused over the Default row outside any row
            QCOMPARE(list->InsertionLine(), -1);
            QCOMPARE(p.TableNames(), (QStringList{"Default", "c", "a", "b", "d", "e"}));
        }

        // Data from anywhere else is not a row of this list.
        CExtensionList other;
        list->setCurrentRow(2);
        // A drag is started on this list first, so that the refusal below is due to the data
        // coming from another list and not to a missing drag. The row number is 2 in both, so it
        // cannot be what tells them apart.
        QVERIFY(p.page.OnBeginDrag(2));
        std::unique_ptr<QMimeData> foreign(other.MakeDragData(2));
        QDragEnterEvent enter(list->visualItemRect(list->item(4)).center(), Qt::MoveAction,
                              foreign.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(p.TableNames(), (QStringList{"Default", "c", "a", "b", "d", "e"}));
        QVERIFY(p.Parallel());
    }

    // Real presses and moves: on the offscreen platform a drag ends at once, outside any row.
    void pressAndMoveStartsADragOnlyOffTheDefaultRow_data() {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("changed");
        QTest::newRow("Default row") << 0 << 0;
        QTest::newRow("row 2") << 2 << 1;
    }

    void pressAndMoveStartsADragOnlyOffTheDefaultRow() {
        QFETCH(int, pressed);
        QFETCH(int, changed);
        ExtPage p;
        p.h.host.show();
        p.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.h.host));
        CExtensionList* list = p.List();
        const QPoint at = list->visualItemRect(list->item(pressed)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // The press alone selects the row, on Default too; only the moves that follow decide
        // whether a drag begins.
        QCOMPARE(list->currentRow(), pressed);
        // The view arms the drag on a first move with the button held and starts it once the
        // pointer went far enough.
        for (int step = 1; step <= 2; ++step) {
            // The two moves go two and four times the start distance from the press, so both lie
            // beyond the threshold.
            const QPointF to = at + QPoint(0, step * 2 * QApplication::startDragDistance());
            // A move event names no button as its cause but reports the left one as held down;
            // without the held button the view would not see a drag.
            QMouseEvent move(QEvent::MouseMove, to, list->viewport()->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
        }
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // From row 2 the drag begins and ends outside the rows, which counts as a drop that moves
        // nothing, so only the change mark shows that it took place. From Default no drag begins
        // and the mark stays at 0.
        QCOMPARE(p.h.doc.m_extensionsChanged, changed);
        QCOMPARE(p.TableNames(), (QStringList{"Default", "a", "b", "c", "d", "e"}));
        QVERIFY(p.Parallel());
    }

    // Each listed extension has a language, Automatic unless chosen; the Default row stands
    // for files of no listed extension and keeps Automatic. The helper is asked for its
    // names once, when the box is first opened, never while the page is only shown.
    void aLanguagePerExtensionRow() {
        ExtPage p;
        // Counts the calls to the source, so that the test can tell when the names are fetched and
        // that they are fetched just once.
        int asked = 0;
        p.page.SetLanguageSource([&asked] {
            ++asked;
            return std::vector<std::string>{"C", "Python", "Rust"};
        });
        p.h.doc.m_extensions[4].m_language = "Klingon"; // a name the helper no longer has
        auto* box = Find<CLanguageBox>(p.page, CFileExtPage::IDC_LANGUAGE);
        QVERIFY(box);
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->currentText(), "Automatic");
        p.List()->setCurrentRow(3);
        QVERIFY(box->isEnabled());
        QCOMPARE(box->currentText(), "Automatic");
        // Selecting rows has shown their languages by now, but from the record alone, without a
        // call to the source.
        QCOMPARE(asked, 0);

        box->LoadLanguages();
        box->LoadLanguages();
        QCOMPARE(asked, 1);
        // Automatic comes first, followed by the three names from the source. Loading a second
        // time neither asks again nor adds the names twice.
        QCOMPARE(box->count(), 4);
        const int python = box->findText("Python");
        QVERIFY(python > 0);
        // Setting the index from code does not emit activated in Qt, so the signal is sent by
        // hand. The page stores a language on that signal, which keeps a mere change of row from
        // being taken for a choice.
        box->setCurrentIndex(python);
        emit box->activated(python); // as a choice in the open list reports it
        QCOMPARE(p.h.doc.m_extensions[3].m_language, "Python");
        QCOMPARE(p.h.doc.FindLanguage("c"), "Python");
        QCOMPARE(p.h.doc.FindLanguage("b"), "");

        p.List()->setCurrentRow(4);
        // A stored name that the source does not offer is still shown, so visiting the row does
        // not lose it.
        QCOMPARE(box->currentText(), "Klingon");
        p.List()->setCurrentRow(1);
        QCOMPARE(box->currentText(), "Automatic");
        p.List()->setCurrentRow(3);
        QCOMPARE(box->currentText(), "Python");
        // Index 0 is Automatic; choosing it takes back the Python stored for this entry.
        box->setCurrentIndex(0);
        emit box->activated(0);
        QCOMPARE(p.h.doc.m_extensions[3].m_language, "");
        p.List()->setCurrentRow(0);
        QVERIFY(!box->isEnabled());
        QCOMPARE(asked, 1);
        QVERIFY(p.Parallel());
        QCOMPARE(p.h.doc.m_extensionsChanged, 0);
    }

    void restoreOriginalSettingsShowsTheReloadedTable() {
        ExtPage p;
        p.List()->setCurrentRow(4);
        p.TabBox()->setText("07");
        Find<QCheckBox>(p.page, CFileExtPage::IDC_ONLY_DEFAULT_TAB)->click();
        // Saving first puts the edited values into the store, so the restore has something to
        // remove. Without it, reloading alone would bring the defaults back and prove nothing
        // about the removal.
        p.h.doc.SaveSettings();
        p.h.Restore(p.page);
        QCOMPARE(p.List()->currentRow(), 0);
        QVERIFY(p.Parallel());
        QCOMPARE(p.List()->item(0)->text(), "Default\t8");
        QCOMPARE(p.Label(), "Default");
        QCOMPARE(p.TabBox()->text(), "8");
        // The six test entries are gone: the page now shows the default table, with Default
        // selected and its spacing of 8, not the 07 typed into another row.
        QVERIFY(p.TableNames() != (QStringList{"Default", "a", "b", "c", "d", "e"}));
        QVERIFY(!Find<QCheckBox>(p.page, CFileExtPage::IDC_ONLY_DEFAULT_TAB)->isChecked());
    }
};

// Supplies main with a QApplication, which the widgets need. A slot with a partner ending in _data
// runs once for each of its rows, and each run builds its own ExtPage, so no state passes from one
// row to the next.
QTEST_MAIN(TestFileExtPage)
#include "tst_fileextpage.moc"
