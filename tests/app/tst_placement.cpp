#include <QtTest>

#include "app/WindowPlacement.h"
#include "tests/app/AppFixture.h"

namespace {

constexpr const char* kNames[] = {"normal.flags", "normal.showCmd", "normal.left",
                                  "normal.top",   "normal.right",   "normal.bottom"};

void Store(MemoryStore& store, const QList<int>& values) {
    for (int i = 0; i < values.size(); ++i)
        store.WriteProfileInt("Window placement", kNames[i], values[i]);
}

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void read_data();
    void read();
    void clamp_data();
    void clamp();
    void writeThenRead();
    void startUpClampsOnA1024Screen();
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
    QTest::newRow("left exactly -1") << QList<int>{0, 1, -1, 20, 630, 500} << false;
    QTest::newRow("left -2 is a position") << QList<int>{0, 1, -2, 20, 630, 500} << true;
    QTest::newRow("flags -1") << QList<int>{-1, 1, 10, 20, 630, 500} << false;
}

void TestPlacement::read() {
    QFETCH(QList<int>, stored);
    QFETCH(bool, applied);
    MemoryStore store;
    Store(store, stored);
    WindowPlacement placement{7, 1, 1, 2, 3, 4};
    const WindowPlacement before = placement;
    QCOMPARE(ReadPlacement(store, placement), applied);
    if (applied)
        QCOMPARE(placement, (WindowPlacement{stored[0], stored[1], stored[2], stored[3], stored[4],
                                             stored[5]}));
    else
        QCOMPARE(placement, before); // nothing changed
}

void TestPlacement::clamp_data() {
    QTest::addColumn<QRect>("edges"); // left, top, right, bottom as x, y, width, height
    QTest::addColumn<QPoint>("topLeft");
    // A 1024 x 768 screen with 32-pixel icons.
    QTest::newRow("far right") << QRect(5000, 100, 5600, 500) << QPoint(992, 100);
    QTest::newRow("far down") << QRect(10, 3000, 600, 3400) << QPoint(10, 736);
    QTest::newRow("exactly at limit") << QRect(992, 736, 1200, 900) << QPoint(992, 736);
    QTest::newRow("one before limit") << QRect(991, 735, 1200, 900) << QPoint(991, 735);
    QTest::newRow("on screen") << QRect(0, 0, 640, 480) << QPoint(0, 0);
    QTest::newRow("negative kept") << QRect(-300, -20, 300, 400) << QPoint(-300, -20);
}

void TestPlacement::clamp() {
    QFETCH(QRect, edges);
    QFETCH(QPoint, topLeft);
    const WindowPlacement in{0, 1, edges.x(), edges.y(), edges.width(), edges.height()};
    const WindowPlacement out = ClampToScreen(in, QSize(1024, 768), QSize(32, 32));
    QCOMPARE(QPoint(out.left, out.top), topLeft);
    QCOMPARE(out.right, in.right); // right and bottom stay as stored
    QCOMPARE(out.bottom, in.bottom);
}

void TestPlacement::writeThenRead() {
    MemoryStore store;
    const WindowPlacement written{0, 3, 12, 34, 812, 634};
    WritePlacement(store, written);
    QCOMPARE(store.ValueCount("Window placement"), std::size_t(6));
    WindowPlacement read;
    QVERIFY(ReadPlacement(store, read));
    QCOMPARE(read, written);
}

void TestPlacement::startUpClampsOnA1024Screen() {
    AppFixture f;
    f.Start();
    f.Frame().hide();
    Store(f.store, {0, 1, 5000, 100, 5600, 500});
    f.Frame().SetScreenMetrics(QSize(1024, 768), QSize(32, 32));
    QVERIFY(f.Frame().LoadWindowPlacement());
    QCOMPARE(f.Frame().geometry().left(), 992);
    QCOMPARE(f.Frame().geometry().top(), 100);
    QCOMPARE(f.Frame().geometry().right() + 1, 5600); // wider now, right edge as stored
}

void TestPlacement::storedShowCommand_data() {
    QTest::addColumn<int>("showCmd");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal") << 1 << false;
    QTest::newRow("minimized opens normal") << 2 << false;
    QTest::newRow("maximized") << 3 << true;
}

void TestPlacement::storedShowCommand() {
    QFETCH(int, showCmd);
    QFETCH(bool, maximized);
    AppFixture f;
    Store(f.store, {0, showCmd, 20, 30, 660, 510});
    f.Start();
    QCOMPARE(f.Frame().isMaximized(), maximized);
    QVERIFY(!f.Frame().isMinimized());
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
    Store(f.store, {0, 1, -1, 30, 660, 510});
    f.Start();
    // The size that fits the view, not the stored one.
    QVERIFY(f.Frame().width() >= f.Frame().sizeHint().width());
    QVERIFY(f.Frame().geometry().size() != QSize(640, 480));
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
