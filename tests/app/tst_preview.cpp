// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "app/PreviewWidget.h"
#include "engine/PrintFile.h"
#include "job/FileListModel.h"
#include "job/PrintJob.h"
#include "platform/QtPrinterSettings.h"
#include "run/JobProgress.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

// A job of blank sheets: empty files under "new sheet per file" give one sheet each.
class tst_Preview : public QObject {
    Q_OBJECT

private:
    // One directory serves the whole run and is not renewed by init(), so names such as f1.txt
    // recur from test to test. Opening with WriteOnly truncates what an earlier test left there.
    QTemporaryDir m_dir;
    std::unique_ptr<CQuenderlyDoc> m_doc;
    std::unique_ptr<CFileListModel> m_list;
    FakeMessageBox m_messages;
    std::unique_ptr<CQtPrinterSettings> m_printer;
    // Built from the document, the list and the message box, so it is declared after them. It
    // outlives the previews, which are locals of the tests; that is why its state can still be
    // checked once a preview is gone.
    std::unique_ptr<CPrintJob> m_job;
    CSilentProgress m_progress;

    // Numbers the files from 1, so a count of 3 gives f1.txt to f3.txt, and a count of 0 adds
    // nothing. A failed QVERIFY returns from this helper only: the test is marked as failed, but
    // its caller runs on.
    void AddEmptyFiles(int count) {
        for (int i = 1; i <= count; ++i) {
            const QString path = m_dir.filePath(QString("f%1.txt").arg(i));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            m_list->AddFile(path.toStdString());
        }
    }

    void AddTextFile(const QString& name, const QByteArray& text) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closing flushes the buffered text, so whoever reads the path from AddFile on finds the
        // whole file.
        file.close();
        m_list->AddFile(path.toStdString());
    }

    // Looks for one pixel darker than gray 160 and stops at the first. QRect's bottom() and
    // right() belong to the area, hence the <=: a QRect(x, y, 3, 1) covers x to x + 2 in a single
    // row. The area must lie inside the image.
    static bool HasInk(const QImage& image, const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 160)
                    return true;
            }
        }
        return false;
    }

    // Hands back a preview neither opened nor shown; each test does that itself, after attaching
    // its spies where it needs them. The progress is passed as a pointer to a member, so it
    // outlives the preview. The zoom test counts on the size of 800 x 600.
    std::unique_ptr<CPreviewWidget> MakePreview() {
        auto preview = std::make_unique<CPreviewWidget>(*m_job, *m_printer);
        preview->SetProgress(&m_progress);
        preview->resize(800, 600);
        return preview;
    }

