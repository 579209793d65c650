// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "engine/PrintFile.h"
#include "tests/platform/JobDriverFixture.h"
#include "tests/platform/PdfReadBack.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The document with its creation date blanked: the one part that may differ between runs.
QByteArray WithoutDate(QByteArray pdf) {
    static const QRegularExpression date(R"(/CreationDate\s*\(D:[^)]*\))");
    return QString::fromLatin1(pdf).replace(date, "/CreationDate ()").toLatin1();
}

// Cancels once the job reports that `cancelAt` sheets are done, and remembers the furthest
// sheet it was told about.
class CancelAtSheet : public IJobProgress {
public:
    explicit CancelAtSheet(int cancelAt) : m_cancelAt(cancelAt) {}
    void Start(const std::string& label, int) override {
        m_printing = label.starts_with("Printing");
    }
    bool Update(int value, const std::string&) override {
        if (!m_printing)
            return true;
        furthest = std::max(furthest, value);
        return value < m_cancelAt;
    }
    void Finish() override { m_printing = false; }
    int furthest = -1;

private:
    int m_cancelAt;
    bool m_printing = false;
};

} // namespace

// About 60 sheets of rows that need every part of the writer: row numbers, tabs, wrapped
// long lines with their arrows, wide characters and a character beyond the BMP, drawn by
// threads that finish in any order.
class ThreadedJob : public JobDriverTest {
protected:
    void SetUp() override {
        QByteArray text;
        for (int i = 1; i <= 5000; ++i) {
            text += "line " + QByteArray::number(i) + "\tcolumn\t" + QByteArray::number(i * 7);
            if (i % 9 == 0)
                text += " " + QByteArray(180, 'w');
            if (i % 13 == 0)
                text += " \xe6\xbc\xa2\xe5\xad\x97 \xf0\x9d\x84\x9e";
            text += '\n';
        }
        m_text = AddFile("long.txt", text);
        // The bands show the printing time: runs a second apart must not differ by it.
        CPrintFile::SetClock([] { return std::time_t(1700000000); });
    }
    void TearDown() override { CPrintFile::SetClock({}); }

    // The PDF of the job at a thread count and deflate level.
    QByteArray PrintWith(int threads, int level, const QString& name) {
        PrintOptions options;
        options.headless = true;
        options.outputPdf = QFile::encodeName(Path(name)).toStdString();
        options.threads = threads;
        options.deflateLevel = level;
        EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Printed)
            << m_driver.LastError();
        return ReadAll(Path(name));
    }

    QString m_text;
};

TEST_F(ThreadedJob, SameBytesWhateverTheThreadCount) {
    for (const int level : {1, 6}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const QByteArray one = WithoutDate(PrintWith(1, level, "one.pdf"));
        ASSERT_FALSE(one.isEmpty());
        for (const int threads : {2, 4, 7}) {
            SCOPED_TRACE(testing::Message() << threads << " threads");
            const QByteArray many = WithoutDate(PrintWith(threads, level, "many.pdf"));
            // EXPECT_EQ on megabytes would print them all: compare, then say where.
            qsizetype at = 0;
            while (at < one.size() && at < many.size() && one[at] == many[at])
                ++at;
            EXPECT_TRUE(one == many) << "sizes " << one.size() << " and " << many.size()
                                     << ", first difference at byte " << at;
        }
    }
}

// Kept apart from the tests above, which the ThreadSanitizer build runs: it cannot follow
// the child processes of the tools.
TEST_F(ThreadedJob, ManyThreadsWriteAWholeDocument) {
    if (!PdfToolsAvailable())
        GTEST_SKIP() << "poppler-utils are not installed";
    PrintWith(15, -1, "many.pdf");
    EXPECT_GT(PdfPageCount(Path("many.pdf")), 50);
    QProcess qpdf;
    qpdf.start("qpdf", {"--check", Path("many.pdf")});
    ASSERT_TRUE(qpdf.waitForFinished(60000));
    EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
    bool found = false;
    for (const PdfWord& word : PdfWords(Path("many.pdf")))
        found = found || word.text == "line";
    EXPECT_TRUE(found);
}

TEST_F(ThreadedJob, CancelMidJobStopsEveryThreadAndLeavesNoFile) {
    const QByteArray before = "%PDF-1.4 an older file";
    QFile old(Path("out.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(before);
    old.close();

    for (const int threads : {1, 4, 15}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        CancelAtSheet progress(10);
        m_driver.SetProgress(&progress);
        PrintOptions options;
        options.headless = true;
        options.outputPdf = QFile::encodeName(Path("out.pdf")).toStdString();
        options.threads = threads;
        EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Cancelled);
        // The job stopped where it was cancelled, not at its end.
        EXPECT_EQ(progress.furthest, 10);
        EXPECT_EQ(ReadAll(Path("out.pdf")), before);
        EXPECT_EQ(Entries(), QStringList({"long.txt", "out.pdf"}));
        // The job is over: the next one runs from the start on the same driver.
        m_driver.SetProgress(&m_progress);
        EXPECT_EQ(PrintInto(Path("next.pdf")), PrintOutcome::Printed);
        QFile::remove(Path("next.pdf"));
    }
}
