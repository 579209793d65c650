// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include <cups/cups.h>

#include <QComboBox>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QtTest>

#include "app/Commands.h"
#include "platform/PrintDialogs.h"
#include "platform/QtPrinterSettings.h"
#include "queue/QueueLayout.h"
#include "tests/app/AppFixture.h"

namespace {

// A PDF queue with A4, Letter and A5 whose default paper is `paper` (a PPD name).
QByteArray Ppd(const QByteArray& paper) {
    QByteArray ppd = "*PPD-Adobe: \"4.3\"\n"
                     "*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                     "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
                     "*PCFileName: \"QPAPER.PPD\"\n*Manufacturer: \"Quenderly\"\n"
                     "*Product: \"(Paper Test)\"\n*ModelName: \"Paper Test\"\n"
                     "*ShortNickName: \"Paper Test\"\n*NickName: \"Paper Test\"\n"
                     "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
                     "*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
                     "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n"
                     "*TTRasterizer: Type42\n"
                     "*cupsFilter2: \"application/pdf application/pdf 0 -\"\n";
    const struct {
        const char* name;
        const char* size;
        const char* area;
    } papers[] = {{"A4", "595 842", "18 36 577 806"},
                  {"Letter", "612 792", "18 36 594 756"},
                  {"A5", "420 595", "18 36 402 559"}};
    for (const char* option : {"PageSize", "PageRegion"}) {
        ppd += QByteArray("*OpenUI *") + option + ": PickOne\n*OrderDependency: 10 AnySetup *" +
               option + "\n*Default" + option + ": " + paper + "\n";
        for (const auto& p : papers)
            ppd += QByteArray("*") + option + " " + p.name + ": \"<</PageSize[" + p.size +
                   "]>>setpagedevice\"\n";
        ppd += QByteArray("*CloseUI: *") + option + "\n";
    }
    ppd += "*DefaultImageableArea: " + paper + "\n*DefaultPaperDimension: " + paper + "\n";
    for (const auto& p : papers)
        ppd += QByteArray("*ImageableArea ") + p.name + ": \"" + p.area + "\"\n*PaperDimension " +
               p.name + ": \"" + p.size + "\"\n";
    ppd += "*DefaultFont: Courier\n*Font Courier: Standard \"(002.004S)\" Standard ROM\n";
    return ppd;
}

int Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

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

// The job's "media" as the scheduler holds it; "(absent)" when the job left it to the queue.
QString JobMedia(int job) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString media = QStringLiteral("(absent)");
    if (ipp_attribute_t* found = ippFindAttribute(response, "media", IPP_TAG_ZERO)) {
        char text[256];
        ippAttributeString(found, text, sizeof text);
        media = QString::fromUtf8(text);
    }
    ippDelete(response);
    return media;
}

// The size of the first page of the PDF the queue's backend received, in whole points and
// upright ("595 x 842"): the sheets lie in landscape with the default grid.
QString DocumentPaper(int job) {
    const QString pdf =
        qEnvironmentVariable("QUENDERLY_TEST_CUPS") + "/jobs/" + QString::number(job) + ".pdf";
    if (!QTest::qWaitFor([&] { return QFile::exists(pdf); }, 30000))
        return QStringLiteral("(no document)");
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(60000);
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([0-9.]+ x [0-9.]+)")
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    if (!size.hasMatch())
        return QStringLiteral("(unread)");
    const QStringList sides = size.captured(1).split(" x ");
    const int a = qRound(sides[0].toDouble());
    const int b = qRound(sides[1].toDouble());
    return QStringLiteral("%1 x %2").arg(std::min(a, b)).arg(std::max(a, b));
}

// Qt's own print dialog, shown without waiting on it: the user's act, then OK.
class ActedPrintDialogs : public CQtPrintDialogs {
public:
    std::function<void(CQtPrintDialog&)> act;
    bool cancel = false;
    bool Print(QPrinter& printer, PageSpans& pages, QWidget* parent) override {
        const std::unique_ptr<CQtPrintDialog> dialog = OpenPrint(printer, parent);
        if (act)
            act(*dialog);
        if (cancel)
            dialog->reject();
        else
            dialog->accept();
        return EndPrint(*dialog, dialog->result() == QDialog::Accepted, pages);
    }
};

// Picks queue in the dialog's printer list, as a click there would.
void PickQueue(CQtPrintDialog& dialog, const QString& queue) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    QVERIFY(printers);
    const int index = printers->findText(queue);
    QVERIFY(index >= 0);
    printers->setCurrentIndex(index);
}

} // namespace

