// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include <cups/cups.h>
#include <gmock/gmock.h>

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

#include "queue/QueueLayout.h"

#include "tests/platform/JobDriverFixture.h"

namespace {

// A queue that lists its papers and two-sided modes, with defaults a dialog left alone
// must not override: US Letter, short-edge two-sided, three copies. PDF goes to the test
// backend as it is.
constexpr const char* kPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QDIALOG.PPD"
*Manufacturer: "Quenderly"
*Product: "(Dialog Test)"
*ModelName: "Dialog Test"
*ShortNickName: "Dialog Test"
*NickName: "Dialog Test"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A5/A5: "<</PageSize[420 595]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/US Letter: "18 36 594 756"
*ImageableArea A5/A5: "18 36 402 559"
*DefaultPaperDimension: Letter
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A5/A5: "420 595"
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 20 AnySetup *Duplex
*DefaultDuplex: DuplexTumble
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
)PPD";

int RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Outside ctest, which starts the private cupsd, the machine's own scheduler would be used.
QString PrivateCupsMissing() {
    const QString cups = qEnvironmentVariable("QUENDERLY_TEST_CUPS");
    if (cups.isEmpty() || qEnvironmentVariable("CUPS_SERVER") != cups + "/cups.sock")
        return "run through ctest: it starts the private cupsd";
    return {};
}

// The newest job the scheduler knows on queue, finished or not; 0 when there is none.
int NewestJob(const QString& queue) {
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

// The job's attributes as the scheduler holds them, each as text ("copies" -> "2").
std::map<std::string, std::string> JobAttributes(int job) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    std::map<std::string, std::string> attributes;
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute;
         attribute = ippNextAttribute(response)) {
        if (!ippGetName(attribute) || ippGetGroupTag(attribute) != IPP_TAG_JOB)
            continue;
        char text[1024];
        ippAttributeString(attribute, text, sizeof text);
        attributes[ippGetName(attribute)] = text;
    }
    ippDelete(response);
    return attributes;
}

std::string Attribute(const std::map<std::string, std::string>& attributes,
                      const std::string& name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? "(absent)" : found->second;
}

// What a user picks in the print dialog on the shared printer.
struct DialogChoice {
    const char* name;
    int copies;
    bool collate;
    QPrinter::DuplexMode duplex;
    QPageSize::PageSizeId paper;
    // The job's attributes on the scheduler.
    const char* copiesSent;
    const char* collateSent;
    const char* sidesSent;
    const char* mediaSent;
};
void PrintTo(const DialogChoice& choice, std::ostream* out) {
    *out << choice.name;
}

} // namespace

// libcups loses a few strings of a PPD's option cache at each ppdClose after cupsMarkOptions,
// which Qt's print device does for a queue with a PPD; the queue here is the suite's only one.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_ppdCacheCreateWithPPD\n";
}

// The GUI's print dialog (faked) on the shared printer, the job through the driver to a
// queue of the private cupsd, and the job's attributes read back from the scheduler.
class CupsDialogJob : public JobDriverTest {
protected:
    const QString m_queue = "quenderly-dialog";

