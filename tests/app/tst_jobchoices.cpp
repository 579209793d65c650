// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QtTest>

#include "app/Commands.h"
#include "app/SettingsFingerprint.h"
#include "platform/PrintDialogs.h"
#include "settings/Options.h"
#include "tests/app/AppFixture.h"

// Tests how choices made in the print dialog reach one print job without changing the stored
// settings. Some tests parse page lists or drive the Qt dialogs directly and read the result back.
// Others print five one-sheet files through the main frame with a fake dialog, then read the
// resulting PDF page by page with the pdfinfo and pdftotext programs. A fingerprint of the
// settings taken before and after a print shows that the choice stayed with the job. The metatype
// declaration lets page spans be a column of a test table.
Q_DECLARE_METATYPE(PageSpans)

namespace {

// The text of each page of a PDF, in order.
QStringList PageTexts(const QString& pdf) {
    // The page count comes first and then one pdftotext run per page, which keeps the texts apart
    // by page. If pdfinfo gives no output the count stays 0 and the list is empty, so the size
    // checks of the callers fail.
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished();
    int pages = 0;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("Pages:"))
            pages = line.mid(6).trimmed().toInt();
    }
    QStringList texts;
    for (int page = 1; page <= pages; ++page) {
        QProcess text;
        // First and last page are the same number, and the final "-" sends the text to standard
        // output.
        text.start("pdftotext",
                   {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        text.waitForFinished();
        texts << QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }
    return texts;
}

} // namespace

// The slots that print share StartFiveSheets() and build their own fixture, so no job or setting
// passes from one test to the next.
class TestJobChoices : public QObject {
    Q_OBJECT

    // Five files of one sheet each, printed by "Print..." into out.pdf.
    void StartFiveSheets(AppFixture& f) {
        QStringList names;
        for (const char* name : {"f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt"}) {
            const QString path = f.files.filePath(name);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("text of ") + name + '\n');
            names << path;
        }
        // The fixture has to be started before its document is changed. The dialog answers are set
        // before the caller sends the print command, because the fake dialog uses them at that
        // moment.
        f.Start(names);
        f.Doc().SetPageBreakOption(BREAK_PHYSICAL_PAGE); // every file on a sheet of its own
        f.dialogs.accept = true;
        f.dialogs.pdfPath = f.files.filePath("out.pdf");
    }