// Two queues of the private cupsd, one on Letter and one on A4 by default; jobs go through
// Qt's print dialog and are read back from the scheduler.
class TestQueuePaper : public QObject {
    Q_OBJECT

    // Queues by paper and kind: with a PPD, and raw ones that only name a default medium.
    const QStringList m_queues = {"quenderly-ppd-letter", "quenderly-ppd-a4",
                                  "quenderly-raw-letter", "quenderly-raw-a4"};
    ActedPrintDialogs m_dialogs;

    // The newest job on queue once the window printed with the dialog's pick.
    int PrintThroughDialog(AppFixture& f, const QString& queue,
                           const std::function<void(CQtPrintDialog&)>& act) {
        const int before = NewestJob(queue);
        m_dialogs.act = act;
        f.View().SetDialogs(&m_dialogs);
        f.Frame().OnCommand(ID_FILE_PRINT);
        const int job = NewestJob(queue);
        return job > before ? job : 0;
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariable("QUENDERLY_TEST_CUPS").isEmpty())
            QSKIP("run through ctest: it starts the private cupsd");
        for (const QString& queue : m_queues) {
            const bool letter = queue.endsWith("letter");
            QStringList args = {"-p", queue, "-E", "-v", "testfile:/"};
            QTemporaryFile ppd;
            if (queue.contains("-ppd-")) {
                QVERIFY(ppd.open());
                ppd.write(Ppd(letter ? "Letter" : "A4"));
                ppd.close();
                args << "-P" << ppd.fileName();
            } else {
                args << "-o"
                     << (letter ? "media-default=na_letter_8.5x11in"
                                : "media-default=iso_a4_210x297mm");
            }
            QCOMPARE(Run("lpadmin", args), 0);
        }
    }
    void cleanupTestCase() {
        for (const QString& queue : m_queues)
            Run("lpadmin", {"-x", queue});
    }
    void init() { std::setlocale(LC_ALL, "C.UTF-8"); }

    void eachQueuePrintsOnItsOwnPaper_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("a4");
        QTest::newRow("ppd") << m_queues[0] << m_queues[1];
        QTest::newRow("raw") << m_queues[2] << m_queues[3];
    }
    // The paper of one queue does not carry over to the next: a queue picked in the print
    // dialog prints on its own default paper. A cancelled dialog leaves printer and paper.
    void eachQueuePrintsOnItsOwnPaper() {
        QFETCH(QString, letter);
        QFETCH(QString, a4);
        AppFixture f;
        QPrinter& shared = f.printer.Printer();
        shared.setPrinterName(letter);
        QCOMPARE(shared.outputFormat(), QPrinter::NativeFormat);
        const JobPaper paper = QueueDefaultPaper(letter.toStdString());
        QVERIFY(paper.Valid());
        shared.setPageSize(
            CQtPrinterSettings::ToPageSize(JobPaper{"", paper.widthPt, paper.heightPt}));
        f.Start({f.MakeFile("a.txt")});
        QCOMPARE(f.Frame().PrinterNote(), QString("Printer: %1, paper: Letter").arg(letter));

        int job = PrintThroughDialog(f, a4, [&](CQtPrintDialog& d) { PickQueue(d, a4); });
        QVERIFY(job > 0);
        QCOMPARE(DocumentPaper(job), QString("595 x 842"));
        QVERIFY2(JobMedia(job) == "(absent)" || JobMedia(job) == "iso_a4_210x297mm",
                 qPrintable(JobMedia(job)));
        QCOMPARE(f.Frame().PrinterNote(), QString("Printer: %1, paper: A4").arg(a4));

        job = PrintThroughDialog(f, letter, [&](CQtPrintDialog& d) { PickQueue(d, letter); });
        QVERIFY(job > 0);
        QCOMPARE(DocumentPaper(job), QString("612 x 792"));
        QVERIFY2(JobMedia(job) == "(absent)" || JobMedia(job) == "na_letter_8.5x11in",
                 qPrintable(JobMedia(job)));

        m_dialogs.cancel = true;
        QCOMPARE(PrintThroughDialog(f, a4, [&](CQtPrintDialog& d) { PickQueue(d, a4); }), 0);
        QCOMPARE(f.Frame().PrinterNote(), QString("Printer: %1, paper: Letter").arg(letter));
        m_dialogs.cancel = false;
    }
};

QTEST_MAIN(TestQueuePaper)
#include "tst_queuepaper.moc"
