// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include <QAction>
#include <QMimeData>
#include <QProgressDialog>
#include <QWindow>
#include <QtTest>

#include "app/Commands.h"
#include "app/FileDropFilter.h"
#include "app/PreviewWidget.h"
#include "run/JobProgress.h"
#include "tests/app/AppFixture.h"

namespace {

// Progress that runs a hook at every report, while the job's plan is live.
class HookProgress : public IJobProgress {
public:
    std::function<void()> hook;
    int updates = 0;
    void Start(const std::string&, int) override {}
    // The hook runs inside the job's own call stack, so whatever it tries happens before the job
    // can go on. True is returned every time, since the test using this expects its job to reach
    // the end.
    bool Update(int, const std::string&) override {
        ++updates;
        if (hook)
            hook();
        return true;
    }
    void Finish() override {}
};

// Every command that changes the files, the settings or the printer, or ends the program.
const int kChanging[] = {ID_ADD_FILES,          ID_REMOVE_FILES,     ID_FILE_PRINT,
                         ID_FILE_PRINT_DIRECT,  ID_PRINT_SELECTED,   ID_FILE_PRINT_SETUP,
                         ID_FILE_PRINT_PREVIEW, ID_PREVIEW_SELECTED, ID_SAVE_SETTINGS_CMD,
                         ID_RESTORE_SETTINGS,   ID_WARNINGS,         ID_APP_EXIT};

// Sends the drop straight to the widget, with no drag before it. sendEvent returns only after the
// event is handled, so the mime data can live on the stack. The event starts as not accepted, so
// true means that a handler took it.
bool Drop(QWidget* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint pos = target->rect().center();
    QDropEvent drop(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Answers as told and notes whether a progress dialog was on screen at each question.
class WatchingMessageBox : public IMessageBox {
public:
    int answer = IDYES;
    QStringList texts;
    int shownOverProgress = 0;
    // The text is a view that need not end in a null, hence the explicit size. No event loop runs
    // here, so the dialogs' visibility is what the caller left at the moment of asking.
    int Show(std::string_view text, std::string_view, unsigned) override {
        texts << QString::fromUtf8(text.data(), qsizetype(text.size()));
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<const QProgressDialog*>(widget) && widget->isVisible())
                ++shownOverProgress;
        }
        return answer;
    }
};

} // namespace

// One fixture serves all rows of all tests, so init and cleanup have to undo what a row leaves
// behind: the PDF, the app and the message box pointer.
class TestRunningJob : public QObject {
    Q_OBJECT
    AppFixture f;

    void StartWithFiles() {
        f.Start({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            f.MakeFile(QString::fromLatin1(name), 200);
        f.dialogs.accept = true;
        f.dialogs.pdfPath = f.files.filePath(QStringLiteral("out.pdf"));
        // If adding files got through during a job, added.txt would turn up in the list.
        f.openDialog.answer = {f.MakeFile(QStringLiteral("added.txt"))};
        f.Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.Frame()));
    }

private slots:
    void init() {
        std::setlocale(LC_ALL, "C.UTF-8");
        // A PDF left by an earlier row would pass for the output of this one.
        QFile::remove(f.files.filePath(QStringLiteral("out.pdf")));
    }
    void cleanup() {
        f.app.reset();
        // A test may have pointed this at a box on its own stack, which is gone by now.
        f.messageBox = &f.messages;
    }

