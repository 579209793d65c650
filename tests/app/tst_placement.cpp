// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "app/WindowPlacement.h"
#include "tests/app/AppFixture.h"

namespace {

// Store() pairs values with these names by position, so the order has to stay that of
// WindowPlacement's members: read() builds the expected placement from stored[0] to stored[5] in
// the same order.
constexpr const char* kNames[] = {"normal.flags", "normal.showCmd", "normal.left",
                                  "normal.top",   "normal.right",   "normal.bottom"};

// A short list leaves the later names unwritten: {0, 1, 10, 20, 630} stores everything but
// normal.bottom, and an empty list stores nothing. More than six values would run past kNames.
void Store(MemoryStore& store, const QList<int>& values) {
    for (int i = 0; i < values.size(); ++i)
        store.WriteProfileInt("Window placement", kNames[i], values[i]);
}

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() before each test function and each data row, so they all start from the
    // same locale.
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void read_data();
    void read();
    void fit_data();
    void fit();
    void writeThenRead();
    void startUpFitsA1024Screen();
    void storedShowCommand_data();
    void storedShowCommand();
    void noStoredPlacementKeepsFirstSize();
};

void TestPlacement::read_data() {
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<bool>("applied");
    QTest::newRow("complete") << QList<int>{0, 1, 10, 20, 630, 500} << true;
    QTest::newRow("nothing stored") << QList<int>{} << false;
    QTest::newRow("bottom missing") << QList<int>{0, 1, 10, 20, 630} << false;
    // -1 counts as a missing value even where it could be a coordinate, and one such field refuses
    // the whole record. The next row shows that other negative positions are taken.
    QTest::newRow("left exactly -1") << QList<int>{0, 1, -1, 20, 630, 500} << false;
    QTest::newRow("left -2 is a position") << QList<int>{0, 1, -2, 20, 630, 500} << true;
    QTest::newRow("flags -1") << QList<int>{-1, 1, 10, 20, 630, 500} << false;
}

void TestPlacement::read() {
    QFETCH(QList<int>, stored);
    QFETCH(bool, applied);
    MemoryStore store;
    Store(store, stored);
    // Apart from showCmd these differ from the stored values of the rows, so a read that filled
    // some fields and then gave up would not compare equal to before.
    WindowPlacement placement{7, 1, 1, 2, 3, 4};
    const WindowPlacement before = placement;
    QCOMPARE(ReadPlacement(store, placement), applied);
    if (applied)
        QCOMPARE(placement, (WindowPlacement{stored[0], stored[1], stored[2], stored[3], stored[4],
                                             stored[5]}));
    else
        QCOMPARE(placement, before); // nothing changed
}

void TestPlacement::fit_data() {
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("fitted");
    // A 1024 x 768 area with a 32-pixel panel on top; 600 x 440 is usable.
    QTest::newRow("inside stays") << QRect(10, 40, 640, 480) << QRect(10, 40, 640, 480);
    // The right edge of the area is 1024, so left becomes 1024 - 600 = 424. The top stays, as 100
    // + 500 is still above the bottom edge.
    QTest::newRow("far right comes back whole")
        << QRect(5000, 100, 600, 500) << QRect(424, 100, 600, 500);
    // The bottom edge is 32 + 736 = 768, which puts the top at 768 - 500 = 268.
    QTest::newRow("far down") << QRect(10, 3000, 600, 500) << QRect(10, 268, 600, 500);
    QTest::newRow("above and left") << QRect(-300, -20, 700, 500) << QRect(0, 32, 700, 500);
    // Width is cut from 4708 to 1024 and height raised from 50 to 440. The top can stay at 100,
    // because 100 + 440 = 540 still fits.
    QTest::newRow("a strip grows usable") << QRect(5000, 100, 4708, 50) << QRect(0, 100, 1024, 440);
    QTest::newRow("larger than the area") << QRect(0, 0, 3000, 2000) << QRect(0, 32, 1024, 736);
}

void TestPlacement::fit() {
    QFETCH(QRect, rect);
    QFETCH(QRect, fitted);
    QCOMPARE(FitToArea(rect, QRect(0, 32, 1024, 736), QSize(600, 440)), fitted);
}

void TestPlacement::writeThenRead() {
    MemoryStore store;
    const WindowPlacement written{0, 3, 12, 34, 812, 634};
    WritePlacement(store, written);
    // One value for each entry of kNames and nothing more under that section.
    QCOMPARE(store.ValueCount("Window placement"), std::size_t(6));
    WindowPlacement read;
    QVERIFY(ReadPlacement(store, read));
    QCOMPARE(read, written);
}

void TestPlacement::startUpFitsA1024Screen() {
    AppFixture f;
    f.Start();
    f.Frame().hide();
    // Stored after Start(), so it is the explicit load below that reads it. Right and bottom are
    // edges, not sizes: 5600 - 5000 gives 600 wide, 500 - 100 gives 400 high.
    Store(f.store, {0, 1, 5000, 100, 5600, 500});
    // Has to come before the load, which fits the stored rectangle to this area: 1024 - 600 = 424.
    f.Frame().SetAvailableArea(QRect(0, 0, 1024, 768));
    QVERIFY(f.Frame().LoadWindowPlacement());
    // Brought back whole against the right edge, at its stored size.
    QCOMPARE(f.Frame().geometry(), QRect(424, 100, 600, 400));
}

void TestPlacement::storedShowCommand_data() {
    QTest::addColumn<int>("showCmd");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal") << 1 << false;
    // 2 is not restored as it stands: the frame opens normal, and closing it writes 1.
    QTest::newRow("minimized opens normal") << 2 << false;
    QTest::newRow("maximized") << 3 << true;
}

void TestPlacement::storedShowCommand() {
    QFETCH(int, showCmd);
    QFETCH(bool, maximized);
    AppFixture f;
    // Stored before Start(), so that the frame picks the record up while it starts.
    Store(f.store, {0, showCmd, 20, 30, 660, 510});
    f.Start();
    QCOMPARE(f.Frame().isMaximized(), maximized);
    QVERIFY(!f.Frame().isMinimized());
    // normalGeometry() is the place a maximized window goes back to, so the check holds for all
    // three rows; geometry() would give the maximized rectangle.
    QCOMPARE(f.Frame().normalGeometry().topLeft(), QPoint(20, 30));
    // Closing writes the same record back.
    QVERIFY(f.Frame().close());
    WindowPlacement saved;
    QVERIFY(ReadPlacement(f.store, saved));
    QCOMPARE(saved.showCmd, maximized ? 3 : 1);
    QCOMPARE(QPoint(saved.left, saved.top), QPoint(20, 30));
}

void TestPlacement::noStoredPlacementKeepsFirstSize() {
    AppFixture f;
    // The -1 at left makes the whole record count as not stored, though the other five values are
    // there.
    Store(f.store, {0, 1, -1, 30, 660, 510});
    f.Start();
    // The size that fits the view, not the stored one.
    QVERIFY(f.Frame().width() >= f.Frame().sizeHint().width());
    QVERIFY(f.Frame().geometry().size() != QSize(640, 480));
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
