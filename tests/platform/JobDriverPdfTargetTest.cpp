#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/PdfTarget.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A small real PDF from Qt's writer.
QByteArray QtPdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QPainter painter(&printer);
    painter.drawText(100, 100, "two pages");
    printer.newPage();
    painter.drawText(100, 100, "second");
    painter.end();
    return ReadAll(path);
}

} // namespace

// What a full disk or a lost write leaves behind is not a complete PDF.
TEST(PdfTarget, CompletenessCheckCatchesLostBytes) {
    QTemporaryDir dir;
    const QByteArray pdf = QtPdf(dir.filePath("whole.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(IsCompletePdf(dir.filePath("whole.pdf")));

    const qsizetype middle = pdf.size() / 2;
    const std::pair<const char*, QByteArray> broken[] = {
        {"cut tail", pdf.left(pdf.size() - 20)},
        {"cut in the middle", pdf.left(middle)},
        {"bytes lost in the middle", pdf.left(middle) + pdf.mid(middle + 7)},
        {"empty", QByteArray()},
        {"not a pdf", QByteArray("hello\n%%EOF\n")},
    };
    for (const auto& [what, bytes] : broken) {
        WriteAll(dir.filePath("broken.pdf"), bytes);
        EXPECT_FALSE(IsCompletePdf(dir.filePath("broken.pdf"))) << what;
    }
}

TEST(PdfTarget, FailedCommitKeepsTheOldTargetAndRemovesTheTemporaryFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("out.pdf");
    WriteAll(target, "%PDF-1.4 old contents");
    {
        CPdfTarget pdf(target);
        QString error;
        ASSERT_TRUE(pdf.Create(error)) << error.toStdString();
        EXPECT_TRUE(pdf.TemporaryPath().startsWith(dir.path() + "/."));
        const QByteArray whole = QtPdf(pdf.TemporaryPath());
        WriteAll(pdf.TemporaryPath(), whole.left(whole.size() / 2));
        EXPECT_FALSE(pdf.Commit(error));
        EXPECT_TRUE(error.contains("out.pdf"));
        EXPECT_FALSE(QFile::exists(pdf.TemporaryPath()));
    }
    EXPECT_EQ(ReadAll(target), "%PDF-1.4 old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

TEST(PdfTarget, UncommittedTargetLeavesNothing) {
    QTemporaryDir dir;
    QString path;
    {
        CPdfTarget pdf(dir.filePath("out.pdf"));
        QString error;
        ASSERT_TRUE(pdf.Create(error));
        path = pdf.TemporaryPath();
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
