// SPDX-License-Identifier: GPL-3.0-or-later
// The job runner's way to a print queue, on queues that record what they were asked.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "job/FileListModel.h"
#include "job/PrintJob.h"
#include "paper/PdfPrinterSettings.h"
#include "run/JobRunner.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"
#include "tests/support/RecordingQueues.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Runs print jobs from one small text file through the job runner, with queues that write down
// each request instead of printing. The tests compare that list of requests, the outcome, the
// error stream and the messages shown, and so fix both the order of the steps and where a failed
// one stops. The usual order is to find the default queue if none is named, check the queue, ask
// for its layout, submit and, if wanted, follow the job. The parameterized fixtures build on the
// same set-up for refusals and for waiting.
class JobRunnerQueues : public testing::Test {
protected:
    JobRunnerQueues() {
        // mkdtemp replaces the X's in this string in place, so it has to be a writable copy. If it
        // fails, m_folder stays empty.
        std::string pattern = std::filesystem::temp_directory_path() / "runner-XXXXXX";
        if (mkdtemp(pattern.data()))
            m_folder = pattern;
        const std::string file = m_folder + "/notes.txt";
        std::ofstream(file) << "one line\nand another\n";
        m_list.AddFile(file);
        m_runner.SetErrorStream(m_err);
    }
    ~JobRunnerQueues() override {
        // With an error code remove_all reports trouble through it instead of throwing, which a
        // destructor must not let happen.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // A run without a window, on the queue given (the default one when empty).
    PrintOutcome PrintOn(const std::string& queue, PrintOptions options = {}) {
        // These three fields are set last and override what the caller put there; the rest of the
        // options, such as copies or paper, pass through.
        options.direct = true;
        options.headless = true;
        options.queue = queue;
        return m_runner.Print(m_job, options);
    }
    // The texts of the messages shown so far.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const FakeMessageBox::Message& message : m_messages.messages)
            texts.push_back(message.text);
        return texts;
    }

    std::string m_folder;
    // The order of the members matters: they are built from top to bottom, and the document, list,
    // job and runner take references or pointers to those above them. Destruction runs the other
    // way, so the runner goes first.
    MemoryStore m_store;
    CPdfPrinterSettings m_printer{JobPaper::A4()};
    CQuenderlyDoc m_doc{&m_store, &m_printer};
    CFileListModel m_list{m_doc};
    FakeMessageBox m_messages;
    CPrintJob m_job{m_doc, m_list, m_messages};
    RecordingQueues m_queues;
    std::ostringstream m_err;
    CJobRunner m_runner{m_doc, m_list, m_messages, m_printer, &m_queues, nullptr};
};

TEST_F(JobRunnerQueues, AJobGoesAsAWholePdfToTheQueueLpWouldChoose) {
    ASSERT_FALSE(m_folder.empty());
    PrintOptions options;
    options.cups.copies = 2;
    options.cups.sides = "two-sided-long-edge";
    options.cups.extra = {{"print-quality", "5"}};
    EXPECT_EQ(PrintOn("", options), PrintOutcome::Printed) << m_runner.LastError();
    // The blank at the end of "Layout office " is followed by the paper's name, which is empty
    // here because the job asked for none. Asking for A5 gives "Layout lab A5" in the next test.
    EXPECT_THAT(m_queues.calls,
                ElementsAre("DefaultQueue", "Check office", "Layout office ", "Submit office"));
    EXPECT_TRUE(m_queues.submittedBytes.starts_with("%PDF-")) << m_queues.submittedBytes.size();
    EXPECT_TRUE(m_queues.submittedBytes.ends_with("%%EOF\n"));
    // The spool file is gone once the queue holds the job.
    EXPECT_FALSE(std::filesystem::exists(m_queues.submittedPath));
    // The title is the name of the printed file without its folder.
    EXPECT_EQ(m_queues.submittedOptions.title, "notes.txt");
    EXPECT_EQ(m_queues.submittedOptions.copies, 2);
    EXPECT_EQ(m_queues.submittedOptions.sides, "two-sided-long-edge");
    EXPECT_EQ(m_queues.submittedOptions.extra, options.cups.extra);
    EXPECT_EQ(m_err.str(), "quenderly: job 7 queued on office\n");
    // Success is told on the error stream alone, with no message box.
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_EQ(HeadlessExitStatus(PrintOutcome::Printed, m_job), 0);
}

