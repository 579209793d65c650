// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QPageLayout>
#include <QPageRanges>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "tests/platform/JobDriverFixture.h"
#include "tests/platform/PdfReadBack.h"

namespace {

// Runs the driver from options or dialog to the finished PDF and judges it by what is left: the
// outcome, the pages read back, the messages, the error stream and the folder's entries. A test
// fills the document and the file list, scripts the fake dialogs or sets PrintOptions, prints,
// then compares. Tests that loop over cases keep one document, printer and driver, so a setting
// from one round lasts into the next unless it is set again.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// pdfinfo's page size in whole points, as "W x H".
QString PageSize(const QString& pdf) {
    QProcess process;
    process.start("pdfinfo", {pdf});
    process.waitForFinished(60000);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const auto match = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(out);
    // If pdfinfo fails or reports no size, the result is a null string, which equals no expected
    // size.
    if (!match.hasMatch())
        return QString();
    // Rounding hides the fractions of metric paper: 595.276 x 841.89 becomes "595 x 842".
    return QString("%1 x %2")
        .arg(qRound(match.captured(1).toDouble()))
        .arg(qRound(match.captured(2).toDouble()));
}

} // namespace

// Five empty files under "new sheet per file" give five blank sheets, one per file, which
// is enough to count what the driver sends out.
class FiveSheetJob : public JobDriverTest {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running too.
        if (!PdfToolsAvailable())
            GTEST_SKIP() << "poppler-utils are not installed";
        m_doc.SetPageBreakOption(BREAK_PHYSICAL_PAGE);
        for (const char* name : {"a1.txt", "a2.txt", "a3.txt", "a4.txt", "a5.txt"})
            AddFile(name, QByteArray());
    }
};

TEST_F(FiveSheetJob, HeadlessOutputPrintsEverySheetAndLeavesNoTemporaryFile) {
    EXPECT_EQ(PrintInto(Path("out.pdf")), PrintOutcome::Printed);
    EXPECT_EQ(PdfPageCount(Path("out.pdf")), 5);
    // The list is exact and includes hidden files, so a forgotten temporary file fails the
    // comparison.
    EXPECT_EQ(Entries(),
              QStringList({"a1.txt", "a2.txt", "a3.txt", "a4.txt", "a5.txt", "out.pdf"}));
    EXPECT_EQ(HeadlessExitStatus(PrintOutcome::Printed, m_job), 0);
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_EQ(m_dialogs.printShown, 0);
}

