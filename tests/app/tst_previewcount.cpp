// SPDX-License-Identifier: GPL-3.0-or-later
// The preview shows its first sheets while the rest are counted, where nothing shown needs
// the total. The counting thread is held at a gate after each step of its count, so what the
// preview shows mid-count is decided by the test, not by timing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "app/PreviewWidget.h"
#include "engine/PrintFile.h"
#include "job/FileListModel.h"
#include "job/PrintJob.h"
#include "platform/QtPrinterSettings.h"
#include "platform/QtSurface.h"
#include "run/JobProgress.h"
#include "settings/Options.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

namespace {

// Holds the counting thread after each step until the test lets it on, or the job stops.
class Gate {
public:
    void Hold(std::uint64_t done, const std::atomic<bool>& stopping) {
        std::unique_lock lock(m_mutex);
        ++m_steps;
        m_lastDone = std::max(m_lastDone, done);
        // The job's stop is a flag of the counting thread; it is looked at every millisecond.
        while (!m_open && !stopping.load())
            m_changed.wait_for(lock, std::chrono::milliseconds(1));
    }
    void Open() {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    int Steps() {
        const std::lock_guard lock(m_mutex);
        return m_steps;
    }
    std::uint64_t LastDone() {
        const std::lock_guard lock(m_mutex);
        return m_lastDone;
    }
    CPrintJob::CountHook Hook() {
        return
            [this](std::uint64_t done, const std::atomic<bool>& stopping) { Hold(done, stopping); };
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_steps = 0;
    std::uint64_t m_lastDone = 0;
};

// Progress that records what the begin step reports.
class RecordingProgress : public IJobProgress {
public:
    void Start(const std::string&, int maximum) override { starts.push_back(maximum); }
    bool Update(int value, const std::string&) override {
        values.push_back(value);
        return !cancel;
    }
    void Finish() override { ++finishes; }
    std::vector<int> starts;
    std::vector<int> values;
    int finishes = 0;
    bool cancel = false;
};

} // namespace

class tst_PreviewCount : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CQuenderlyDoc> m_doc;
    std::unique_ptr<CFileListModel> m_list;
    FakeMessageBox m_messages;
    std::unique_ptr<CQtPrinterSettings> m_printer;
    std::unique_ptr<CPrintJob> m_job;
    RecordingProgress m_progress;
    std::unique_ptr<Gate> m_gate;

    // Lines of a source file, some wrapped, over a few steps of the count.
    QString WriteFile(const QString& name, int lines, const QByteArray& tail = {}) {
        QByteArray text;
        for (int i = 1; i <= lines; ++i) {
            text += "line " + QByteArray::number(i) + " of a file counted while it shows";
            if (i % 7 == 0)
                text += QByteArray(150, 'w');
            text += '\n';
        }
        text += tail;
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(text);
        return path;
    }

    std::unique_ptr<CPreviewWidget> MakePreview() {
        auto preview = std::make_unique<CPreviewWidget>(*m_job, *m_printer);
        preview->SetProgress(&m_progress);
        preview->resize(900, 600);
        return preview;
    }

    // The plan of the same job begun and counted at once, as printing begins it.
    struct Plan {
        int pages = 0;
        std::vector<Sheet> sheets;
        std::vector<std::vector<PageRecord>> records;
    };
    Plan WholePlan() {
        FakeMessageBox messages;
        CPrintJob job(*m_doc, *m_list, messages);
        CQtSurface surface(m_printer->Printer());
        CPrintInfo info;
        info.m_bPreview = true;
        Plan plan;
        if (!job.OnBeginPrinting(surface, info))
            return plan;
        plan.pages = info.m_nMaxPage;
        plan.sheets = job.m_sheets;
        for (const CPrintFile* file : job.m_jobFiles)
            plan.records.push_back(file->GetPages());
        job.OnEndPrinting();
        return plan;
    }

    static bool SameCells(const std::vector<Sheet>& a, const std::vector<Sheet>& b, int sheets) {
        if (static_cast<int>(a.size()) <= sheets || static_cast<int>(b.size()) <= sheets)
            return false;
        for (int s = 1; s <= sheets; ++s) {
            const auto& x = a[static_cast<std::size_t>(s)].cells;
            const auto& y = b[static_cast<std::size_t>(s)].cells;
            if (x.size() != y.size())
                return false;
            for (std::size_t c = 0; c < x.size(); ++c) {
                if (x[c].fileIndex != y[c].fileIndex || x[c].filePage != y[c].filePage ||
                    x[c].left != y[c].left || x[c].top != y[c].top)
                    return false;
            }
        }
        return true;
    }

