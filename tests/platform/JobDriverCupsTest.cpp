#include <cups/cups.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "platform/CupsQueue.h"
#include "platform/PrintDialogs.h"

#include "tests/platform/JobDriverFixture.h"
#include "tests/platform/PdfReadBack.h"

namespace {

constexpr const char* kQueue = "quenderly-pdf"; // made by scripts/start-cups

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

// A job held on queue (it waits until released); its id, or 0.
int HeldJob(const QString& queue) {
    const QString out = Output("lp", {"-d", queue, "-H", "hold", "/etc/hostname"});
    const auto match = QRegularExpression(queue + "-(\\d+)").match(out);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The newest PDF cups-pdf wrote since `since` for a job whose title starts with `prefix`
// (cups-pdf names its files after the job title), in the places it writes to.
QString NewestCupsPdf(const QDateTime& since, const QString& prefix) {
    QString newest;
    QDateTime newestTime = since;
    for (const QString& folder :
         {QDir::homePath() + "/PDF", QString("/var/spool/cups-pdf/ANONYMOUS")}) {
        for (const QFileInfo& info : QDir(folder).entryInfoList({prefix + "*.pdf"}, QDir::Files)) {
            if (info.lastModified() >= newestTime) {
                newestTime = info.lastModified();
                newest = info.absoluteFilePath();
            }
        }
    }
    return newest;
}

} // namespace

class CupsJob : public JobDriverTest {
protected:
    void SetUp() override {
        if (!QueueExists(kQueue))
            GTEST_SKIP() << "no CUPS queue " << kQueue << " (scripts/start-cups makes one)";
        m_doc.SetPageBreakOption(BREAK_PHYSICAL_PAGE);
        m_doc.SetRows(1);
        m_doc.SetColumns(1);
        for (const char* name : {"drivercups1.txt", "drivercups2.txt", "drivercups3.txt"})
            AddFile(name, "some text\n");
    }
};

TEST_F(CupsJob, PrintsThroughTheQueueAndWaitsForTheJob) {
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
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
    ASSERT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Printed)
        << m_driver.LastError().toStdString();
    EXPECT_TRUE(m_messages.messages.empty());
    // The job is complete when Print returns, so its PDF is there already.
    const QString pdf = NewestCupsPdf(start, "drivercups1");
    ASSERT_FALSE(pdf.isEmpty());
    if (PdfToolsAvailable()) {
        EXPECT_EQ(PdfPageCount(pdf), 3);
    }
    QFile::remove(pdf);
    // Nothing of the job stays in the temporary folder.
    EXPECT_TRUE(QDir(spool.path()).isEmpty());
}

TEST_F(CupsJob, StoppedQueueFailsAtOnceAndKeepsNoJob) {
    const QString queue = "quenderly-driver-stopped";
    if (RunTool("lpadmin", {"-p", queue, "-E", "-v", "cups-pdf:/"}) != 0 ||
        RunTool("cupsdisable", {queue}) != 0)
        GTEST_SKIP() << "cannot add a queue (not root?)";
    PrintOptions options;
    options.headless = true;
    options.queue = queue;
    EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Failed);
    EXPECT_TRUE(m_driver.LastError().contains("stopped")) << m_driver.LastError().toStdString();
    RunTool("lpadmin", {"-x", queue});
}

// A queue of its own for each test (they may run at the same time), removed afterwards.
class CupsWait : public testing::Test {
protected:
    const QString m_queue = QString("quenderly-driver-%1")
                                .arg(testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override {
        if (!QueueExists(kQueue))
            GTEST_SKIP() << "no CUPS queue " << kQueue;
        if (RunTool("lpadmin", {"-p", m_queue, "-E", "-v", "cups-pdf:/"}) != 0)
            GTEST_SKIP() << "cannot add a queue (not root?)";
    }
    void TearDown() override { RunTool("lpadmin", {"-x", m_queue}); }

    bool Waiting(int job) {
        return Output("lpstat", {"-W", "not-completed", "-o", m_queue})
            .contains(QString("%1-%2").arg(m_queue).arg(job));
    }
};

// A job that never ends is given up after the timeout, or when the user stops waiting,
// and cancelled either way, so a reported failure cannot print later.
TEST_F(CupsWait, GivesUpAndCancels) {
    const CCupsQueue queue(m_queue);
    const int late = HeldJob(m_queue);
    ASSERT_GT(late, 0);
    QString error;
    EXPECT_FALSE(queue.Wait(
        late, std::chrono::milliseconds(300), [] { return true; }, error));
    EXPECT_TRUE(error.contains("in time")) << error.toStdString();
    EXPECT_FALSE(Waiting(late));

    const int stopped = HeldJob(m_queue);
    ASSERT_GT(stopped, 0);
    int asked = 0;
    EXPECT_FALSE(queue.Wait(
        stopped, std::chrono::minutes(5), [&] { return ++asked < 3; }, error));
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(error.contains("cancelled")) << error.toStdString();
    EXPECT_FALSE(Waiting(stopped));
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