    // The job starts from "Print all", "Print..." or the preview; inside it every command
    // and a drop are tried by menu action, by command number and by key.
    void commandsRefusedWhileThePlanIsLive_data() {
        QTest::addColumn<int>("job");
        QTest::newRow("print all") << int(ID_FILE_PRINT_DIRECT);
        QTest::newRow("print with dialog") << int(ID_FILE_PRINT);
        QTest::newRow("preview") << int(ID_FILE_PRINT_PREVIEW);
        QTest::newRow("preview selected") << int(ID_PREVIEW_SELECTED);
    }
    // OnCommand returns only when the job is over, so the whole attack on it comes from the hook,
    // at each progress report. The checks afterwards compare list, selection, margin, warnings and
    // dialog counts with their state before the job.
    void commandsRefusedWhileThePlanIsLive() {
        QFETCH(int, job);
        StartWithFiles();
        // With rows selected, the remove and "selected" commands would have something to act on if
        // they were not refused.
        f.SelectRows({0, 1, 2});
        double left = 0;
        // A marker value: restoring the settings during the job would replace it.
        f.Doc().SetLeftMargin(33.0);
        const int warnings = f.Doc().GetViewWarnings();
        HookProgress progress;
        f.View().SetProgress(&progress);
        int tries = 0;
        bool allDisabled = true;
        progress.hook = [&] {
            ++tries;
            for (const int command : kChanging) {
                // Once false it stays false, so one enabled action at any report fails the test.
                // The result is checked after the job, because QVERIFY in here would leave only
                // the lambda.
                allDisabled = allDisabled && !f.Frame().Action(command)->isEnabled();
                // Triggering a disabled action does nothing, so OnCommand is called as well to
                // reach the command without going through the action.
                f.Frame().Action(command)->trigger();
                f.Frame().OnCommand(command);
            }
            QTest::keyClick(f.Files().ListView(), Qt::Key_Delete);
            // These calls skip the frame's command handling, so the view has to refuse them
            // itself.
            f.View().OnRemoveFiles();
            f.View().OnRestoreOriginalSettings();
            f.View().OnAddFiles();
            Drop(f.Files().ListView(), {f.MakeFile(QStringLiteral("dropped.txt"))});
            f.Frame().close();
        };
        // The fixture outlives a row, so its counter is compared with the value from before.
        // "Print..." adds one for its own dialog; a second would mean a nested print got through.
        const int dialogsBefore = f.dialogs.printCalls;
        f.Frame().OnCommand(job);
        // The commands have to work again from here on, so no later report may start another
        // round.
        progress.hook = {};

        // Without a single report, allDisabled would still be true and nothing would have been
        // tried.
        QVERIFY(tries > 0);
        QVERIFY(allDisabled);
        QCOMPARE(f.Names(), QStringList({"a.txt", "b.txt", "c.txt"}));
        QCOMPARE(f.Files().GetSelectedCount(), 3);
        QCOMPARE(f.openDialog.calls, 0);
        QVERIFY(f.Doc().GetLeftMargin(&left));
        QCOMPARE(left, 33.0);
        QCOMPARE(f.Doc().GetViewWarnings(), warnings);
        QCOMPARE(f.dialogs.setupCalls, 0);
        QCOMPARE(f.dialogs.printCalls, dialogsBefore + (job == ID_FILE_PRINT ? 1 : 0));
        QVERIFY(f.Frame().isVisible());
        QVERIFY(!f.View().IsJobRunning());
        if (job == ID_FILE_PRINT_DIRECT || job == ID_FILE_PRINT)
            QVERIFY(QFileInfo(f.files.filePath(QStringLiteral("out.pdf"))).size() > 0);
        else
            QVERIFY(f.Frame().IsPreviewOpen());
        // Afterwards everything runs again.
        for (const int command : kChanging) {
            // The preview hides the file list, and Delete with it.
            if (command == ID_REMOVE_FILES && f.Frame().IsPreviewOpen())
                continue;
            QVERIFY2(f.Frame().Action(command)->isEnabled(), qPrintable(QString::number(command)));
        }
        // The same call that was refused during the job now removes the three selected rows, and
        // an open preview closes with them.
        f.View().OnRemoveFiles();
        QCOMPARE(f.Files().GetRowCount(), 0);
        QVERIFY(!f.Frame().IsPreviewOpen());
    }