    static bool SameRecords(const std::vector<PageRecord>& a, const std::vector<PageRecord>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].firstLine != b[i].firstLine || a[i].lastLine != b[i].lastLine ||
                a[i].firstLineSkip != b[i].firstLineSkip || a[i].lastLineEnd != b[i].lastLineEnd ||
                a[i].firstLineOffset != b[i].firstLineOffset ||
                a[i].firstLineCounter != b[i].firstLineCounter || a[i].digits != b[i].digits)
                return false;
        }
        return true;
    }

    static bool HasInk(const QImage& image) {
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    }

private slots:
    void init() {
        m_doc = std::make_unique<CQuenderlyDoc>();
        // No page total in the bands: the pages may be counted while the first show.
        m_doc->SetFooterOptions(HF_PAGE_NUMBER | HF_DATE_PRINTED);
        m_list = std::make_unique<CFileListModel>(*m_doc);
        m_messages.messages.clear();
        m_printer = std::make_unique<CQtPrinterSettings>(CQtPrinterSettings::Source::PdfStandIn);
        m_printer->SetLandscape(true);
        m_job = std::make_unique<CPrintJob>(*m_doc, *m_list, m_messages);
        m_gate = std::make_unique<Gate>();
        m_job->SetCountHook(m_gate->Hook());
        m_progress = RecordingProgress{};
    }

    void cleanup() {
        if (m_gate)
            m_gate->Open(); // a job still counting may end
        m_job.reset();
        m_list.reset();
    }

    void showsTheFirstSheetsWhileTheRestAreCounted_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("evenOnly");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("one file") << 1 << false << QByteArray();
        QTest::newRow("two files") << 2 << false << QByteArray();
        QTest::newRow("even sheets only") << 1 << true << QByteArray();
        // Taken for UTF-8 until its last line: counted again in the byte table that holds,
        // and the sheets shown before are drawn again.
        QTest::newRow("not UTF-8 after all") << 1 << false << QByteArray("caf\xe9 \xe0 la fin\n");
    }

    // Sheet 1 shows after the first step of the count; the total grows as the count goes on
    // and, at its end, the plan is the one printing makes, and End shows the last sheet.
    void showsTheFirstSheetsWhileTheRestAreCounted() {
        QFETCH(int, files);
        QFETCH(bool, evenOnly);
        QFETCH(QByteArray, tail);
        for (int f = 1; f <= files; ++f)
            m_list->AddFile(WriteFile(QString("f%1.txt").arg(f), 40000, tail).toStdString());
        if (evenOnly)
            m_doc->SetPrintOddPages(0);
        const Plan whole = WholePlan();
        QVERIFY(whole.pages > 20);

        auto preview = MakePreview();
        QVERIFY(preview->Open());
        QVERIFY(preview->IsCounting());
        const int early = preview->PageCount();
        QVERIFY(early >= 1);
        QVERIFY(early < whole.pages);
        QTRY_COMPARE(m_gate->Steps(), 1); // held after its first step
        preview->TakeCounted();
        QVERIFY(preview->PageCount() < whole.pages);
        QVERIFY(preview->ToolBar()->findChild<QLabel*>("sheetTotal")->text().endsWith(u'…'));
        const QAction* bar = nullptr;
        for (QAction* action : preview->ToolBar()->actions())
            if (preview->ToolBar()->widgetForAction(action) == preview->CountBar())
                bar = action;
        QVERIFY(bar && bar->isVisible());
        QVERIFY(HasInk(preview->RenderPage(1, QSize(1123, 794))));
        // With QUENDERLY_SCREENSHOT_DIR set, the window as it shows mid-count is saved.
        if (const QString dir = qEnvironmentVariable("QUENDERLY_SCREENSHOT_DIR");
            !dir.isEmpty() && files == 1 && !evenOnly && tail.isEmpty()) {
            preview->show();
            QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
            QVERIFY(preview->grab().save(QDir(dir).filePath("preview-counting.png")));
            preview->hide();
        }
        // The sheets planned so far are those printing plans.
        QVERIFY(SameCells(m_job->m_sheets, whole.sheets, m_job->m_sheetCount));

        // The last sheet asked for before the count ends: the last counted, then the last.
        preview->ShowLastPage();
        QCOMPARE(preview->CurrentPage(), preview->PageCount());
        QVERIFY(preview->PageCount() < whole.pages);
        m_gate->Open();
        QTRY_VERIFY(!preview->IsCounting());
        QCOMPARE(preview->PageCount(), whole.pages);
        QCOMPARE(preview->CurrentPage(), whole.pages);
        QCOMPARE(preview->ToolBar()->findChild<QLabel*>("sheetTotal")->text(),
                 QString("of %1").arg(whole.pages));
        QVERIFY(!bar->isVisible());
        QCOMPARE(m_job->m_sheetCount, static_cast<int>(whole.sheets.size()) - 1);
        QVERIFY(SameCells(m_job->m_sheets, whole.sheets, m_job->m_sheetCount));
        QCOMPARE(static_cast<int>(m_job->m_jobFiles.size()), files);
        for (int f = 0; f < files; ++f)
            QVERIFY(SameRecords(m_job->m_jobFiles[f]->GetPages(), whole.records[f]));
        QVERIFY(HasInk(preview->RenderPage(whole.pages, QSize(1123, 794))));
        QVERIFY(m_messages.messages.empty());
    }

    // Closing mid-count stops the thread at its step and lets the files go; so does
    // destroying the preview. Nothing waits for the rest of the file.
    void closingMidCountStopsTheCount() {
        const QString path = WriteFile("big.txt", 60000);
        m_list->AddFile(path.toStdString());
        const auto size = static_cast<std::uint64_t>(QFile(path).size());
        for (const bool destroy : {false, true}) {
            auto preview = MakePreview();
            QVERIFY(preview->Open());
            QVERIFY(preview->IsCounting());
            if (destroy)
                preview.reset();
            else
                preview->Close();
            QVERIFY(!m_job->IsCounting());
            QCOMPARE(m_job->m_jobReady, 0);
            QVERIFY(m_job->m_jobFiles.empty());
            QVERIFY(m_list->GetFile(0)->GetPages().empty());
            QVERIFY(m_gate->LastDone() < size);
        }
    }

    // A file cut short while it is counted: the count ends where the file does, the
    // preview stays open, and drawing a page past the new end notes that the file changed.
    void fileCutShortWhileCounted() {
        const QString path = WriteFile("cut.txt", 60000);
        m_list->AddFile(path.toStdString());
        auto preview = MakePreview();
        QVERIFY(preview->Open());
        QVERIFY(preview->IsCounting());
        QVERIFY(QFile::resize(path, 100));
        m_gate->Open();
        QTRY_VERIFY(!preview->IsCounting());
        QVERIFY(preview->IsOpen());
        QVERIFY(preview->PageCount() >= 1);
        preview->RenderPage(preview->PageCount(), QSize(400, 300));
        const DrawStatus stop = m_job->m_jobFiles[0]->StoppedBy().status;
        QVERIFY(stop == DrawStatus::FileChanged || stop == DrawStatus::FileEnded);
    }

    void waitsWhenAShownFigureNeedsEveryPage_data() {
        QTest::addColumn<int>("setting");
        QTest::newRow("page total in the footer") << 0;
        QTest::newRow("page total in the header") << 1;
        QTest::newRow("reverse order") << 2;
        QTest::newRow("contents") << 3;
    }

    // The total, the reverse order and the contents need the whole count: the preview opens
    // with every sheet counted, after showing the reading's progress, and can be cancelled.
    void waitsWhenAShownFigureNeedsEveryPage() {
        QFETCH(int, setting);
        m_list->AddFile(WriteFile("w.txt", 30000).toStdString());
        switch (setting) {
        case 0:
            m_doc->SetFooterOptions(HF_PAGE_NUMBER | HF_PAGES_TOTAL);
            break;
        case 1:
            m_doc->SetHeaderOptions(HF_FILENAME | HF_PAGE_NUMBER | HF_PAGES_TOTAL);
            break;
        case 2:
            m_doc->SetReverseOrder(1);
            break;
        default:
            m_doc->SetContents(1);
            break;
        }
        const Plan whole = WholePlan();
        {
            auto preview = MakePreview();
            QVERIFY(preview->Open());
            QVERIFY(!preview->IsCounting());
            QCOMPARE(preview->PageCount(), whole.pages);
            QCOMPARE(m_gate->Steps(), 0);
            QCOMPARE(m_progress.starts.size(), std::size_t{1});
            QVERIFY(m_progress.values.size() > 1);
            QVERIFY(std::is_sorted(m_progress.values.begin(), m_progress.values.end()));
            QCOMPARE(m_progress.finishes, 1);
        }
        // Cancel in the progress ends the job before the preview opens.
        m_progress = RecordingProgress{};
        m_progress.cancel = true;
        auto preview = MakePreview();
        QVERIFY(!preview->Open());
        QVERIFY(!preview->IsOpen());
        QCOMPARE(m_job->GetStopReason(), JobStop::Cancelled);
        QCOMPARE(m_job->m_jobReady, 0);
    }
};

QTEST_MAIN(tst_PreviewCount)
#include "tst_previewcount.moc"