TEST_F(JobRunnerQueues, AChosenPaperIsAskedOfTheQueueAndOneItLacksFailsTheJob) {
    PrintOptions options;
    options.cups.media = "A5";
    EXPECT_EQ(PrintOn("lab", options), PrintOutcome::Printed) << m_runner.LastError();
    EXPECT_THAT(m_queues.calls, ElementsAre("Check lab", "Layout lab A5", "Submit lab"));
    EXPECT_EQ(m_queues.submittedOptions.media, "A5");

    // The record grows from run to run, so it is emptied to compare one run at a time.
    m_queues.calls.clear();
    m_queues.layoutError = Error{"The printer lab has no paper A5.", 0};
    EXPECT_EQ(PrintOn("lab", options), PrintOutcome::Failed);
    // There is no "Submit lab": the job stops at the layout and the queue gets nothing.
    EXPECT_THAT(m_queues.calls, ElementsAre("Check lab", "Layout lab A5"));
    EXPECT_EQ(m_runner.LastError(), "The printer lab has no paper A5.");

    // Without a paper asked for, the queue's default is taken whatever was not found.
    m_queues.calls.clear();
    // The layout error from the run before is still set. It does not fail this job, because no
    // paper was asked for.
    EXPECT_EQ(PrintOn("lab"), PrintOutcome::Printed) << m_runner.LastError();
    EXPECT_THAT(m_queues.calls, ElementsAre("Check lab", "Layout lab ", "Submit lab"));
}

// One step at which the queues fail, with the requests made up to then and the message that
// results.
struct Refusal {
    // Becomes part of the test's name, so it has to be made of letters and digits without blanks.
    const char* name;
    // Sets up the queues to fail at one step.
    void (*arrange)(RecordingQueues& queues);
    std::vector<std::string> calls; // what was asked up to the failure
    const char* shown;              // the message, the errno's reason included
};

class JobRunnerRefusal : public JobRunnerQueues, public testing::WithParamInterface<Refusal> {};

