// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <sstream>

#include <cups/cups.h>

#include <QDir>
#include <QFileInfo>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "platform/PrintDialogs.h"
#include "queue/CupsQueue.h"

#include "tests/platform/JobDriverFixture.h"
#include "tests/platform/PdfReadBack.h"

namespace {

// The private cupsd of the tests (tests/support/private-cups.sh, started by a ctest
// fixture) and its default queue, whose backend writes each job into the folder.
constexpr const char* kQueue = "quenderly-test";

QString PrivateCups() {
    return qEnvironmentVariable("QUENDERLY_TEST_CUPS");
}

bool QueueExists(const char* name) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name, nullptr);
    cupsFreeDests(dest ? 1 : 0, dest);
    return dest != nullptr;
}

int RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Runs a command and returns its standard output.
QString Output(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Why the CUPS tests cannot run here, or empty. Outside ctest, which starts the private
// cupsd, the machine's own scheduler would be used, so they skip.
QString PrivateCupsMissing() {
    if (PrivateCups().isEmpty() ||
        qEnvironmentVariable("CUPS_SERVER") != PrivateCups() + "/cups.sock")
        return "run through ctest: it starts the private cupsd";
    if (!QueueExists(kQueue))
        return QString("the private cupsd has no queue ") + kQueue;
    return {};
}

// A job held on queue (it waits until released); its id, or 0.
int HeldJob(const QString& queue) {
    const QString out =
        Output("lp", {"-d", queue, "-H", "hold", PrivateCups() + "/etc/client.conf"});
    const auto match = QRegularExpression(queue + "-(\\d+)").match(out);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The document and the job's details the test backend wrote for job `id`.
struct WrittenJob {
    QString pdf;
    QString info;
};

WrittenJob JobWritten(int id) {
    const QString base = QString("%1/jobs/%2").arg(PrivateCups()).arg(id);
    QFile info(base + ".info");
    if (!info.open(QIODevice::ReadOnly))
        return {};
    return {base + ".pdf", QString::fromUtf8(info.readAll())};
}

// The highest job id the private cupsd has handed to the test backend, or 0.
int LastWrittenJob() {
    int last = 0;
    for (const QFileInfo& info :
         QDir(PrivateCups() + "/jobs").entryInfoList({"*.info"}, QDir::Files))
        last = std::max(last, info.baseName().toInt());
    return last;
}

} // namespace

class CupsJob : public JobDriverTest {
protected:
    void SetUp() override {
        if (const QString why = PrivateCupsMissing(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        m_doc.SetPageBreakOption(BREAK_PHYSICAL_PAGE);
        m_doc.SetRows(1);
        m_doc.SetColumns(1);
        for (const char* name : {"drivercups1.txt", "drivercups2.txt", "drivercups3.txt"})
            AddFile(name, "some text\n");
    }
};

TEST_F(CupsJob, PrintsThroughTheQueueAndWaitsForTheJob) {
    const int before = LastWrittenJob();
    // The rendered job goes to a temporary folder of this test's own.
    QTemporaryDir spool;
    struct TemporaryFolder {
        QByteArray before = qgetenv("TMPDIR");
        bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
        explicit TemporaryFolder(const QString& path) { qputenv("TMPDIR", path.toLocal8Bit()); }
        ~TemporaryFolder() { wasSet ? qputenv("TMPDIR", before) : qunsetenv("TMPDIR"); }
    } folder(spool.path());
    PrintOptions options;
    options.headless = true;
    options.queue = kQueue;
    options.waitForEnd = true;
    std::ostringstream notes;
    m_driver.SetErrorStream(notes);
    ASSERT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Printed)
        << m_driver.LastError();
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_NE(notes.str().find(std::string(" queued on ") + kQueue), std::string::npos)
        << notes.str();
    // With waitForEnd the job is complete when Print returns: the backend has written it.
    const int id = LastWrittenJob();
    ASSERT_GT(id, before);
    const WrittenJob written = JobWritten(id);
    EXPECT_TRUE(written.info.contains("title=drivercups1")) << written.info.toStdString();
    if (PdfToolsAvailable()) {
        EXPECT_EQ(PdfPageCount(written.pdf), 3);
        QStringList words;
        for (const PdfWord& word : PdfWords(written.pdf))
            words << word.text;
        EXPECT_EQ(words.count("some"), 3) << words.join(' ').toStdString();
    }
    // Nothing of the job stays in the temporary folder.
    EXPECT_TRUE(QDir(spool.path()).isEmpty());
}

// A stopped queue of its own, removed afterwards whatever the test's outcome.
class CupsStoppedQueue : public CupsJob {
protected:
    const QString m_queue = "quenderly-driver-stopped";

    void SetUp() override {
        CupsJob::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(RunTool("lpadmin", {"-p", m_queue, "-E", "-v", "testfile:/"}), 0);
        ASSERT_EQ(RunTool("cupsdisable", {m_queue}), 0);
    }
    void TearDown() override { RunTool("lpadmin", {"-x", m_queue}); }
};

// As with lp, a stopped queue takes the job and keeps it; waiting for its end says why it
// cannot end, and the job still waits.
TEST_F(CupsStoppedQueue, TakesTheJobWithAWarning) {
    PrintOptions options;
    options.headless = true;
    options.queue = m_queue.toStdString();
    std::ostringstream notes;
    m_driver.SetErrorStream(notes);
    EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Printed)
        << m_driver.LastError();
    EXPECT_NE(notes.str().find("warning: The printer " + m_queue.toStdString() + " is stopped"),
              std::string::npos)
        << notes.str();
    EXPECT_NE(Output("lpstat", {"-W", "not-completed", "-o", m_queue}).toStdString(), "");

    options.waitForEnd = true;
    EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Failed);
    EXPECT_TRUE((m_driver.LastError().find("stopped") != std::string::npos))
        << m_driver.LastError();
    EXPECT_EQ(HeadlessExitStatus(PrintOutcome::Failed, m_job), 1);
}