// The dialog's range counts job pages and is applied by the driver after the odd/even
// choice has shrunk the job; pages outside the job are dropped.
TEST_F(FiveSheetJob, DialogRangeCountsJobPages) {
    struct Case {
        PageSpans pages;
        int odd, even;
        int expected; // pages in the PDF; 0 means no file at all
    };
    // Pages are counted after the odd/even choice. Even only leaves sheets 2 and 4 as job pages 1
    // and 2, so the range 2-5 prints one page and 3-3 prints none. With all five sheets, 4-9 keeps
    // pages 4 and 5.
    const Case cases[] = {
        {{}, 1, 1, 5},       {{{2, 3}}, 1, 1, 2}, {{{4, 9}}, 1, 1, 2}, {{{1, 1}, {3, 5}}, 1, 1, 4},
        {{{6, 9}}, 1, 1, 0}, {{}, 1, 0, 3},       {{}, 0, 1, 2},       {{{2, 5}}, 0, 1, 1},
        {{{3, 3}}, 0, 1, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // Each case has a file name of its own, so output from an earlier round cannot satisfy a
        // later check.
        const QString target = Path(QString("range%1.pdf").arg(n++));
        m_doc.SetPrintOddPages(c.odd);
        m_doc.SetPrintEvenPages(c.even);
        m_dialogs.pages = c.pages;
        // "Print to file" in the dialog.
        m_dialogs.choose = [&](QPrinter& printer) { printer.setOutputFileName(target); };
        const PrintOutcome outcome = m_driver.Print(m_job, PrintOptions{}, nullptr);
        if (c.expected == 0) {
            EXPECT_EQ(outcome, PrintOutcome::NothingToPrint);
            EXPECT_FALSE(QFile::exists(target));
        } else {
            EXPECT_EQ(outcome, PrintOutcome::Printed);
            EXPECT_EQ(PdfPageCount(target), c.expected);
        }
    }
    // The dialog opens once per case, also for those where nothing is left to print.
    EXPECT_EQ(m_dialogs.printShown, int(std::size(cases)));
    EXPECT_FALSE(Entries().join(' ').contains(".part"));
}

TEST_F(FiveSheetJob, DialogChoicesThatWouldFilterTwiceAreReset) {
    // The same range is given twice, here and on the printer. Applied once it leaves two pages;
    // applied again to those two it would leave only the second.
    m_dialogs.pages = {{2, 3}};
    m_dialogs.choose = [&](QPrinter& printer) {
        printer.setOutputFileName(Path("out.pdf"));
        printer.setPageOrder(QPrinter::LastPageFirst);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    };
    // Set beforehand so that the zero expected after printing can only come from the driver: the
    // dialog may have changed the paper the metrics were measured for.
    m_doc.m_metricsValid = 1;
    ASSERT_EQ(m_driver.Print(m_job, PrintOptions{}, nullptr), PrintOutcome::Printed);
    const QPrinter& printer = m_printer.Printer();
    // The shared printer outlives the job, so the dialog's order, range and margins must not stay
    // on it for the next one.
    EXPECT_EQ(printer.pageOrder(), QPrinter::FirstPageFirst);
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
    EXPECT_TRUE(ChosenPages(printer).empty());
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(0, 0, 0, 0));
    EXPECT_EQ(m_doc.m_metricsValid, 0);
    // Reverse order came from the dialog, not from the settings: it must not apply.
    EXPECT_EQ(PdfPageCount(Path("out.pdf")), 2);
}

TEST_F(FiveSheetJob, CancelledDialogPrintsNothingAndStillResetsThePrinter) {
    m_dialogs.accept = false;
    m_dialogs.choose = [&](QPrinter& printer) {
        printer.setOutputFileName(Path("out.pdf"));
        printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    };
    EXPECT_EQ(m_driver.Print(m_job, PrintOptions{}, nullptr), PrintOutcome::DialogCancelled);
    EXPECT_FALSE(QFile::exists(Path("out.pdf")));
    // The fake changed the margins before it reported the cancel, so the reset has to happen on
    // this path too.
    EXPECT_EQ(m_printer.Printer().pageLayout().margins(QPageLayout::Millimeter),
              QMarginsF(0, 0, 0, 0));
}

TEST_F(FiveSheetJob, PrintAllWithoutPrinterAsksForPdfName) {
    PrintOptions options;
    options.direct = true;
    m_dialogs.pdfName = Path("asked.pdf");
    EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Printed);
    EXPECT_EQ(m_dialogs.pdfNameAsked, 1);
    EXPECT_EQ(m_dialogs.printShown, 0);
    EXPECT_EQ(PdfPageCount(Path("asked.pdf")), 5);

    // An empty name is how the file name dialog reports that it was dismissed.
    m_dialogs.pdfName.clear();
    EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::DialogCancelled);
}

