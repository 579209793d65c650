// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every tab of the running shell, the preview and the changed dialogs, and checks
// each shows its controls. With QUENDERLY_SCREENSHOT_DIR set (scripts/screenshot) the images are
// saved.
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QtTest>

#include "app/AboutDialog.h"
#include "app/Commands.h"
#include "app/PreviewWidget.h"
#include "pages/FontChooser.h"
#include "platform/DialogKeys.h"
#include "platform/QtMessageBox.h"
#include "platform/Translations.h"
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
    void dialogs();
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
    // The status bar after Print all: what was printed where, and the printer in use.
    f.dialogs.pdfPath = f.files.filePath("printed.pdf");
    f.Frame().OnCommand(ID_FILE_PRINT_DIRECT);
    QVERIFY(!f.Frame().StatusNote().isEmpty());
    QCoreApplication::processEvents();
    const QImage status = f.Frame().statusBar()->grab().toImage();
    QVERIFY(Colours(status, status.rect()) > 2);
    Save(status, QStringLiteral("status-bar"));

    f.Frame().OnCommand(ID_FILE_PRINT_PREVIEW);
    QVERIFY(f.Frame().IsPreviewOpen());
    // The preview draws its pages once it is shown; wait until they are on the window.
    QImage preview;
    QTRY_VERIFY((preview = f.Frame().grab().toImage(), Colours(preview, preview.rect()) > 2));
    Save(preview, QStringLiteral("preview"));
    const QImage tools = f.Frame().Preview()->ToolBar()->grab().toImage();
    QVERIFY(Colours(tools, tools.rect()) > 2);
    Save(tools, QStringLiteral("preview-toolbar"));
}

// The dialogs the program changed, shown without waiting on them.
void TestScreenshot::dialogs() {
    AppFixture f;
    f.Start({f.MakeFile("notes.txt")});
    auto shoot = [](QWidget& dialog, const QString& name) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage shot = dialog.grab().toImage();
        QVERIFY2(Colours(shot, shot.rect()) > 2, qPrintable(name));
        Save(shot, name);
        dialog.hide();
    };
    CAboutDialog about(&f.Frame());
    shoot(about, QStringLiteral("about"));

    QPrinter& printer = f.printer.Printer();
    const PrinterChoice before = CurrentChoice(printer);
    CQtPrintDialog print(&printer, &f.Frame());
    print.setOption(QAbstractPrintDialog::PrintPageRange, true);
    print.show();
    SelectInDialog(print, before);
    print.OfferPageList();
    GivePrintDialogKeys(print);
    // The options half, with the Pages field, is folded away at first.
    for (QPushButton* button : print.findChildren<QPushButton*>()) {
        if (button->text().endsWith(QLatin1String(">>")))
            button->click();
    }
    if (auto* pages = print.findChild<QRadioButton*>("pagesRadioButton")) {
        pages->setChecked(true);
        if (auto* list = print.findChild<QLineEdit*>("pagesLineEdit"))
            list->setText("1,3-5");
    }
    shoot(print, QStringLiteral("print-dialog"));

    const auto setup = CQtPrintDialogs::BuildPageSetup(printer, &f.Frame());
    shoot(*setup, QStringLiteral("page-setup"));

    QFont font("Courier New");
    font.setPointSize(10);
    const auto chooser = CQtFontChooser::Build(font, true, &f.Frame());
    shoot(*chooser, QStringLiteral("font-chooser"));

    const auto question = CQtMessageBox::Build(
        "The settings were changed since they were last saved. Save them for the next start?",
        "Quenderly", MB_YESNOCANCEL | MB_ICONWARNING, &f.Frame());
    shoot(*question, QStringLiteral("exit-question"));
}

// In the user's language, as the program starts: scripts/screenshot runs it in C, and
// in German for a look at the translated window.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallTranslations(app);
    TestScreenshot test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_screenshot.moc"