    void SetUp() override {
        if (const QString why = PrivateCupsMissing(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        QFile ppd(Path("dialog.ppd"));
        ASSERT_TRUE(ppd.open(QIODevice::WriteOnly));
        ppd.write(kPpd);
        ppd.close();
        ASSERT_EQ(RunTool("lpadmin", {"-p", m_queue, "-E", "-v", "testfile:/", "-P", ppd.fileName(),
                                      "-o", "copies-default=3"}),
                  0);
        m_doc.SetRows(1);
        m_doc.SetColumns(1);
        AddFile("dialog.txt", "some text\n");
    }
    void TearDown() override { RunTool("lpadmin", {"-x", m_queue}); }

    // Prints through the print dialog (answered by choose) and returns the job's
    // attributes.
    std::map<std::string, std::string> PrintThroughDialog(std::function<void(QPrinter&)> choose) {
        m_dialogs.choose = std::move(choose);
        const int before = NewestJob(m_queue);
        PrintOptions options; // the GUI's "Print…": the dialog, then the shared printer
        EXPECT_EQ(m_driver.Print(m_job, options, nullptr), PrintOutcome::Printed)
            << m_driver.LastError();
        EXPECT_EQ(m_dialogs.printShown, 1);
        EXPECT_TRUE(m_messages.messages.empty());
        const int job = NewestJob(m_queue);
        EXPECT_GT(job, before);
        return job > before ? JobAttributes(job) : std::map<std::string, std::string>{};
    }
};

class CupsDialogChoices : public CupsDialogJob, public testing::WithParamInterface<DialogChoice> {};

TEST_P(CupsDialogChoices, ReachTheJob) {
    const DialogChoice& choice = GetParam();
    const auto attributes = PrintThroughDialog([&](QPrinter& printer) {
        printer.setPrinterName(m_queue);
        ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat) << "Qt does not see the queue";
        printer.setCopyCount(choice.copies);
        printer.setCollateCopies(choice.collate);
        printer.setDuplex(choice.duplex);
        printer.setPageSize(QPageSize(choice.paper));
        ASSERT_EQ(printer.duplex(), choice.duplex) << "Qt does not offer the mode on the queue";
    });
    EXPECT_EQ(Attribute(attributes, "copies"), choice.copiesSent);
    EXPECT_EQ(Attribute(attributes, "collate"), choice.collateSent);
    EXPECT_EQ(Attribute(attributes, "sides"), choice.sidesSent);
    EXPECT_EQ(Attribute(attributes, "media"), choice.mediaSent);
    // The program lays out and orders the pages itself.
    EXPECT_EQ(Attribute(attributes, "number-up"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Cups, CupsDialogChoices,
    testing::Values(DialogChoice{"CollatedLongEdgeA5", 2, true, QPrinter::DuplexLongSide,
                                 QPageSize::A5, "2", "true", "two-sided-long-edge",
                                 "iso_a5_148x210mm"},
                    // One-sided differs from the queue's two-sided default, so it is sent.
                    DialogChoice{"UncollatedOneSidedA4", 4, false, QPrinter::DuplexNone,
                                 QPageSize::A4, "4", "false", "one-sided", "iso_a4_210x297mm"}),
    [](const testing::TestParamInfo<DialogChoice>& info) { return std::string(info.param.name); });

// A dialog accepted as it opened sends none of its values: the queue's own defaults (three
// copies, short-edge two-sided, Letter) make the job.
TEST_F(CupsDialogJob, NothingChosenLeavesTheQueueDefaults) {
    // The shared printer on the queue as the program sets it up for its default destination.
    QPrinter& shared = m_printer.Printer();
    shared.setPrinterName(m_queue);
    ASSERT_EQ(shared.outputFormat(), QPrinter::NativeFormat) << "Qt does not see the queue";
    shared.setPageSize(QPrinterInfo(shared).defaultPageSize());
    ASSERT_EQ(shared.duplex(), QPrinter::DuplexShortSide);
    ASSERT_EQ(shared.copyCount(), 1);

    const auto attributes = PrintThroughDialog({});
    EXPECT_EQ(Attribute(attributes, "copies"), "3");
    EXPECT_EQ(Attribute(attributes, "collate"), "(absent)");
    // Left out, the queue applies its own; lp also sends what the destination reports.
    EXPECT_THAT(Attribute(attributes, "sides"), testing::AnyOf("(absent)", "two-sided-short-edge"));
    EXPECT_THAT(Attribute(attributes, "media"), testing::AnyOf("(absent)", "na_letter_8.5x11in"));
}

// An instance of the queue (lpoptions -p quenderly-dialog/two), kept in the private
// scheduler's own lpoptions, which libcups reads for every user.
class CupsDialogInstance : public CupsDialogJob {
protected:
    QString m_options;
    QByteArray m_before;
    bool m_existed = false;

    void SetUp() override {
        CupsDialogJob::SetUp();
        if (IsSkipped())
            return;
        m_options = qEnvironmentVariable("CUPS_SERVERROOT") + "/lpoptions";
        QFile file(m_options);
        m_existed = file.exists();
        if (m_existed && file.open(QIODevice::ReadOnly))
            m_before = file.readAll();
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(m_before + "Dest " + m_queue.toUtf8() +
                   "/two copies=2 sides=one-sided media=iso_a5_148x210mm\n");
    }
    void TearDown() override {
        if (!m_options.isEmpty()) {
            QFile file(m_options);
            if (m_existed && file.open(QIODevice::WriteOnly))
                file.write(m_before);
            else if (!m_existed)
                file.remove();
        }
        CupsDialogJob::TearDown();
    }
};

// The window lists the instance beside its queue, takes its paper, and a job on it carries
// the instance's options where the dialog leaves its own values.
TEST_F(CupsDialogInstance, IsListedAndPrintsWithItsOptions) {
    const QString instance = m_queue + "/two";
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(instance))
        << QPrinterInfo::availablePrinterNames().join(' ').toStdString();
    const auto attributes = PrintThroughDialog([&](QPrinter& printer) {
        printer.setPrinterName(instance);
        ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat) << "Qt does not see it";
        ASSERT_EQ(printer.printerName(), instance);
        // As the dialog follows a queue it is switched to: the instance's paper.
        const JobPaper paper = QueueDefaultPaper(instance.toStdString());
        ASSERT_EQ(paper.widthPt, 420);
        ASSERT_EQ(paper.heightPt, 595);
        printer.setPageSize(QPageSize(QPageSize::A5));
    });
    EXPECT_EQ(Attribute(attributes, "copies"), "2");
    EXPECT_EQ(Attribute(attributes, "sides"), "one-sided");
    EXPECT_EQ(Attribute(attributes, "media"), "iso_a5_148x210mm");
}
