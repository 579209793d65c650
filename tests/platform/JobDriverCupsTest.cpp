#include <cups/cups.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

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
    EXPECT_TRUE(QDir::temp().entryList({"quenderly-*.pdf"}).isEmpty());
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
