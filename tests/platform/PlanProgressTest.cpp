// SPDX-License-Identifier: GPL-3.0-or-later
#include <utility>
#include <vector>

#include "job/PrintInfo.h"
#include "platform/QtSurface.h"
#include "run/PlanProgress.h"
#include "tests/platform/JobDriverFixture.h"

namespace {

// Keeps every step with its label; says Cancel from update `cancelAt` on (-1: never).
class StepProgress : public IJobProgress {
public:
    int cancelAt = -1;
    QString started;
    int maximum = 0;
    std::vector<std::pair<int, QString>> steps;
    bool finished = false;

    void Start(const std::string& label, int max) override {
        started = QString::fromStdString(label);
        maximum = max;
    }
    bool Update(int value, const std::string& label) override {
        steps.emplace_back(value, QString::fromStdString(label));
        return cancelAt < 0 || int(steps.size()) < cancelAt;
    }
    void Finish() override { finished = true; }
};

} // namespace

// Two files of very different sizes: each holds half the bar, the steps never go back, and
// each step names the file being read.
TEST_F(JobDriverTest, ReadingProgressSharesTheBarByFile) {
    AddFile("small.txt", "a\n");
    AddFile("large.txt", QByteArray(200000, 'x') + "\n");
    CQtSurface surface(m_printer.Printer());
    CPrintInfo info;
    StepProgress progress;

    ASSERT_TRUE(BeginPrintingWithProgress(m_job, surface, info, progress));
    m_job.OnEndPrinting();

    EXPECT_EQ(progress.started, QStringLiteral("Reading files…"));
    EXPECT_EQ(progress.maximum, 1000);
    EXPECT_TRUE(progress.finished);
    ASSERT_FALSE(progress.steps.empty());
    const QString first = QStringLiteral("Reading file 1 of 2…");
    const QString second = QStringLiteral("Reading file 2 of 2…");
    int last = 0;
    bool onSecond = false;
    for (const auto& [value, label] : progress.steps) {
        EXPECT_GE(value, last) << label.toStdString();
        last = value;
        onSecond = onSecond || label == second;
        EXPECT_EQ(label, onSecond ? second : first) << value;
        if (onSecond)
            EXPECT_GE(value, 500) << label.toStdString();
        else
            EXPECT_LE(value, 500) << label.toStdString();
    }
    EXPECT_TRUE(onSecond);
    EXPECT_EQ(progress.steps.back().first, 1000);
}

// Cancel while reading stops the plan, and the job learns why.
TEST_F(JobDriverTest, ReadingProgressCancelStopsThePlan) {
    AddFile("a.txt", "a\n");
    AddFile("b.txt", "b\n");
    CQtSurface surface(m_printer.Printer());
    CPrintInfo info;
    StepProgress progress;
    progress.cancelAt = 1;

    EXPECT_FALSE(BeginPrintingWithProgress(m_job, surface, info, progress));
    m_job.OnEndPrinting();
    EXPECT_EQ(m_job.GetStopReason(), JobStop::Cancelled);
    EXPECT_TRUE(progress.finished);
}