private slots:
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void pageLists_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<PageSpans>("spans");
        // An open range such as "5-" ends at the largest int, as the parser does not know how many
        // pages the job has.
        constexpr int kEnd = std::numeric_limits<int>::max();
        QTest::newRow("one") << "1" << true << PageSpans{{1, 1}};
        QTest::newRow("two") << "2" << true << PageSpans{{2, 2}};
        QTest::newRow("list") << "2,4" << true << PageSpans{{2, 2}, {4, 4}};
        QTest::newRow("spaces and range") << " 1 - 3 , 7" << true << PageSpans{{1, 3}, {7, 7}};
        QTest::newRow("to the end") << "5-" << true << PageSpans{{5, kEnd}};
        QTest::newRow("given order") << "4,2" << true << PageSpans{{4, 4}, {2, 2}};
        // Covers the empty text, page 0, letters, a falling range, an empty item, a missing start,
        // a double range and a fraction. The spans column is a filler here, since it is compared
        // only for valid rows.
        for (const char* bad : {"", "0", "a", "3-1", "1,,2", "-2", "1-2-3", "2.5"})
            QTest::newRow(qPrintable(QString("bad '%1'").arg(bad))) << bad << false << PageSpans{};
    }
    void pageLists() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(PageSpans, spans);
        const std::optional<PageSpans> parsed = ParsePageList(text);
        // Whether a value came back is compared first; the spans may be read only when there is
        // one.
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QVERIFY(*parsed == spans);
    }

    // Qt's dialog, shown without waiting on it, takes "2,4" in its Pages field, also for a
    // PDF file, and leaves no server-side range on the printer.
    void dialogTakesAPageList() {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("x.pdf"));
        CQtPrintDialog dialog(&printer, nullptr);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.show();
        dialog.OfferPageList();
        // The fields belong to Qt's own dialog and are found by the object names Qt gives them.
        // The check below stops the test if a Qt build names them differently.
        auto* radio = dialog.findChild<QRadioButton*>("pagesRadioButton");
        auto* edit = dialog.findChild<QLineEdit*>("pagesLineEdit");
        QVERIFY(radio && edit);
        QVERIFY(radio->isEnabled());
        radio->setChecked(true);
        edit->setText("2,4");
        // The list is read after the dialog was accepted, and the result code shows that
        // acceptance was not held back over the text.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.Listed().has_value());
        QVERIFY((*dialog.Listed() == PageSpans{{2, 2}, {4, 4}}));
        QCOMPARE(printer.printRange(), QPrinter::AllPages);
    }

    // The page set and the reverse order are read from the dialog itself, a PDF file too.
    void dialogReadsPageSetAndReverse() {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("x.pdf"));
        CQtPrintDialog dialog(&printer, nullptr);
        dialog.show();
        dialog.OfferPageList();
        auto* pageSet = dialog.findChild<QComboBox*>("pageSetCombo");
        auto* reverse = dialog.findChild<QCheckBox*>("reverse");
        QVERIFY(pageSet && reverse);
        QVERIFY(pageSet->isEnabled());
        // The index counts from 0 in the order given, so 2 picks Even.
        pageSet->setCurrentIndex(2); // All, Odd, Even
        reverse->setChecked(true);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.Choices().pageSet == DialogJobChoices::PageSet::Even);
        QVERIFY(dialog.Choices().reverse);
    }

    // Odd pages chosen in the dialog print sheets 1, 3, 5 of this job; the settings keep
    // printing both.
    void oddPagesForThisJob() {
        AppFixture f;
        StartFiveSheets(f);
        DialogJobChoices odd;
        odd.pageSet = DialogJobChoices::PageSet::Odd;
        f.dialogs.choices = odd;
        // Taken after the fixture is set up, so the page break option changed there does not count
        // as a difference.
        const std::string before = SettingsFingerprint(f.Doc());
        f.Frame().OnCommand(ID_FILE_PRINT);
        const QStringList texts = PageTexts(f.dialogs.pdfPath);
        // Sheets 1, 3 and 5 remain of the five, so the second page of the PDF carries f3.txt.
        QCOMPARE(texts.size(), 3);
        QVERIFY2(texts[1].contains("text of f3.txt"), qPrintable(texts[1]));
        QCOMPARE(SettingsFingerprint(f.Doc()), before);
        // Starts at 0 so that the expected 1 can only have been written by the getter.
        int even = 0;
        QVERIFY(f.Doc().GetPrintEvenPages(&even));
        QCOMPARE(even, 1);
    }

    // Page Setup shows its margins and pages per sheet, but greyed: the tabs set them.
    void pageSetupGreysWhatTheTabsSet() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const auto dialog = CQtPrintDialogs::BuildPageSetup(printer, nullptr);
        // The dialog must be shown first, since isVisible() below is false for a child of a hidden
        // window.
        dialog->show();
        int margins = 0;
        for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"}) {
            auto* box = dialog->findChild<QWidget*>(name);
            QVERIFY2(box, name);
            QVERIFY2(!box->isEnabled(), name);
            QVERIFY(box->isVisible());
            ++margins;
        }
        QCOMPARE(margins, 4);
        // The box for pages per sheet is not required to exist; where the dialog has one it must
        // be greyed too.
        if (auto* perSheet = dialog->findChild<QWidget*>("pagesPerSheetCombo"))
            QVERIFY(!perSheet->isEnabled());
    }

    // The pages listed print, in job pages; the dialog's reverse order turns this job round
    // and leaves the settings as they were.
    void choicesApplyToThisJobOnly() {
        AppFixture f;
        StartFiveSheets(f);
        f.dialogs.pages = {{2, 2}, {4, 4}};
        f.Frame().OnCommand(ID_FILE_PRINT);
        QStringList texts = PageTexts(f.dialogs.pdfPath);
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[0].contains("text of f2.txt"), qPrintable(texts[0]));
        QVERIFY2(texts[1].contains("text of f4.txt"), qPrintable(texts[1]));

        // With the list cleared the second print covers the five sheets again, and only the order
        // differs.
        f.dialogs.pages = {};
        // Stands for the user choosing the order in the dialog: the callback sets it on the
        // printer the dialog works on.
        f.dialogs.pick = [](QPrinter& printer) { printer.setPageOrder(QPrinter::LastPageFirst); };
        // Removing the first PDF proves that it was written and keeps the second reading from
        // finding it again.
        QVERIFY(QFile::remove(f.dialogs.pdfPath));
        const std::string before = SettingsFingerprint(f.Doc());
        f.Frame().OnCommand(ID_FILE_PRINT);
        texts = PageTexts(f.dialogs.pdfPath);
        QCOMPARE(texts.size(), 5);
        QVERIFY2(texts[0].contains("text of f5.txt"), qPrintable(texts[0]));
        QVERIFY2(texts[4].contains("text of f1.txt"), qPrintable(texts[4]));
        // Starts at -1, a value the check below would reject, so the expected 0 must come from the
        // document.
        int reverse = -1;
        QVERIFY(f.Doc().GetReverseOrder(&reverse));
        QCOMPARE(reverse, 0);
        QCOMPARE(SettingsFingerprint(f.Doc()), before);
    }
};

QTEST_MAIN(TestJobChoices)
#include "tst_jobchoices.moc"