private slots:
    // Qt Test calls this before each test function and each data row, so settings changed by one
    // test do not reach the next.
    void init() {
        m_doc = std::make_unique<CQuenderlyDoc>();
        // The tests count on one sheet per file; drawsTheCellsAndTheirSeparators() sets another
        // break so that its files share a sheet.
        m_doc->SetPageBreakOption(BREAK_PHYSICAL_PAGE);
        m_list = std::make_unique<CFileListModel>(*m_doc);
        // The message box is a plain member and is not rebuilt here, so its record has to be
        // emptied by hand for the box counts to start at 0.
        m_messages.messages.clear();
        m_printer = std::make_unique<CQtPrinterSettings>(CQtPrinterSettings::Source::PdfStandIn);
        m_job = std::make_unique<CPrintJob>(*m_doc, *m_list, m_messages);
    }

    void navigatesAndDescribesThePagesShown() {
        AddEmptyFiles(5);
        auto preview = MakePreview();
        // Attached before Open(), because opening already emits the first status text, which is
        // read just below.
        QSignalSpy status(preview.get(), &CPreviewWidget::statusTextChanged);
        QVERIFY(preview->Open());
        QCOMPARE(preview->PageCount(), 5);
        QCOMPARE(status.last().at(0).toString(), QString("Sheet 1 of 5"));

        preview->NextPage();
        QCOMPARE(preview->StatusText(), QString("Sheet 2 of 5"));
        preview->SetTwoPages(true);
        QCOMPARE(preview->StatusText(), QString("Sheets 2-3 of 5"));
        // With two sheets shown a step is two sheets: from 2-3 to 4-5. The next step would lead to
        // 6, past the end, and stops at 5 instead.
        preview->NextPage();
        QCOMPARE(preview->CurrentPage(), 4);
        preview->NextPage();
        QCOMPARE(preview->CurrentPage(), 5);
        // The last page has no partner: one page, the one-page description.
        QCOMPARE(preview->ShownPageCount(), 1);
        QCOMPARE(status.last().at(0).toString(), QString("Sheet 5 of 5"));
        preview->NextPage();
        QCOMPARE(preview->CurrentPage(), 5);

        // Back to single sheets, so that Page Up is expected to go from 5 to 4.
        preview->SetTwoPages(false);
        // Shown, the preview holds the focus and the page keys reach it.
        preview->show();
        // Until its window is active the application has no focus widget, and the comparison below
        // would fail.
        QVERIFY(QTest::qWaitForWindowActive(preview.get()));
        QCOMPARE(QApplication::focusWidget(), preview.get());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QCOMPARE(preview->CurrentPage(), 4);
        QTest::keyClick(preview.get(), Qt::Key_Home);
        QCOMPARE(preview->CurrentPage(), 1);
        // Already on the first sheet: stepping back stays there, as stepping on did at the last.
        preview->PreviousPage();
        QCOMPARE(preview->CurrentPage(), 1);
        QTest::keyClick(preview.get(), Qt::Key_End);
        QCOMPARE(preview->StatusText(), QString("Sheet 5 of 5"));
    }

    // The sheet field takes a number with Enter and follows the sheet shown; the total
    // stands beside it. The tool bar's buttons are reached by Tab, and their underlined
    // letters press them with Alt.
    void sheetFieldAndKeysSteerThePreview() {
        AddEmptyFiles(7);
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        preview->show();
        QVERIFY(QTest::qWaitForWindowActive(preview.get()));
        QSpinBox* field = preview->SheetField();
        QCOMPARE(field->maximum(), 7);
        QCOMPARE(preview->findChild<QLabel*>("sheetTotal")->text(), QString("of 7"));
        field->setFocus();
        // With the old number selected the typed digit replaces it; otherwise it would be added to
        // the text already in the field.
        field->selectAll();
        QTest::keyClicks(field, "6");
        QCOMPARE(preview->CurrentPage(), 1); // not before Enter
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(preview->CurrentPage(), 6);
        QCOMPARE(preview->StatusText(), QString("Sheet 6 of 7"));
        field->selectAll();
        QTest::keyClicks(field, "7");
        // Qt tells the main Return key from the keypad's Enter, so each is tried once.
        QTest::keyClick(field, Qt::Key_Enter);
        QCOMPARE(preview->CurrentPage(), 7);
        // The other direction: a sheet chosen elsewhere has to appear in the field.
        preview->ShowPage(2);
        QCOMPARE(field->value(), 2);

        // A button pressed by its letter shows its press before it acts.
        preview->setFocus();
        // Starting from sheet 2, N leads to 3 and R back to 2; T and O turn the two-sheet view on
        // and off, W and S fit the width and the sheet. Each result is awaited before the next
        // key, as the action follows only after the key event has returned.
        QTest::keyClick(preview.get(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(preview->CurrentPage(), 3);
        QTest::keyClick(preview.get(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(preview->CurrentPage(), 2);
        QTest::keyClick(preview.get(), Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(preview->IsTwoPages());
        QTest::keyClick(preview.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(!preview->IsTwoPages());
        QTest::keyClick(preview.get(), Qt::Key_W, Qt::AltModifier);
        QTRY_VERIFY(preview->FitsWidth());
        QTest::keyClick(preview.get(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!preview->FitsWidth());
        QTest::keyClick(preview.get(), Qt::Key_G, Qt::AltModifier);
        // The cast gives both sides the same type, which the comparison needs.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));

        // Tab walks the buttons of the tool bar.
        QSet<QString> reached;
        preview->setFocus();
        // Each Tab goes to whatever holds the focus by then, so the walk moves on by itself.
        // Twenty is only a bound: going round more than once does no harm, as the texts are
        // gathered in a set.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Other widgets on the way, such as the sheet field, fail the cast and are passed
            // over.
            if (auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget()))
                reached << button->defaultAction()->text();
        }
        for (const char* text : {"&Print...", "&Next Sheet", "Fit &Width", "&Close"})
            QVERIFY2(reached.contains(text), text);
    }

    // Fitted to the width, the sheet is as wide as the window less the scroll bar, and
    // taller than the window; fitted to the sheet, all of it shows again.
    void fitsTheWidthOrTheSheet() {
        AddEmptyFiles(1);
        // Upright paper in a window wider than tall: only so is the sheet fitted to the width sure
        // to be higher than the view.
        m_printer->SetLandscape(false);
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        preview->show();
        // Showing lays out the window through events; the sizes are measured only after these have
        // been handled.
        QCoreApplication::processEvents();
        const QSize whole = preview->SheetSize();
        QWidget* viewport = preview->findChild<QScrollArea*>()->viewport();
        preview->FitWidth();
        QCoreApplication::processEvents();
        QVERIFY(preview->FitsWidth());
        // Fitting to the width changes what a zoom of 1.0 stands for, not the factor itself.
        QCOMPARE(preview->Zoom(), 1.0);
        // Up to 60 pixels may go to the space around the sheet, but it may not be wider than the
        // view.
        QVERIFY2(preview->SheetSize().width() > viewport->width() - 60 &&
                     preview->SheetSize().width() <= viewport->width(),
                 qPrintable(
                     QString("%1 in %2").arg(preview->SheetSize().width()).arg(viewport->width())));
        QVERIFY(preview->SheetSize().height() > viewport->height());
        QCOMPARE(preview->findChild<QScrollArea*>()->verticalScrollBar()->value(), 0);
        preview->ZoomToFit();
        QVERIFY(!preview->FitsWidth());
        QCOMPARE(preview->SheetSize(), whole);
    }

    // The last two columns steer in opposite ways: "even" is 1 for the normal case and 0 for
    // printing even sheets only, while "boxes" is the number of messages expected. Only the zero
    // rows bring up a message.
    void nothingToShowEndsTheJob_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("even");
        QTest::addColumn<int>("boxes");
        QTest::newRow("empty list") << 0 << 1 << 1 << 0;
        QTest::newRow("rows 0") << 2 << 0 << 1 << 1;
        QTest::newRow("even pages of one sheet") << 1 << 1 << 0 << 0;
    }

    void nothingToShowEndsTheJob() {
        QFETCH(int, files);
        QFETCH(int, rows);
        QFETCH(int, even);
        QFETCH(int, boxes);
        AddEmptyFiles(files);
        m_doc->SetRows(rows);
        // A single sheet has the number 1, which is odd, so with odd sheets off nothing remains to
        // show.
        if (!even) {
            m_doc->SetPrintOddPages(0);
            m_doc->SetPrintEvenPages(1);
        }
        auto preview = MakePreview();
        QVERIFY(!preview->Open());
        QVERIFY(!preview->IsOpen());
        // A refused Open() must leave the job as if never begun: not ready, no files held and no
        // status text.
        QCOMPARE(m_job->m_jobReady, 0);
        QVERIFY(m_job->m_jobFiles.empty());
        QCOMPARE(int(m_messages.messages.size()), boxes);
        QVERIFY(preview->StatusText().isEmpty());
    }

    void printAndCloseButtons() {
        AddEmptyFiles(2);
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        QSignalSpy print(preview.get(), &CPreviewWidget::printRequested);
        QSignalSpy close(preview.get(), &CPreviewWidget::closeRequested);
        // Asking to print only emits the signal and leaves the preview open; closing emits its
        // signal and ends the job as well.
        preview->PrintAction()->trigger();
        QCOMPARE(print.count(), 1);
        QVERIFY(preview->IsOpen());

        preview->CloseAction()->trigger();
        QCOMPARE(close.count(), 1);
        QVERIFY(!preview->IsOpen());
        QCOMPARE(m_job->m_jobReady, 0);
        QCOMPARE(m_job->m_sheetCount, 0);
    }

    void escapeCloses() {
        AddEmptyFiles(1);
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        QSignalSpy close(preview.get(), &CPreviewWidget::closeRequested);
        // The preview is not shown here; keyClick() delivers the key to the widget it is given,
        // without the wait for an active window.
        QTest::keyClick(preview.get(), Qt::Key_Escape);
        QCOMPARE(close.count(), 1);
        QVERIFY(!preview->IsOpen());
    }

    void destroyingAnOpenPreviewEndsTheJob() {
        AddEmptyFiles(3);
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        // Checked first, so that the 0 after the destruction is known to be a change.
        QCOMPARE(m_job->m_jobReady, 1);
        preview.reset();
        QCOMPARE(m_job->m_jobReady, 0);
        QCOMPARE(m_job->m_sheetCount, 0);
    }

    void zoomStepsAndFit() {
        AddEmptyFiles(2);
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        preview->show();
        QCoreApplication::processEvents();
        // Fitted, the sheet takes the height of the window less the tool bar and border.
        const QSize fit = preview->SheetSize();
        // 600 is the window's height: the fitted sheet must fill more than half of it and still
        // leave room for the tool bar.
        QVERIFY2(fit.height() > 600 / 2 && fit.height() < 600,
                 qPrintable(QString::number(fit.height())));
        preview->SetTwoPages(true);
        // Two sheets side by side share the 800 pixels of the window, so each has to be narrower
        // than 400.
        QVERIFY(preview->SheetSize().width() * 2 < 800);
        preview->SetTwoPages(false);
        QCOMPARE(preview->SheetSize(), fit);
        // The fitted size is the smallest: zooming out from 1.0 stays at 1.0.
        preview->ZoomOut();
        QCOMPARE(preview->Zoom(), 1.0);
        // Two steps of a half: 1.0 to 1.5 to 2.0.
        preview->ZoomIn();
        preview->ZoomIn();
        QCOMPARE(preview->Zoom(), 2.0);
        // One pixel is allowed for rounding.
        QVERIFY(qAbs(preview->SheetSize().height() - 2 * fit.height()) <= 1);
        // Zooming keeps the middle of the view in the middle.
        QScrollBar* vertical = preview->findChild<QScrollArea*>()->verticalScrollBar();
        QVERIFY(vertical->maximum() > 0);
        // The scroll bar's maximum plus its page step is the full height of the contents, and the
        // value plus half a page step is the middle of the view. With a maximum of 600, a page
        // step of 500 and a value of 300 that is 550 / 1100 = 0.5.
        const double middle = (vertical->value() + vertical->pageStep() / 2.0) /
                              (vertical->maximum() + vertical->pageStep());
        QVERIFY(qAbs(middle - 0.5) < 0.02);
        // More steps than are needed, to show that the zoom stops at 4.0.
        for (int i = 0; i < 20; ++i)
            preview->ZoomIn();
        QCOMPARE(preview->Zoom(), 4.0);
        preview->ZoomToFit();
        QCOMPARE(preview->Zoom(), 1.0);
        QCOMPARE(preview->SheetSize(), fit);
        // Ctrl and the wheel zoom; the wheel alone does not.
        QWidget* viewport = preview->findChild<QScrollArea*>()->viewport();
        // Sends the event to the viewport, where a scroll area takes its wheel events. sendEvent()
        // returns after the event is handled, so the zoom can be read at once. A delta of 120 is
        // one notch of a common wheel.
        auto wheel = [viewport](int delta, Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &event);
        };
        wheel(120, Qt::ControlModifier);
        QCOMPARE(preview->Zoom(), 1.5);
        wheel(120, Qt::NoModifier);
        QCOMPARE(preview->Zoom(), 1.5);
        wheel(-120, Qt::ControlModifier);
        QCOMPARE(preview->Zoom(), 1.0);
        // A bigger window fits a bigger sheet.
        preview->resize(800, 900);
        QCoreApplication::processEvents();
        QVERIFY(preview->SheetSize().height() > fit.height());
    }

    // A blank sheet is white paper; what lies on it is the planner's and the engine's.
    void rendersTheWholeSheetOnPaper() {
        AddEmptyFiles(1);
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        const QImage image = preview->RenderPage(1, QSize(210, 297));
        QCOMPARE(image.size(), QSize(210, 297));
        QCOMPARE(image.pixelColor(105, 150), QColor(Qt::white));
        const QImage& shown = preview->PageImage(1, QSize(105, 148));
        // Compares addresses, not pixels: asking again for the same sheet in the same size must
        // return the stored image.
        QCOMPARE(&preview->PageImage(1, QSize(105, 148)), &shown);
    }

    // Four one-page files on a 2 x 2 grid: each quarter of the sheet holds text, and the
    // separator runs down the left edge of the right column.
    void drawsTheCellsAndTheirSeparators() {
        m_doc->SetRows(2);
        m_doc->SetColumns(2);
        m_doc->SetPageBreakOption(BREAK_VIRTUAL_PAGE);
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            AddTextFile(name, "MMMMMMMMMMMMMMMMMMMM\nMMMMMMMMMMMMMMMMMMMM\n");
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        QCOMPARE(preview->PageCount(), 1);

        const QPrinter& printer = m_printer->Printer();
        const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
        // The job measures in printer pixels and the image is 800 wide, so one factor turns the
        // former into the latter. On paper 8000 pixels wide it is 0.1, and a cell of 3800 becomes
        // 380. The image height uses the same factor, which keeps the proportions.
        const double scale = 800.0 / paper.width();
        const QSize size(800, qRound(paper.height() * scale));
        const QImage image = preview->RenderPage(1, size);
        const int left = qRound(m_job->m_edges.left * scale);
        const int top = qRound(m_job->m_edges.top * scale);
        const int width = qRound(m_job->m_jobParams.pageWidth * scale);
        const int height = qRound(m_job->m_jobParams.pageHeight * scale);
        for (int column = 0; column < 2; ++column) {
            for (int row = 0; row < 2; ++row) {
                // Starts 4 pixels inside the cell, so that a separator on its edge is not taken
                // for text, and covers only the upper left part, where the two lines stand. With a
                // width of 380 the right column is searched from left + 384 over 190 pixels.
                const QRect cell(left + column * width + 4, top + row * height + 4, width / 2,
                                 height / 4);
                QVERIFY2(HasInk(image, cell),
                         qPrintable(QString("cell %1,%2").arg(column).arg(row)));
            }
        }
        // Half way down the upper right cell, below its text: the separator and nothing else.
        const int x = left + width;
        // Three quarters of the way down the upper row: for a height of 280, 210 below the top.
        const int y = top + height * 3 / 4;
        // Three pixels wide, as rounding may move the line by one to either side.
        QVERIFY(HasInk(image, QRect(x - 1, y, 3, 1)));
        QVERIFY(!HasInk(image, QRect(x + 6, y, 20, 1)));
    }

    // With contents the preview shows them first, and each file's sheet one later, drawn
    // as it was without them.
    void showsTheContentsFirst() {
        AddTextFile("one.txt", "first sheet text\n");
        AddTextFile("two.txt", "second sheet, other words\n");
        // The bands' printing time must not move between the two jobs.
        CPrintFile::SetClock([] { return std::time_t{86400}; });
        // The clock is static and would stay fixed for later tests. The destructor puts it back
        // even where a failed check returns early.
        const struct Restore {
            ~Restore() { CPrintFile::SetClock({}); }
        } restore;
        const QSize size(600, 424);
        QImage plain;
        {
            // The block ends the first preview, and with it its job, before the second opens on
            // the same m_job. The image is kept outside for the comparison.
            auto preview = MakePreview();
            QVERIFY(preview->Open());
            QCOMPARE(preview->PageCount(), 2);
            plain = preview->RenderPage(1, size);
        }
        m_doc->SetContents(1);
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        QCOMPARE(preview->PageCount(), 3);
        QCOMPARE(m_job->m_contentsSheets, 1);
        const QImage contents = preview->RenderPage(1, size);
        QVERIFY(HasInk(contents, QRect(QPoint(0, 0), size)));
        QVERIFY(contents != plain);
        // The match is exact, pixel for pixel: the contents may move a file's sheet from 1 to 2
        // but change nothing on it.
        QCOMPARE(preview->RenderPage(2, size), plain);
    }

    // Any page can be drawn in any order, again and again, with the same result.
    void drawsPagesInAnyOrder() {
        AddTextFile("one.txt", "first sheet text\n");
        AddTextFile("two.txt", "second sheet, other words\n");
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        QCOMPARE(preview->PageCount(), 2);
        const QSize size(600, 424);
        // The second sheet is drawn first, so its image cannot depend on the first having been
        // drawn before it.
        const QImage second = preview->RenderPage(2, size);
        const QImage first = preview->RenderPage(1, size);
        // If the two sheets looked alike, the comparisons below would pass even with the wrong
        // sheet drawn.
        QVERIFY(first != second);
        QCOMPARE(preview->RenderPage(2, size), second);
        QCOMPARE(preview->RenderPage(1, size), first);
    }
};

// Supplies main(), which creates the application and runs the private slots. The .moc file is
// included because a Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_Preview)
#include "tst_preview.moc"