    // The real progress dialog: window-modal to the main window, transient for it, centred
    // on it, and its Cancel stops the job.
    void progressDialogBelongsToTheWindow_data() {
        QTest::addColumn<int>("job");
        QTest::newRow("print all") << int(ID_FILE_PRINT_DIRECT);
        QTest::newRow("preview") << int(ID_FILE_PRINT_PREVIEW);
    }
    void progressDialogBelongsToTheWindow() {
        QFETCH(int, job);
        StartWithFiles();
        f.Frame().setGeometry(100, 80, 700, 500);
        // Without a delay the dialog can show even though the job is short.
        f.View().ProgressDialog().SetShowDelay(0);
        bool seen = false;
        QProgressDialog* dialog = nullptr;
        QWindow* transientParent = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        QPoint centre;
        // Timers run only while the shown modal dialog lets events through.
        QTimer probe;
        probe.setInterval(0);
        // The dialog is looked up at every tick, since there may be none yet. Its properties are
        // copied while it is visible and compared after the job. seen is set before cancel, so a
        // later tick neither reads nor cancels again.
        connect(&probe, &QTimer::timeout, this, [&] {
            dialog = f.View().ProgressDialog().Dialog();
            if (seen || !dialog || !dialog->isVisible())
                return;
            seen = true;
            modality = dialog->windowModality();
            transientParent = dialog->windowHandle()->transientParent();
            centre = dialog->frameGeometry().center();
            dialog->cancel();
        });
        probe.start();
        f.Frame().OnCommand(job);
        probe.stop();

        QVERIFY(seen);
        QCOMPARE(modality, Qt::WindowModal);
        QCOMPARE(transientParent, f.Frame().windowHandle());
        const QPoint frameCentre = f.Frame().frameGeometry().center();
        // The distance is the sum of both offsets: 2 across and 2 down gives 4 and passes, 3 and 2
        // gives 5 and fails.
        QVERIFY2((centre - frameCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("dialog centre %1,%2, window centre %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(frameCentre.x())
                                .arg(frameCentre.y())));
        // Cancelled: nothing printed, no preview.
        QVERIFY(!QFile::exists(f.files.filePath(QStringLiteral("out.pdf"))));
        QVERIFY(!f.Frame().IsPreviewOpen());
        QVERIFY(!f.View().IsJobRunning());
    }

    // The margin warning comes before any progress dialog, and a message during
    // pagination hides it: Yes prints the job, No stops it.
    void questionsComeBeforeTheProgress_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(IDYES);
        QTest::newRow("No") << int(IDNO);
    }
    // Two questions are set up: the negative margin, asked first, and the missing b.txt, met while
    // the job reads its files. Yes to both gives two texts and a PDF; No to the first ends the job
    // with one text.
    void questionsComeBeforeTheProgress() {
        QFETCH(int, answer);
        WatchingMessageBox box;
        box.answer = answer;
        f.messageBox = &box;
        StartWithFiles();
        // Removed only after the list was filled, so the job still has b.txt to open and fails at
        // it.
        QFile::remove(f.files.filePath(QStringLiteral("b.txt"))); // "Cannot open file"
        f.Doc().SetLeftMargin(-5.0);
        f.View().ProgressDialog().SetShowDelay(0);
        bool progressSeen = false;
        QTimer probe;
        probe.setInterval(0);
        // This probe only watches and leaves the job running; one visible moment is enough to set
        // the flag for good.
        connect(&probe, &QTimer::timeout, this, [&] {
            const QProgressDialog* dialog = f.View().ProgressDialog().Dialog();
            progressSeen = progressSeen || (dialog && dialog->isVisible());
        });
        probe.start();
        f.Frame().OnCommand(ID_FILE_PRINT_DIRECT);
        probe.stop();

        QCOMPARE(box.shownOverProgress, 0);
        QVERIFY(!box.texts.isEmpty());
        QVERIFY2(box.texts.first().contains(QLatin1String("margin"), Qt::CaseInsensitive),
                 qPrintable(box.texts.first()));
        // The size is 0 for a missing file too, so this is false whether the PDF is absent or
        // empty.
        const bool printed = QFileInfo(f.files.filePath(QStringLiteral("out.pdf"))).size() > 0;
        if (answer == IDYES) {
            // The dialog must really have been up, or the zero count of questions over it would
            // prove nothing.
            QVERIFY(progressSeen);
            // The missing file was reported while the dialog was up, and stepped aside.
            QCOMPARE(box.texts.size(), 2);
            QVERIFY2(box.texts[1].contains(QLatin1String("b.txt")), qPrintable(box.texts[1]));
            QVERIFY(printed);
        } else {
            QCOMPARE(box.texts.size(), 1);
            QVERIFY(!printed);
        }
    }
};

QTEST_MAIN(TestRunningJob)
#include "tst_runningjob.moc"
