// SPDX-License-Identifier: GPL-3.0-or-later
// Windows on a 1024 x 768 screen: Qt's offscreen platform takes its screens from a JSON
// file named in the platform argument, so the screen is set up before the application.
#include <QDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "app/Commands.h"
#include "app/PreviewWidget.h"
#include "tests/app/AppFixture.h"

namespace {

void Store(MemoryStore& store, const QList<int>& values) {
    const char* names[] = {"normal.flags", "normal.showCmd", "normal.left",
                           "normal.top",   "normal.right",   "normal.bottom"};
    for (int i = 0; i < values.size(); ++i)
        store.WriteProfileInt("Window placement", names[i], values[i]);
}

bool Inside(const QRect& rect, const QRect& area) {
    return area.contains(rect);
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT

private slots:
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void theScreenIsSmall() {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1024, 768));
    }

    // The first preview grows the window by 200 x 200 only as far as the screen reaches.
    void previewGrowthStaysOnScreen() {
        AppFixture f;
        f.Start({f.MakeFile("a.txt")});
        f.Frame().show();
        f.Frame().setGeometry(100, 80, 900, 620);
        f.Frame().OnCommand(ID_FILE_PRINT_PREVIEW);
        QVERIFY(f.Frame().IsPreviewOpen());
        const QRect grown = f.Frame().frameGeometry(); // the frame too
        QVERIFY2(Inside(grown, QRect(0, 0, 1024, 768)), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(grown.x())
                                                                       .arg(grown.y())
                                                                       .arg(grown.width())
                                                                       .arg(grown.height())));
        QCOMPARE(grown.size(), QSize(1024, 768));
        f.Frame().Preview()->Close();
        QCOMPARE(f.Frame().geometry(), QRect(100, 80, 900, 620));
    }

    // Dialogs stay on the screen: one shown partly below it comes back up, one taller than
    // it is made as tall as the screen, and Qt's print dialog grown by its options stays.
    void dialogsStayOnTheScreen() {
        AppFixture f;
        f.Start();
        const QRect screen(0, 0, 1024, 768);
        const auto describe = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };

        QDialog low;
        low.resize(400, 300);
        low.move(800, 600);
        low.show();
        QTRY_VERIFY2(Inside(low.frameGeometry(), screen),
                     qPrintable(describe(low.frameGeometry())));
        QCOMPARE(low.size(), QSize(400, 300));

        QDialog tall;
        tall.resize(500, 1400);
        tall.show();
        QTRY_VERIFY2(Inside(tall.frameGeometry(), screen),
                     qPrintable(describe(tall.frameGeometry())));

        QPrintDialog print(&f.printer.Printer(), &f.Frame());
        print.move(300, 400);
        print.show();
        QTRY_VERIFY2(Inside(print.frameGeometry(), screen),
                     qPrintable(describe(print.frameGeometry())));
        QPushButton* options = nullptr;
        for (QPushButton* button : print.findChildren<QPushButton*>()) {
            if (button->text().contains("Options"))
                options = button;
        }
        QVERIFY(options);
        const int before = print.height();
        options->click();
        QTRY_VERIFY(print.height() > before);
        QTRY_VERIFY2(Inside(print.frameGeometry(), screen),
                     qPrintable(describe(print.frameGeometry())));
        print.reject();
    }

    // A placement stored on another screen layout (off every screen, or a strip) opens on
    // this screen at a usable size.
    void storedPlacementsComeBackOnScreen_data() {
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("far right") << QList<int>{0, 1, 5000, 100, 5640, 580};
        QTest::newRow("strip") << QList<int>{0, 1, 5000, 100, 9708, 150};
        QTest::newRow("above the top") << QList<int>{0, 1, 200, -900, 900, -400};
        QTest::newRow("larger than the screen") << QList<int>{0, 1, 0, 0, 3000, 2000};
    }
    void storedPlacementsComeBackOnScreen() {
        QFETCH(QList<int>, stored);
        AppFixture f;
        Store(f.store, stored);
        f.Start();
        f.Frame().show();
        const QRect rect = f.Frame().frameGeometry();
        QVERIFY2(Inside(rect, QRect(0, 0, 1024, 768)), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(rect.x())
                                                                      .arg(rect.y())
                                                                      .arg(rect.width())
                                                                      .arg(rect.height())));
        // At least what the window's controls need.
        QVERIFY(f.Frame().width() >= f.Frame().minimumSizeHint().width());
        QVERIFY(f.Frame().height() >= f.Frame().minimumSizeHint().height());
        QVERIFY(f.Frame().height() > 50);
    }
};

int main(int argc, char** argv) {
    QTemporaryDir dir;
    QFile config(dir.filePath("screens.json"));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024,
                   "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
    QApplication app(argc, argv);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
