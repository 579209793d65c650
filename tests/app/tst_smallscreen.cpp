// SPDX-License-Identifier: GPL-3.0-or-later
// Windows on a 1024 x 768 screen: Qt's offscreen platform takes its screens from a JSON
// file named in the platform argument, so the screen is set up before the application.
#include <QDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "app/AboutDialog.h"
#include "app/Commands.h"
#include "app/PreviewWidget.h"
#include "pages/AddExtensionDlg.h"
#include "pages/FontChooser.h"
#include "platform/QtMessageBox.h"
#include "platform/Translations.h"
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

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a user operates or reads as a control's name.
bool IsControl(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->buddy() != nullptr;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// What of w a viewport can show at once: all of it, or from its top left as much as fits.
QSize Showable(const QWidget& w, const QScrollArea& holder) {
    return w.size().boundedTo(holder.viewport()->size() - QSize(2, 2));
}

// True when the viewport shows what of w it can.
bool ShownWhole(const QWidget& w, const QScrollArea& holder) {
    const QRect at(w.mapTo(holder.viewport(), QPoint()), w.size());
    const QSize shown = (at & holder.viewport()->rect()).size();
    const QSize showable = Showable(w, holder);
    return shown.width() >= showable.width() && shown.height() >= showable.height();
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
            if (button->text().endsWith(QLatin1String(">>")))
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

    // In a window shrunk below what the pages need, each page scrolls, and every control of
    // every page can be scrolled into view; one reached by focus (its access key, Tab) is
    // scrolled there by itself.
    void everyControlCanBeReached() {
        AppFixture f;
        f.Start({f.MakeFile("a.txt")});
        f.Frame().show();
        f.Frame().resize(400, 300);
        QVERIFY(QTest::qWaitForWindowActive(&f.Frame()));
        QTabWidget& tabs = *f.View().TabWidget();
        int scrolling = 0;
        int controls = 0;
        int focused = 0;
        for (int i = 0; i < CQuenderlyView::kPageCount; ++i) {
            tabs.setCurrentIndex(i);
            QCoreApplication::sendPostedEvents();
            QScrollArea& holder = *f.View().PageHolder(i);
            QWidget& page = *f.View().Page(i);
            QCOMPARE(tabs.currentWidget(), &holder);
            if (holder.verticalScrollBar()->maximum() > 0 ||
                holder.horizontalScrollBar()->maximum() > 0)
                ++scrolling;
            for (QWidget* control : page.findChildren<QWidget*>()) {
                if (!IsControl(control) || !control->isVisibleTo(&page))
                    continue;
                ++controls;
                // The whole control: ensureWidgetVisible brings a text box's cursor only.
                const QRect inPage(control->mapTo(&page, QPoint()), Showable(*control, holder));
                holder.ensureVisible(inPage.center().x(), inPage.center().y(),
                                     inPage.width() / 2 + 1, inPage.height() / 2 + 1);
                const QRect at(control->mapTo(holder.viewport(), QPoint()), control->size());
                const QString where =
                    QStringLiteral("page %1: %2 %3 at %4 in %5, page %6")
                        .arg(i)
                        .arg(control->metaObject()->className(), control->objectName(),
                             Describe(at), Describe(holder.viewport()->rect()),
                             Describe(page.geometry()));
                QVERIFY2(ShownWhole(*control, holder), qPrintable(where));
            }
            // Focus scrolls: the lowest control taking focus (not a list, which shows its
            // current row), from the top of the page.
            QWidget* lowest = nullptr;
            for (QWidget* control : page.findChildren<QWidget*>()) {
                if (IsControl(control) && !qobject_cast<QAbstractItemView*>(control) &&
                    control->isVisibleTo(&page) && (control->focusPolicy() & Qt::TabFocus) &&
                    (!lowest ||
                     control->mapTo(&page, QPoint()).y() > lowest->mapTo(&page, QPoint()).y()))
                    lowest = control;
            }
            if (!lowest)
                continue;
            ++focused;
            holder.verticalScrollBar()->setValue(0);
            holder.horizontalScrollBar()->setValue(0);
            lowest->setFocus(Qt::ShortcutFocusReason);
            QTRY_VERIFY(lowest->hasFocus());
            QTRY_VERIFY2(ShownWhole(*lowest, holder),
                         qPrintable(lowest->objectName() + " at " +
                                    Describe(QRect(lowest->mapTo(holder.viewport(), QPoint()),
                                                   lowest->size()))));
        }
        QVERIFY2(scrolling >= 3, qPrintable(QString::number(scrolling)));
        QVERIFY2(controls > 60, qPrintable(QString::number(controls)));
        QCOMPARE(focused, CQuenderlyView::kPageCount - 1);
    }

    // Each dialog of the program, Qt's print dialog with its options open, the page setup
    // and the font chooser as the program sets them up, fits the screen at no less than
    // the size its layout needs, so no control is cut off.
    void everyDialogFits() {
        AppFixture f;
        f.Start({f.MakeFile("a.txt")});
        f.Frame().show();
        const QRect screen(0, 0, 1024, 768);
        const auto check = [&](QDialog& dialog, const char* name) {
            dialog.show();
            QCoreApplication::processEvents();
            QTRY_VERIFY2(
                Inside(dialog.frameGeometry(), screen),
                qPrintable(QString::fromLatin1(name) + " at " + Describe(dialog.frameGeometry())));
            const QSize needed = dialog.minimumSizeHint();
            QVERIFY2(dialog.width() >= needed.width() && dialog.height() >= needed.height(),
                     qPrintable(QString::fromLatin1(name) + " " + Describe(dialog.geometry()) +
                                " needs " + QString::number(needed.width()) + "x" +
                                QString::number(needed.height())));
            dialog.hide();
        };
        CAboutDialog about(&f.Frame());
        check(about, "about");
        FakeMessageBox messages;
        CAddExtensionDlg add(&f.Frame(), &messages);
        check(add, "add extension");
        const auto question = CQtMessageBox::Build(
            "The settings were changed since they were last saved. Save them for the next start?",
            "Quenderly", MB_YESNOCANCEL | MB_ICONWARNING, &f.Frame());
        check(*question, "save question");
        const auto setup = CQtPrintDialogs::BuildPageSetup(f.printer.Printer(), &f.Frame());
        check(*setup, "page setup");
        QFont font("Courier New");
        font.setPointSize(10);
        const auto chooser = CQtFontChooser::Build(font, true, &f.Frame());
        check(*chooser, "font chooser");

        const auto print = CQtPrintDialogs::OpenPrint(f.printer.Printer(), &f.Frame());
        const int before = print->height();
        for (QPushButton* button : print->findChildren<QPushButton*>()) {
            if (button->text().endsWith(QLatin1String(">>")))
                button->click();
        }
        QTRY_VERIFY(print->height() > before);
        check(*print, "print with options");
        print->reject();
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
    // In the user's language: the German run has the longest words.
    InstallTranslations(app);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