// The list of requests is compared whole, so a further step taken after the failure would show up.
// The same text has to reach the message box and LastError.
TEST_P(JobRunnerRefusal, StopsThereAndSaysWhy) {
    const Refusal& c = GetParam();
    c.arrange(m_queues);
    EXPECT_EQ(PrintOn(""), PrintOutcome::Failed);
    EXPECT_EQ(m_queues.calls, c.calls);
    EXPECT_THAT(Shown(), ElementsAre(c.shown));
    EXPECT_EQ(m_runner.LastError(), c.shown);
    EXPECT_EQ(HeadlessExitStatus(PrintOutcome::Failed, m_job), 1);
    // The path is empty when the job stopped before it was submitted. Otherwise the spool file has
    // to be gone after a failed submission just as after a good one.
    if (!m_queues.submittedPath.empty()) {
        EXPECT_FALSE(std::filesystem::exists(m_queues.submittedPath)) << "spool file left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queues, JobRunnerRefusal,
    testing::Values(Refusal{"NoDefault",
                            [](RecordingQueues& q) { q.defaultQueue.clear(); },
                            {"DefaultQueue"},
                            "No printer is installed. Print into a PDF file with -o FILE."},
                    Refusal{"SchedulerUnreachable",
                            [](RecordingQueues& q) {
                                // The system's reason is added after a colon: ECONNREFUSED turns
                                // this into "CUPS is not running: Connection refused".
                                q.defaultError = Error{"CUPS is not running", ECONNREFUSED};
                            },
                            {"DefaultQueue"},
                            "CUPS is not running: Connection refused"},
                    Refusal{"QueueRefuses",
                            [](RecordingQueues& q) {
                                // With an error number of 0 the text stands alone, with no reason
                                // added.
                                q.checkError = Error{"The printer office does not accept jobs.", 0};
                            },
                            {"DefaultQueue", "Check office"},
                            "The printer office does not accept jobs."},
                    Refusal{"SubmitFails",
                            [](RecordingQueues& q) {
                                q.submitError = Error{"The job could not be sent to office", EPIPE};
                            },
                            {"DefaultQueue", "Check office", "Layout office ", "Submit office"},
                            "The job could not be sent to office: Broken pipe"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(JobRunnerQueues, AStoppedQueueTakesTheJobWithAWarning) {
    m_queues.checkWarning = "the printer office is stopped; the job waits until it is resumed";
    EXPECT_EQ(PrintOn("office"), PrintOutcome::Printed) << m_runner.LastError();
    // A warning goes to the error stream and does not hold the job back: the calls below still end
    // with the submission.
    EXPECT_THAT(m_err.str(), HasSubstr("quenderly: warning: the printer office is stopped"));
    EXPECT_THAT(m_queues.calls, ElementsAre("Check office", "Layout office ", "Submit office"));
}

TEST_F(JobRunnerQueues, NoQueuesMeansPdfFilesOnly) {
    // The null pointer in place of the queues is what makes this runner refuse, although a queue
    // is named in the options.
    CJobRunner pdfOnly(m_doc, m_list, m_messages, m_printer, nullptr, nullptr);
    PrintOptions options;
    options.headless = true;
    options.queue = "office";
    EXPECT_EQ(pdfOnly.Print(m_job, options), PrintOutcome::Failed);
    EXPECT_EQ(pdfOnly.LastError(), "This program prints into PDF files only.");
}

// One way a followed job can end, with the limit passed on and the outcome and exit status
// expected.
struct WaitCase {
    const char* name;
    CupsJobEnd end;
    int seconds;
    PrintOutcome outcome;
    // A job that is still queued gets 3, so a script can tell it from a printed one (0) and a
    // failed one (1).
    int exitStatus;
};

class JobRunnerWait : public JobRunnerQueues, public testing::WithParamInterface<WaitCase> {};

// --wait follows the job to its end, within the limit given; a job still queued when the
// limit passes is left to the queue and said so.
TEST_P(JobRunnerWait, FollowsTheJobToItsEnd) {
    const WaitCase& c = GetParam();
    m_queues.followEnd = c.end;
    // The queue has something to say unless the job was completed, and the checks below look for
    // where that text ends up.
    m_queues.followMessage = c.end == CupsJobEnd::Completed ? "" : "job 7 on office: not done";
    PrintOptions options;
    options.waitForEnd = true;
    options.waitSeconds = c.seconds;
    const PrintOutcome outcome = PrintOn("office", options);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(HeadlessExitStatus(outcome, m_job), c.exitStatus);
    // Following comes after the submission and names the queue and the job number 7 that the
    // submission gave.
    EXPECT_THAT(m_queues.calls,
                ElementsAre("Check office", "Layout office ", "Submit office", "Follow office 7"));
    // The limit has to reach the queue unchanged, as the queue does the waiting.
    EXPECT_EQ(m_queues.followLimit, std::chrono::seconds(c.seconds));
    switch (c.end) {
    case CupsJobEnd::Completed:
        EXPECT_EQ(m_runner.LastError(), "");
        EXPECT_TRUE(m_messages.messages.empty());
        break;
    case CupsJobEnd::TimedOut: // a note, not a failure
        EXPECT_EQ(m_runner.LastError(), "job 7 on office: not done");
        EXPECT_THAT(m_err.str(), HasSubstr("quenderly: job 7 on office: not done\n"));
        EXPECT_TRUE(m_messages.messages.empty());
        break;
    // A failed job is shown in a message box, unlike the one that ran out of time, whose text goes
    // to the error stream.
    case CupsJobEnd::Failed:
        EXPECT_EQ(m_runner.LastError(), "job 7 on office: not done");
        EXPECT_THAT(Shown(), ElementsAre("job 7 on office: not done"));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queues, JobRunnerWait,
    testing::Values(WaitCase{"Completed", CupsJobEnd::Completed, 0, PrintOutcome::Printed, 0},
                    WaitCase{"TimedOut", CupsJobEnd::TimedOut, 30, PrintOutcome::StillQueued, 3},
                    WaitCase{"Failed", CupsJobEnd::Failed, 5, PrintOutcome::Failed, 1}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

} // namespace
