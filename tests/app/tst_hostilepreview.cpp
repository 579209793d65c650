// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "app/PreviewWidget.h"
#include "job/FileListModel.h"
#include "job/PrintJob.h"
#include "platform/QtPrinterSettings.h"
#include "run/JobProgress.h"
#include "settings/QuenderlyDoc.h"
#include "tests/support/Fakes.h"

// The hostile file set opened in the preview: what is not a regular file is refused by
// name through the (fake) message box, everything else shows, first to last page.
class tst_HostilePreview : public QObject {
    Q_OBJECT

private:
    // The files go when the test object is destroyed. Everything the test opens lies in here,
    // apart from /dev/zero.
    QTemporaryDir m_dir;

    // The name may contain folders, which must exist already. A short write aborts the run as
    // well, since a truncated file would no longer test its case.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Grey below 160 counts as ink, so a pale tint does not. A null image has no rows and gives
    // false.
    static bool HasInk(const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    return true;
        return false;
    }

private slots:
    void opensEveryHostileFileOrRefusesItByName() {
        QVERIFY(m_dir.isValid());
        // A generator with a fixed seed fills the buffer, so each run sees the same bytes. The
        // shift by 23 keeps bits 23 to 30, as the lowest bits of such a generator repeat after a
        // short period.
        QByteArray binary(256 * 1024, '\0');
        quint32 state = 12345;
        for (char& c : binary) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 23);
        }
        QByteArray longLine;
        while (longLine.size() < 8 * 1024 * 1024)
            longLine += "abcdefg ";
        const QStringList printable = {
            Write("empty.txt", QByteArray()),
            Write("binary.bin", binary),
            Write("nul.txt", QByteArray(256 * 1024, '\0')),
            Write("longline.txt", longLine + "ENDOFLINE\n"),
            Write("tabs.txt", QByteArray(1000000, '\t') + "AFTERTABS\n"),
            Write("invalid.txt", "caf\xe9 LATIN\n\xc3\x28 BROKEN\n\xff\xfe STRAY\n"),
            Write("eol.txt", "crlf\r\nlf\ncr\rafter\r\nlast"),
        };
        QString deep = m_dir.path();
        // Each step adds 201 characters, so the folder path ends between 3760 and 3960 long. That
        // leaves 35 to 235 letters for the file name: with "/" and ".txt" the whole path is 4000,
        // and no single name passes the usual limit of 255.
        while (deep.size() < 3760)
            deep += "/" + QString(200, 'd');
        QVERIFY(QDir().mkpath(deep));
        const QString longPath = Write(deep.mid(m_dir.path().size() + 1) + "/" +
                                           QString(4000 - deep.size() - 5, 'f') + ".txt",
                                       "DEEP\n");
        QCOMPARE(longPath.size(), 4000);

        const QString folder = m_dir.filePath("folder.d");
        QVERIFY(QDir().mkdir(folder));
        const QString fifo = m_dir.filePath("fifo.txt");
        // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so
        // reading either like a plain file would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QStringList refused = {folder, fifo, QStringLiteral("/dev/zero")};

        CQuenderlyDoc doc;
        doc.SetPageBreakOption(BREAK_PHYSICAL_PAGE);
        CFileListModel list(doc);
        for (const QStringList& paths : {printable, refused})
            for (const QString& path : paths)
                list.AddFile(path.toStdString());
        list.AddFile(longPath.toStdString());
        FakeMessageBox messages;
        CQtPrinterSettings printer(CQtPrinterSettings::Source::PdfStandIn);
        CPrintJob job(doc, list, messages);
        CSilentProgress progress;
        CPreviewWidget preview(job, printer);
        preview.SetProgress(&progress);
        preview.resize(800, 600);

        QVERIFY(preview.Open());
        QStringList shown;
        for (const FakeMessageBox::Message& m : messages.messages)
            shown << QString::fromStdString(m.text);
        const QStringList reasons = {"is a folder", "is not a regular file",
                                     "is not a regular file"};
        QStringList expected;
        // Reasons pair with refused paths by index, so both lists must keep the same order.
        for (qsizetype i = 0; i < refused.size(); ++i)
            expected << "Cannot open file " + refused[i] + ": " + reasons[i];
        // Sorting both sides leaves the order of the messages open, but a missing, extra or
        // repeated one still fails.
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
        QCOMPARE(job.GetFailedFileCount(), 3);

        // A sheet per printable file at least (the empty one has none); the last sheet is
        // drawn first, without paging through the others.
        const int pages = preview.PageCount();
        // Six printable files with content and the deep one make seven sheets, so more than seven
        // means that some file runs over several.
        QVERIFY2(pages > 7, qPrintable(QString::number(pages)));
        const QSize size(420, 297);
        QVERIFY(HasInk(preview.RenderPage(pages, size)));
        QVERIFY(HasInk(preview.RenderPage(1, size)));
        // The middle sheet only has to be drawn without trouble; its ink is not checked.
        preview.RenderPage(pages / 2, size);
        preview.ShowPage(pages);
        QCOMPARE(preview.CurrentPage(), pages);
        preview.Close();
        QVERIFY(!preview.IsOpen());
    }
};

QTEST_MAIN(tst_HostilePreview)
#include "tst_hostilepreview.moc"