// A queue of its own for each test (they may run at the same time), removed afterwards.
class CupsWait : public testing::Test {
protected:
    const QString m_queue = QString("quenderly-driver-%1")
                                .arg(testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override {
        if (const QString why = PrivateCupsMissing(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_EQ(RunTool("lpadmin", {"-p", m_queue, "-E", "-v", "testfile:/"}), 0);
    }
    void TearDown() override { RunTool("lpadmin", {"-x", m_queue}); }

    bool Waiting(int job) {
        return Output("lpstat", {"-W", "not-completed", "-o", m_queue})
            .contains(QString("%1-%2").arg(m_queue).arg(job));
    }
};

// A wait with a limit gives up on a job that does not end, and leaves it queued: no timer
// ever cancels a job.
TEST_F(CupsWait, GivesUpAndLeavesTheJobQueued) {
    const CCupsQueue queue(m_queue.toStdString());
    const int held = HeldJob(m_queue);
    ASSERT_GT(held, 0);
    std::string message;
    EXPECT_EQ(queue.Follow(held, std::chrono::milliseconds(300), message), CupsJobEnd::TimedOut);
    EXPECT_NE(message.find("stays queued"), std::string::npos) << message;
    EXPECT_TRUE(Waiting(held));
    queue.Cancel(held);
    EXPECT_EQ(queue.Follow(held, std::chrono::milliseconds(0), message), CupsJobEnd::Failed);
    EXPECT_NE(message.find("cancelled"), std::string::npos) << message;
}

// The CUPS print dialog keeps its page set and pages per sheet among the job's CUPS
// options; they are dropped, the others kept.
TEST_F(CupsWait, DialogFilteringOptionsAreDropped) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(m_queue);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        GTEST_SKIP() << "Qt does not see the queue";
    const auto key = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    printer.printEngine()->setProperty(key, QStringList{"number-up", "2", "page-set", "odd",
                                                        "job-sheets", "none,none", "outputorder",
                                                        "reverse", "page-ranges", "2-3"});
    printer.setPageOrder(QPrinter::LastPageFirst);
    ResetDialogFiltering(printer);
    EXPECT_EQ(printer.printEngine()->property(key).toStringList(),
              QStringList({"job-sheets", "none,none"}));
    EXPECT_EQ(printer.pageOrder(), QPrinter::FirstPageFirst);
}