TEST_F(FiveSheetJob, CancelWhilePagesAreProducedLeavesTheTargetAsItWas) {
    // The old contents start like a PDF because a non-empty file that does not is refused as a
    // target, and the job would never reach the cancel.
    const QByteArray before = "%PDF-1.4 an older file";
    QFile old(Path("out.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(before);
    old.close();

    PrintOptions options;
    options.outputPdf = QFile::encodeName(Path("out.pdf")).toStdString();
    options.direct = true;
    // The first two updates return true and the third returns false, so the cancel arrives when
    // the job is already under way.
    m_progress.cancelAt = 2;
    EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Cancelled);
    EXPECT_EQ(ReadAll(Path("out.pdf")), before);
    EXPECT_FALSE(Entries().join(' ').contains(".part"));
}

TEST_F(FiveSheetJob, OutputTakesPaperAndOrientationOfThePrinterWithoutBorder) {
    m_printer.Printer().setPageSize(QPageSize(QPageSize::Letter));
    m_printer.SetLandscape(true);
    ASSERT_EQ(PrintInto(Path("out.pdf")), PrintOutcome::Printed);
    // Letter is 8.5 x 11 inches, 612 x 792 points at 72 per inch; landscape swaps the two.
    EXPECT_EQ(PageSize(Path("out.pdf")), "792 x 612");
    // The planner measured a borderless sheet: the text area starts at the margin itself.
    const int dpi = 1200;
    // 15 mm is about 0.5906 inch, which gives 708.66 dots at 1200 dpi, cut to 708 by the
    // conversion. A printer border added to the margin would make the edge larger.
    EXPECT_EQ(m_job.m_edges.left, int(dpi * 15.0 * 0.03937007874015748));
}

// A stopped plan opens no painter: no file, no temporary file, and a note for scripts.
TEST_F(JobDriverTest, StoppedPlanProducesNothing) {
    AddFile("a.txt", "text\n");
    struct Case {
        int rows, odd, even;
        JobStop reason;
        const char* note;
        std::size_t boxes;
    };
    // Zero rows bring up a message box as well as the note; choosing neither odd nor even pages
    // gives the note alone.
    const Case cases[] = {
        {0, 1, 1, JobStop::InvalidGrid, "rows or columns", 1},
        {1, 0, 0, JobStop::NoOddNorEven, "neither odd nor even", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        m_messages.messages.clear();
        // The stream collects text across rounds; uncleared, the second round would count two
        // lines instead of one.
        m_err.str("");
        m_doc.SetRows(c.rows);
        m_doc.SetPrintOddPages(c.odd);
        m_doc.SetPrintEvenPages(c.even);
        EXPECT_EQ(PrintInto(Path("out.pdf")), PrintOutcome::Stopped);
        EXPECT_EQ(m_job.GetStopReason(), c.reason);
        // Only the input is there, so neither a PDF nor a temporary file was left.
        EXPECT_EQ(Entries(), QStringList{"a.txt"});
        EXPECT_EQ(m_messages.messages.size(), c.boxes);
        const std::string note = m_err.str();
        EXPECT_NE(note.find(c.note), std::string::npos) << note;
        EXPECT_EQ(std::count(note.begin(), note.end(), '\n'), 1) << note;
        EXPECT_EQ(HeadlessExitStatus(PrintOutcome::Stopped, m_job), 1);
    }
}

TEST_F(JobDriverTest, EmptyListIsNothingToPrint) {
    EXPECT_EQ(PrintInto(Path("out.pdf")), PrintOutcome::NothingToPrint);
    EXPECT_TRUE(Entries().isEmpty());
    // Nothing to print counts as success for a script, and the error stream stays empty.
    EXPECT_EQ(HeadlessExitStatus(PrintOutcome::NothingToPrint, m_job), 0);
    EXPECT_TRUE(m_err.str().empty());
}

TEST_F(JobDriverTest, RefusedTargetsAreLeftUntouched) {
    const QString input = AddFile("notes.txt", "keep me\n");
    QFile::link(input, Path("link.pdf"));
    QDir(m_dir.path()).mkdir("folder");
    QFile text(Path("report.pdf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a pdf");
    text.close();

    struct Case {
        QString target;
        const char* says;
    };
    // link.pdf leads to the input, so the driver has to compare the files and not just their
    // names. report.pdf is refused for its contents despite its name.
    const Case cases[] = {
        {input, "one of the files"},
        {Path("link.pdf"), "one of the files"},
        {Path("report.pdf"), "not a PDF"},
        {Path("folder"), "folder"},
        {Path("missing/out.pdf"), "Cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        m_messages.messages.clear();
        EXPECT_EQ(PrintInto(c.target), PrintOutcome::Failed);
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_NE(m_messages.messages[0].text.find(c.says), std::string::npos)
            << m_messages.messages[0].text;
        // The message box and LastError must carry the same text, so that either can be used to
        // report the failure.
        EXPECT_EQ(m_driver.LastError(), m_messages.messages[0].text);
    }
    EXPECT_EQ(ReadAll(input), "keep me\n");
    EXPECT_EQ(ReadAll(Path("report.pdf")), "not a pdf");
    // The subfolder does not appear because Entries lists files only.
    EXPECT_EQ(Entries(), QStringList({"link.pdf", "notes.txt", "report.pdf"}));
}

TEST_F(JobDriverTest, ExistingPdfOrEmptyFileIsReplaced) {
    m_doc.SetPageBreakOption(BREAK_PHYSICAL_PAGE);
    AddFile("a.txt", QByteArray());
    // An empty file may be replaced although it lacks the PDF header.
    for (const QByteArray& before : {QByteArray("%PDF-1.4 old"), QByteArray()}) {
        QFile old(Path("out.pdf"));
        // Opening for writing truncates, so in the second round the PDF from the first becomes the
        // empty file.
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(before);
        old.close();
        // Gives the old file mode 0640, which the file that replaces it has to carry over.
        ASSERT_TRUE(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        EXPECT_EQ(PrintInto(Path("out.pdf")), PrintOutcome::Printed);
        EXPECT_TRUE(ReadAll(Path("out.pdf")).startsWith("%PDF-"));
        EXPECT_NE(ReadAll(Path("out.pdf")), before);
        // Qt reports the rights of the current user next to those of the owner, so both sets
        // appear in the expected value.
        EXPECT_EQ(QFile::permissions(Path("out.pdf")), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ReadUser | QFile::WriteUser |
                                                           QFile::ReadGroup);
    }
}

TEST_F(JobDriverTest, HeadlessWithoutPrinterOrOutputFails) {
    AddFile("a.txt", QByteArray());
    PrintOptions options;
    options.headless = true;
    EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Failed);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_NE(m_messages.messages[0].text.find("-o"), std::string::npos);
    // Without a user at hand the driver must fail rather than open a dialog that nobody can
    // answer.
    EXPECT_EQ(m_dialogs.pdfNameAsked, 0);
    EXPECT_EQ(Entries(), QStringList{"a.txt"});
}

TEST_F(JobDriverTest, UnknownQueueFailsBeforeAnythingIsRead) {
    AddFile("a.txt", QByteArray());
    PrintOptions options;
    options.headless = true;
    options.queue = "no-such-queue-here";
    EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Failed);
    EXPECT_TRUE((m_driver.LastError().find("no-such-queue-here") != std::string::npos));
    // No sheet has been counted although a file is listed, so the queue was checked before the job
    // was planned.
    EXPECT_EQ(m_job.m_sheetCount, 0);
    EXPECT_EQ(HeadlessExitStatus(PrintOutcome::Failed, m_job), 1);
}

TEST_F(JobDriverTest, PrintSetupRunsTheDialogAndRestoresMinimumMargins) {
    // Both answers make the same changes on the printer, so the resets must not depend on
    // acceptance; only the return value follows it.
    for (const bool accept : {true, false}) {
        m_dialogs.accept = accept;
        m_doc.m_metricsValid = 1;
        m_dialogs.choose = [](QPrinter& printer) {
            printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
            printer.setPageOrder(QPrinter::LastPageFirst);
        };
        EXPECT_EQ(m_driver.PrintSetup(nullptr), accept);
        EXPECT_EQ(m_printer.Printer().pageOrder(), QPrinter::FirstPageFirst);
        EXPECT_EQ(m_printer.Printer().pageLayout().margins(QPageLayout::Millimeter),
                  QMarginsF(0, 0, 0, 0));
        EXPECT_EQ(m_doc.m_metricsValid, 0);
    }
    EXPECT_EQ(m_dialogs.setupShown, 2);
}

TEST(HeadlessExitStatus, OnlyPrintedOrNothingToPrintSucceed) {
    CQuenderlyDoc doc;
    CFileListModel list(doc);
    FakeMessageBox messages;
    // This job never runs, so it has no file left out, which would turn the status of a printed
    // job into 1.
    CPrintJob job(doc, list, messages);
    const std::pair<PrintOutcome, int> cases[] = {
        {PrintOutcome::Printed, 0},   {PrintOutcome::NothingToPrint, 0},
        {PrintOutcome::Stopped, 1},   {PrintOutcome::DialogCancelled, 1},
        {PrintOutcome::Cancelled, 1}, {PrintOutcome::Failed, 1},
    };
    for (const auto& [outcome, status] : cases)
        EXPECT_EQ(HeadlessExitStatus(outcome, job), status) << int(outcome);
}

// Five one-word files, one sheet each: which sheet a job page shows can be read back.
class WordSheetJob : public JobDriverTest {
protected:
    void SetUp() override {
        if (!PdfToolsAvailable())
            GTEST_SKIP() << "poppler-utils are not installed";
        m_doc.SetPageBreakOption(BREAK_PHYSICAL_PAGE);
        // With one row and one column a sheet holds a single page, so each sheet carries just one
        // marker word.
        m_doc.SetRows(1);
        m_doc.SetColumns(1);
        for (const char* word : {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"})
            AddFile(QString(word) + ".txt", QByteArray(word) + "WORD\n");
    }

    // The marker word of every page of the PDF, in page order.
    QStringList SheetWords(const QString& pdf) {
        // One entry per page from the start: a page without a marker stays an empty string and
        // does not shift the words after it.
        QStringList found(PdfPageCount(pdf));
        for (const PdfWord& word : PdfWords(pdf)) {
            if (word.text.endsWith("WORD") && word.page >= 1 && word.page <= found.size())
                found[word.page - 1] = word.text.chopped(4);
        }
        return found;
    }
};

TEST_F(WordSheetJob, DialogRangeAppliesAfterReverseOrder) {
    struct Case {
        int odd, even, reverse;
        PageSpans pages;
        QStringList sheets;
    };
    // Reversed, the job runs ECHO, DELTA, CHARLIE, BRAVO, ALPHA, so pages 2-3 are DELTA and
    // CHARLIE; taking the range first would give CHARLIE and BRAVO. Odd sheets reversed are ECHO,
    // CHARLIE, ALPHA, and pages 1-2 keep the first two.
    const Case cases[] = {
        {1, 1, 0, {{2, 3}}, {"BRAVO", "CHARLIE"}},
        {1, 1, 1, {{2, 3}}, {"DELTA", "CHARLIE"}},
        {1, 0, 1, {{1, 2}}, {"ECHO", "CHARLIE"}},
        {0, 1, 1, {}, {"DELTA", "BRAVO"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString target = Path(QString("words%1.pdf").arg(n++));
        m_doc.SetPrintOddPages(c.odd);
        m_doc.SetPrintEvenPages(c.even);
        m_doc.SetReverseOrder(c.reverse);
        m_dialogs.pages = c.pages;
        m_dialogs.choose = [&](QPrinter& printer) { printer.setOutputFileName(target); };
        ASSERT_EQ(m_driver.Print(m_job, PrintOptions{}, nullptr), PrintOutcome::Printed);
        EXPECT_EQ(SheetWords(target), c.sheets);
    }
}

TEST_F(WordSheetJob, UnreadableFileIsLeftOutAndTheOthersPrint) {
    // Listed but never written, so reading it fails.
    m_list.AddFile(Path("gone.txt").toStdString());
    EXPECT_EQ(PrintInto(Path("out.pdf")), PrintOutcome::Printed);
    EXPECT_EQ(SheetWords(Path("out.pdf")),
              QStringList({"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}));
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_NE(m_messages.messages[0].text.find("gone.txt"), std::string::npos);
    // The outcome is Printed, yet the status is 1: a script has to learn that a file was left out.
    EXPECT_EQ(HeadlessExitStatus(PrintOutcome::Printed, m_job), 1);
}

// What the print dialog leaves on the printer, read back as job pages.
TEST(ChosenPages, ReadsTheDialogRanges) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // An empty result stands for the whole job, not for no pages.
    EXPECT_TRUE(ChosenPages(printer).empty());

    QPageRanges ranges;
    // Added out of order on purpose: the spans have to come back ascending, with the single page 1
    // as the span 1-1.
    ranges.addRange(4, 6);
    ranges.addPage(1);
    printer.setPageRanges(ranges);
    printer.setPrintRange(QPrinter::PageRange);
    EXPECT_EQ(ChosenPages(printer), (PageSpans{{1, 1}, {4, 6}}));

    // The print range decides: once it is AllPages, the ranges set above must no longer limit the
    // job.
    printer.setPrintRange(QPrinter::AllPages);
    EXPECT_TRUE(ChosenPages(printer).empty());
}
