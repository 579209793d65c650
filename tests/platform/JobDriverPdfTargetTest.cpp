// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "output/PdfTarget.h"

namespace {

std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromBytes(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ReadAll(const std::string& path) {
    QFile file;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    std::string bytes;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.append(buffer, got);
    std::fclose(f);
    return bytes;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A name Qt can open the temporary file under, whatever bytes its folder holds.
QString QtPath(const CPdfTarget& pdf) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(pdf.TemporaryPath()));
    if (QFile::encodeName(name).toStdString() == pdf.TemporaryPath())
        return name;
    return QStringLiteral("/proc/self/fd/%1").arg(pdf.Descriptor());
}

// A small real PDF from Qt's writer.
std::string QtPdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QPainter painter(&printer);
    painter.drawText(100, 100, "two pages");
    printer.newPage();
    painter.drawText(100, 100, "second");
    painter.end();
    return ReadAll(Bytes(path));
}

QStringList Entries(const QTemporaryDir& dir) {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

} // namespace

// What a full disk or a lost write leaves behind is not a complete PDF.
TEST(PdfTarget, CompletenessCheckCatchesLostBytes) {
    QTemporaryDir dir;
    const std::string pdf = QtPdf(dir.filePath("whole.pdf"));
    ASSERT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_TRUE(IsCompletePdf(Bytes(dir.filePath("whole.pdf"))));

    const std::size_t middle = pdf.size() / 2;
    const std::pair<const char*, std::string> broken[] = {
        {"cut tail", pdf.substr(0, pdf.size() - 20)},
        {"cut in the middle", pdf.substr(0, middle)},
        {"bytes lost in the middle", pdf.substr(0, middle) + pdf.substr(middle + 7)},
        {"empty", std::string()},
        {"not a pdf", std::string("hello\n%%EOF\n")},
    };
    for (const auto& [what, bytes] : broken) {
        WriteAll(Bytes(dir.filePath("broken.pdf")), bytes);
        EXPECT_FALSE(IsCompletePdf(Bytes(dir.filePath("broken.pdf")))) << what;
    }
}

TEST(PdfTarget, FailedCommitKeepsTheOldTargetAndRemovesTheTemporaryFile) {
    QTemporaryDir dir;
    const std::string target = Bytes(dir.filePath("out.pdf"));
    WriteAll(target, "%PDF-1.4 old contents");
    {
        CPdfTarget pdf(target);
        ASSERT_EQ(ErrorText(pdf.Create()), "");
        EXPECT_TRUE(pdf.TemporaryPath().starts_with(Bytes(dir.path()) + "/."));
        const std::string whole = QtPdf(QtPath(pdf));
        WriteAll(pdf.TemporaryPath(), whole.substr(0, whole.size() / 2));
        const Error error = pdf.Commit();
        EXPECT_TRUE(error.Failed());
        EXPECT_NE(error.text.find("out.pdf"), std::string::npos) << error.text;
        EXPECT_FALSE(QFile::exists(FromBytes(pdf.TemporaryPath())));
    }
    EXPECT_EQ(ReadAll(target), "%PDF-1.4 old contents");
    EXPECT_EQ(Entries(dir), QStringList{"out.pdf"});
}

TEST(PdfTarget, UncommittedTargetLeavesNothing) {
    QTemporaryDir dir;
    std::string path;
    {
        CPdfTarget pdf(Bytes(dir.filePath("out.pdf")));
        ASSERT_EQ(ErrorText(pdf.Create()), "");
        path = pdf.TemporaryPath();
        EXPECT_EQ(::access(path.c_str(), F_OK), 0);
    }
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
    EXPECT_TRUE(Entries(dir).isEmpty());
}

// Only a regular file or a new name is written; whatever else is there stays as it was.
TEST(PdfTarget, OnlyRegularFilesAndNewNamesAreTargets) {
    QTemporaryDir dir;
    const std::string d = Bytes(dir.path());
    ASSERT_EQ(::mkfifo((d + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((d + "/folder").c_str(), 0700), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = d + "/sock";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    WriteAll(d + "/notes.txt", "some text");
    WriteAll(d + "/old.pdf", "%PDF-1.4");
    ASSERT_EQ(::symlink("fifo", (d + "/link-to-fifo").c_str()), 0);

    const struct {
        std::string target;
        const char* says; // empty: accepted
    } cases[] = {
        {"/dev/null", "is a device"},
        {d + "/fifo", "is a FIFO"},
        {d + "/link-to-fifo", "is a FIFO"},
        {d + "/folder", "is a folder"},
        {socketPath, "is a socket"},
        {d + "/notes.txt", "is not a PDF"},
        {d + "/input.pdf", "one of the files to print"},
        {d + "/missing/out.pdf", "No such file or directory"},
        {d + "/new.pdf", ""},
        {d + "/old.pdf", ""},
        {"-", ""},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorText(CheckPdfTarget(c.target, {d + "/input.pdf"}));
        if (*c.says)
            EXPECT_NE(error.find(c.says), std::string::npos) << c.target << ": " << error;
        else
            EXPECT_EQ(error, "") << c.target;
    }
    // A folder that is not there is the system's refusal, with its errno.
    EXPECT_EQ(CheckPdfTarget(d + "/missing/out.pdf", {}).errNo, ENOENT);
    ::close(sock);
}

// The link stays a link; the file it names is replaced in its own folder.
TEST(PdfTarget, LinkIsFollowedAndKept) {
    QTemporaryDir dir;
    const std::string d = Bytes(dir.path());
    ASSERT_EQ(::mkdir((d + "/real").c_str(), 0700), 0);
    WriteAll(d + "/real/out.pdf", "%PDF-1.4 old");
    ASSERT_EQ(::symlink("real/out.pdf", (d + "/link.pdf").c_str()), 0);
    ASSERT_EQ(ErrorText(CheckPdfTarget(d + "/link.pdf", {})), "");

    CPdfTarget pdf(d + "/link.pdf");
    ASSERT_EQ(ErrorText(pdf.Create()), "");
    EXPECT_TRUE(pdf.TemporaryPath().starts_with(d + "/real/.")) << pdf.TemporaryPath();
    const std::string whole = QtPdf(QtPath(pdf));
    ASSERT_EQ(ErrorText(pdf.Commit()), "");

    struct stat st {};
    ASSERT_EQ(::lstat((d + "/link.pdf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadAll(d + "/real/out.pdf"), whole);
}

// A name that is not UTF-8 is written under its own bytes, in a folder of such a name too.
TEST(PdfTarget, NamesKeepTheirBytes) {
    QTemporaryDir dir;
    const std::string folder = Bytes(dir.path()) + "/f\xE9";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string target = folder + "/out\xE9\xFF.pdf";
    CPdfTarget pdf(target);
    ASSERT_EQ(ErrorText(pdf.Create()), "");
    QtPdf(QtPath(pdf));
    ASSERT_EQ(ErrorText(pdf.Commit()), "");
    EXPECT_TRUE(IsCompletePdf(target));
    // QTemporaryDir cannot remove names Qt cannot decode.
    EXPECT_EQ(::unlink(target.c_str()), 0);
    EXPECT_EQ(::rmdir(folder.c_str()), 0);
}

// A read-only file is refused; root may write anything, so only others can be refused.
TEST(PdfTarget, ReadOnlyFileIsRefused) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file; the end-to-end test runs this as "
                        "an unprivileged user";
    QTemporaryDir dir;
    const std::string target = Bytes(dir.filePath("ro.pdf"));
    WriteAll(target, "%PDF-1.4");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    const std::string error = ErrorText(CheckPdfTarget(target, {}));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
}
