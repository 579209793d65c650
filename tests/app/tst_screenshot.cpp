// Renders every tab of the running shell, and the preview, and checks each shows its
// controls. With QUENDERLY_SCREENSHOT_DIR set (scripts/screenshot) the images are saved.
#include <QImage>
#include <QTabBar>
#include <QtTest>

#include "app/Commands.h"
#include "app/PreviewWidget.h"
#include "tests/app/AppFixture.h"

namespace {

// How many distinct colours a region holds; a page that drew nothing has one.
int Colours(const QImage& image, const QRect& region) {
    QSet<QRgb> seen;
    for (int y = region.top(); y <= region.bottom(); y += 2)
        for (int x = region.left(); x <= region.right(); x += 2)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

void Save(const QImage& image, const QString& name) {
    const QString dir = qEnvironmentVariable("QUENDERLY_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(image.save(QDir(dir).filePath(name + ".png")));
}

} // namespace

class TestScreenshot : public QObject {
    Q_OBJECT
private slots:
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }
    void everyTab();
};

void TestScreenshot::everyTab() {
    AppFixture f;
    f.Start({f.MakeFile("notes.txt", 80), f.MakeFile("main.c", 120), f.MakeFile("main.h", 40)});
    QVERIFY(QTest::qWaitForWindowExposed(&f.Frame()));
    const char* names[] = {"files", "paper", "page", "header-footer", "font", "file-ext"};
    for (int tab = 0; tab < CQuenderlyView::kPageCount; ++tab) {
        f.ShowTab(tab);
        QCoreApplication::processEvents();
        const QImage shot = f.Frame().grab().toImage();
        QVERIFY(!shot.isNull());
        CTabPage* page = f.View().Page(tab);
        const QRect area(page->mapTo(&f.Frame(), QPoint(0, 0)), page->size());
        QVERIFY2(Colours(shot, area) > 2, names[tab]);
        // The tab strip lies below the page.
        const QWidget* bar = f.View().TabWidget()->tabBar();
        QVERIFY(bar->mapTo(&f.Frame(), QPoint(0, 0)).y() >= area.bottom());
        Save(shot, QStringLiteral("tab%1-%2").arg(tab).arg(names[tab]));
    }
    f.Frame().OnCommand(ID_FILE_PRINT_PREVIEW);
    QVERIFY(f.Frame().IsPreviewOpen());
    // The preview draws its pages once it is shown; wait until they are on the window.
    QImage preview;
    QTRY_VERIFY((preview = f.Frame().grab().toImage(), Colours(preview, preview.rect()) > 2));
    Save(preview, QStringLiteral("preview"));
}

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
