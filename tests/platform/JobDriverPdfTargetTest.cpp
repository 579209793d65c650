// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <functional>
#include <string>

#include <fcntl.h>
#include <grp.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "output/PdfTarget.h"
#include "pdf/Deflater.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfSurface.h"

namespace {

// Exercises CPdfTarget, CheckPdfTarget and IsCompletePdf on real files, links, pipes and sockets,
// each test in a temporary folder of its own. A write goes through Create, which makes a hidden
// temporary file, then QtPdf, which prints into it by way of QtPath, then Commit, which replaces
// the target or fails and leaves the old contents. Paths travel as raw bytes and are converted
// only where Qt needs a QString.
std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromBytes(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ReadAll(const std::string& path) {
    QFile file;
    FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened reads as empty, so comparing with non-empty contents also
    // catches a file that has vanished.
    if (!f)
        return {};
    std::string bytes;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.append(buffer, got);
    std::fclose(f);
    return bytes;
}

// Replaces whatever the file held. A failed open ends only this helper, not the test that called
// it.
void WriteAll(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A name Qt can open the temporary file under, whatever bytes its folder holds.
QString QtPath(const CPdfTarget& pdf) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(pdf.TemporaryPath()));
    // The name is usable only if it encodes back to the same bytes; otherwise Qt would open some
    // other file.
    if (QFile::encodeName(name).toStdString() == pdf.TemporaryPath())
        return name;
    // This path is plain ASCII whatever the file is called, but it works only while pdf keeps the
    // descriptor open.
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
    // Qt writes the end of the PDF, trailer included, when the painter ends; reading the file
    // earlier would give an incomplete one.
    painter.end();
    return ReadAll(Bytes(path));
}

// The same from the program's own writer, whose cross-reference is a stream.
std::string OwnPdf(const QString& path) {
    const PdfDevice device = PdfDevice::A4(false);
    CPdfSurface surface(device, std::make_shared<CPdfFontTable>(device.dpi));
    CDeflater deflater(6);
    CPdfDocument doc;
    if (doc.Open(Bytes(path), CPdfDocument::Options{}).Failed())
        return {};
    for (const char* text : {"two pages", "second"}) {
        surface.TextOut(100, 100, text);
        doc.AddPage(surface.Finish(deflater));
    }
    if (doc.Close().Failed())
        return {};
    return ReadAll(Bytes(path));
}

QStringList Entries(const QTemporaryDir& dir) {
    // System adds pipes, sockets and broken links to the listing, so a leftover of such a kind
    // shows up too.
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

} // namespace

// What a full disk or a lost write leaves behind is not a complete PDF.
TEST(PdfTarget, CompletenessCheckCatchesLostBytes) {
    for (const auto& [writer, write] : {std::pair{"Qt", &QtPdf}, std::pair{"own", &OwnPdf}}) {
        SCOPED_TRACE(writer);
        QTemporaryDir dir;
        const std::string pdf = write(dir.filePath("whole.pdf"));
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
        // Half a PDF takes the place of the whole one before Commit sees it, as if the later
        // writes had been lost.
        WriteAll(pdf.TemporaryPath(), whole.substr(0, whole.size() / 2));
        const Error error = pdf.Commit();
        EXPECT_TRUE(error.Failed());
        EXPECT_NE(error.text.find("out.pdf"), std::string::npos) << error.text;
        // Checked while pdf still lives, so it is Commit that has to remove the file, not the
        // destructor.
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
        // Kept as a copy, because the path is needed after pdf is destroyed.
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
    // sun_path is a small fixed array. The strict comparison leaves room for the terminating zero,
    // so a long temporary folder name stops the test here instead of overrunning the array.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding creates the socket's entry in the folder.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    WriteAll(d + "/notes.txt", "some text");
    WriteAll(d + "/old.pdf", "%PDF-1.4");
    ASSERT_EQ(::symlink("fifo", (d + "/link-to-fifo").c_str()), 0);

    // input.pdf is in the list of files to print but is never created, so it has to be recognised
    // without existing. The link to the FIFO is judged by what it points to.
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
    // The link's text is relative, so it counts from the folder of the link, not from the working
    // directory.
    ASSERT_EQ(::symlink("real/out.pdf", (d + "/link.pdf").c_str()), 0);
    ASSERT_EQ(ErrorText(CheckPdfTarget(d + "/link.pdf", {})), "");

    CPdfTarget pdf(d + "/link.pdf");
    ASSERT_EQ(ErrorText(pdf.Create()), "");
    // The temporary file belongs beside the real file, not beside the link: a rename works only
    // within one file system, and the two folders need not share one.
    EXPECT_TRUE(pdf.TemporaryPath().starts_with(d + "/real/.")) << pdf.TemporaryPath();
    const std::string whole = QtPdf(QtPath(pdf));
    ASSERT_EQ(ErrorText(pdf.Commit()), "");

    struct stat st {};
    // lstat describes the link itself; stat would follow it and never report a link.
    ASSERT_EQ(::lstat((d + "/link.pdf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadAll(d + "/real/out.pdf"), whole);
}

// A name that is not UTF-8 is written under its own bytes, in a folder of such a name too.
TEST(PdfTarget, NamesKeepTheirBytes) {
    QTemporaryDir dir;
    const std::string folder = Bytes(dir.path()) + "/f\xE9";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // 0xE9 starts a sequence that is not completed and 0xFF never occurs in UTF-8. The folder's
    // bad byte is part of the temporary path as well, which leads QtPath to the descriptor path.
    const std::string target = folder + "/out\xE9\xFF.pdf";
    CPdfTarget pdf(target);
    ASSERT_EQ(ErrorText(pdf.Create()), "");
    QtPdf(QtPath(pdf));
    ASSERT_EQ(ErrorText(pdf.Commit()), "");
    EXPECT_TRUE(IsCompletePdf(target));
    // QTemporaryDir cannot remove names Qt cannot decode.
    EXPECT_EQ(::unlink(target.c_str()), 0);
    // rmdir works only on an empty folder, so this also shows that no temporary file stayed
    // behind.
    EXPECT_EQ(::rmdir(folder.c_str()), 0);
}

// A read-only file is refused; root may write anything, so only others can be refused.
TEST(PdfTarget, ReadOnlyFileIsRefused) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file; the end-to-end test runs this as "
                        "an unprivileged user";
    QTemporaryDir dir;
    const std::string target = Bytes(dir.filePath("ro.pdf"));
    // The contents pass for a PDF, so the refusal has to come from the permissions.
    WriteAll(target, "%PDF-1.4");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    const std::string error = ErrorText(CheckPdfTarget(target, {}));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
}

namespace {

constexpr uid_t kOtherUser = 65534; // nobody: an account that is not the one running tests

// Runs step in a child process as another account, with a folder opened beforehand (so the
// other account needs no way into the test's private folder). False when it failed.
bool AsOtherUser(const std::string& folder, const std::function<bool(int)>& step) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = ::setgroups(0, nullptr) == 0 &&
                        ::setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                        ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                        ::geteuid() == kOtherUser && step(fd);
        ::_exit(ok ? 0 : 1);
    }
    ::close(fd);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

#define SKIP_UNLESS_ANOTHER_USER()                                                                 \
    if (::geteuid() != 0)                                                                          \
    GTEST_SKIP() << "acting as a second account needs root (as in CI); the checks against "        \
                    "another user's links cannot run here"

} // namespace

// A link another user planted in a sticky folder everyone may write is not followed, as the
// kernel's protected_symlinks would refuse it; the file it points at stays as it was. The
// user's own link and the folder owner's are followed.
TEST(PdfTarget, AnotherUsersLinkInASharedFolderIsRefused) {
    SKIP_UNLESS_ANOTHER_USER();
    QTemporaryDir dir;
    const std::string d = Bytes(dir.path());
    const std::string shared = d + "/shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string thesis = d + "/thesis.pdf";
    WriteAll(thesis, "%PDF-1.4 the thesis");
    ASSERT_TRUE(AsOtherUser(shared, [&thesis](int folder) {
        return ::symlinkat(thesis.c_str(), folder, "report.pdf") == 0;
    }));
    struct stat link {};
    ASSERT_EQ(::lstat((shared + "/report.pdf").c_str(), &link), 0);
    ASSERT_EQ(link.st_uid, kOtherUser);

    const std::string error = ErrorText(CheckPdfTarget(shared + "/report.pdf", {}));
    EXPECT_NE(error.find("link another user made in a shared folder"), std::string::npos) << error;
    {
        CPdfTarget pdf(shared + "/report.pdf");
        EXPECT_TRUE(pdf.Create().Failed());
        EXPECT_TRUE(pdf.TemporaryPath().empty());
    }
    EXPECT_EQ(ReadAll(thesis), "%PDF-1.4 the thesis");

    // The folder's owner (the user here) may link there, and so may anyone in a folder that
    // is not sticky.
    ASSERT_EQ(::symlink(thesis.c_str(), (shared + "/mine.pdf").c_str()), 0);
    EXPECT_EQ(ErrorText(CheckPdfTarget(shared + "/mine.pdf", {})), "");
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    EXPECT_EQ(ErrorText(CheckPdfTarget(shared + "/report.pdf", {})), "");
}

// Another user who owns the target's folder swaps the checked PDF for a link to the user's
// notes while the job runs: the notes stay, the link stays, and the run says why.
TEST(PdfTarget, LinkSwappedInDuringTheRunIsNotFollowed) {
    SKIP_UNLESS_ANOTHER_USER();
    QTemporaryDir dir;
    const std::string d = Bytes(dir.path());
    const std::string theirs = d + "/theirs";
    ASSERT_EQ(::mkdir(theirs.c_str(), 0755), 0);
    WriteAll(theirs + "/report.pdf", "%PDF-1.4 theirs");
    ASSERT_EQ(::chown((theirs + "/report.pdf").c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
    const std::string notes = d + "/notes.txt";
    WriteAll(notes, "my notes");

    CPdfTarget pdf(theirs + "/report.pdf");
    ASSERT_EQ(ErrorText(pdf.Create()), "");
    QtPdf(QtPath(pdf));
    ASSERT_TRUE(AsOtherUser(theirs, [&notes](int folder) {
        return ::symlinkat(notes.c_str(), folder, "swap") == 0 &&
               ::renameat(folder, "swap", folder, "report.pdf") == 0;
    }));
    const std::string error = ErrorText(pdf.Commit());
    EXPECT_NE(error.find("was replaced while the PDF was written"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(notes), "my notes");
    struct stat st {};
    ASSERT_EQ(::lstat((theirs + "/report.pdf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(QDir(FromBytes(theirs))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"report.pdf"});
}

// Whatever takes the target's place while the job runs, a new file or a link, is left as it
// is; a target that did not exist must still not exist.
TEST(PdfTarget, TargetReplacedDuringTheRunIsLeftAlone) {
    QTemporaryDir dir;
    const std::string d = Bytes(dir.path());
    WriteAll(d + "/notes.txt", "my notes");
    const struct {
        const char* what;
        bool existed;
        std::function<void(const std::string&)> swap;
    } cases[] = {
        {"a file put where none was", false,
         [](const std::string& target) { WriteAll(target, "%PDF-1.4 someone else's"); }},
        {"the file replaced by another", true,
         [](const std::string& target) {
             WriteAll(target + ".new", "%PDF-1.4 another");
             ASSERT_EQ(::rename((target + ".new").c_str(), target.c_str()), 0);
         }},
        {"the file replaced by a link", true,
         [&d](const std::string& target) {
             ASSERT_EQ(::unlink(target.c_str()), 0);
             ASSERT_EQ(::symlink((d + "/notes.txt").c_str(), target.c_str()), 0);
         }},
    };
    for (const auto& c : cases) {
        const std::string target = d + "/out.pdf";
        ::unlink(target.c_str());
        if (c.existed)
            WriteAll(target, "%PDF-1.4 old");
        CPdfTarget pdf(target);
        ASSERT_EQ(ErrorText(pdf.Create()), "") << c.what;
        QtPdf(QtPath(pdf));
        c.swap(target);
        const std::string error = ErrorText(pdf.Commit());
        EXPECT_NE(error.find("was replaced while the PDF was written"), std::string::npos)
            << c.what << ": " << error;
        EXPECT_FALSE(IsCompletePdf(target)) << c.what;
    }
    EXPECT_EQ(ReadAll(d + "/notes.txt"), "my notes");
}
