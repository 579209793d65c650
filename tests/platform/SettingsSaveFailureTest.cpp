// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "settings/IniStore.h"
#include "settings/QuenderlyDoc.h"

namespace {

// Makes saves that cannot reach the settings file and checks that the failure comes back as a
// false result and an error text with the path and the system's reason. Save runs load, change and
// save on its own store and document, and SaveAsNobody runs the same steps without root's rights
// and passes the answer back through a pipe. Two further tests cover a save that works and a file
// that starts with a byte-order mark.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

struct SaveResult {
    // Starts as true because the failure cases expect false: a result that was not filled in then
    // fails the test instead of passing it.
    bool saved = true;
    std::string error;
};

// The store is declared before the document that points to it, so it is destroyed after it. Three
// rows differ from the Rows=4 that the failure cases put in the file, so there is a change to
// store.
SaveResult Save(const QString& file) {
    CIniStore store(Bytes(file));
    CQuenderlyDoc doc(&store, nullptr);
    doc.LoadSettings();
    doc.m_rows = 3;
    SaveResult result;
    result.saved = doc.OnSaveSettings();
    result.error = ErrorText(store.LastError());
    return result;
}

// Root may write anything, so a permission case runs as "nobody" in a child process; the
// child's answer comes back through a pipe.
SaveResult SaveAsNobody(const QString& file) {
    // For an ordinary user the permission bits already count, so no child process is needed.
    if (geteuid() != 0)
        return Save(file);
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {true, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group goes first, since a process that has given up root can no longer change its
        // group. _exit ends the child without running destructors or exit handlers, which would
        // otherwise delete the parent's temporary folder.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const SaveResult result = Save(file);
        // The leading digit keeps the message from being empty even when there is no error text: a
        // clean save travels as "1", a failed one as "0" followed by its reason. An empty message
        // therefore means that no answer came.
        const std::string message = (result.saved ? "1" : "0") + result.error;
        const ssize_t written = ::write(pipeFds[1], message.data(), message.size());
        _exit(written == ssize_t(message.size()) ? 0 : 3);
    }
    ::close(pipeFds[1]);
    // The parent has closed its own write end by now. While that stayed open, read would wait for
    // more data instead of returning 0 once the child is gone.
    std::string message;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, std::size_t(got));
    ::close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || message.empty())
        return {true, "the child could not become nobody"};
    return {message[0] == '1', message.substr(1)};
}

} // namespace

// Saving that does not reach the file says so, naming the file and the system's reason.
TEST(SettingsSaveFailure, IsReportedWithTheFileAndTheReason) {
    struct Case {
        const char* what;
        bool asNobody;
        const char* reason;
    };
    // A folder in the file's place stops root as well, so that case can run in the test's own
    // process.
    const Case cases[] = {
        {"read-only file", true, "Permission denied"},
        {"read-only folder", true, "Permission denied"},
        {"folder where the file should be", false, "Is a directory"},
    };
    for (const Case& c : cases) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath("Quenderly");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + "/Quenderly version 1.1.ini";
        const std::string what = c.what;
        if (what == "folder where the file should be") {
            ASSERT_TRUE(QDir().mkpath(file));
        } else {
            WriteAll(file, "[Misc settings]\nRows=4\n");
            ::chmod(QFile::encodeName(home.path()).constData(), 0755);
            ::chmod(QFile::encodeName(folder).constData(), 0755);
            // The folder stays at 0755 in the read-only file case. A user who owns it could still
            // replace the file by renaming another over it, and the save has to fail even then.
            if (what == "read-only file")
                ::chmod(QFile::encodeName(file).constData(), 0444);
            else
                ::chmod(QFile::encodeName(folder).constData(), 0555);
        }
        // The modes are put back right after this call, before an assertion can leave the test,
        // because an ordinary user cannot empty a folder set to 0555 and the temporary folder
        // would stay behind.
        const SaveResult result = c.asNobody ? SaveAsNobody(file) : Save(file);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        ::chmod(QFile::encodeName(file).constData(), 0644);
        ASSERT_NE(result.error, "the child could not become nobody") << c.what;
        EXPECT_FALSE(result.saved) << c.what;
        EXPECT_NE(result.error.find(Bytes(file)), std::string::npos)
            << c.what << ": " << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
    }
}

TEST(SettingsSaveFailure, ASaveThatWorksReportsNoError) {
    QTemporaryDir home;
    const QString file = home.filePath("settings.ini");
    const SaveResult result = Save(file);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.error, "");
    // A new store does the reading, so the 3 has to come from what the save left behind and not
    // from the state of the store that wrote it.
    EXPECT_EQ(CIniStore(Bytes(file)).GetProfileInt("Misc settings", "Rows", 0), 3);
}

// An editor's byte-order mark at the start of the file does not hide its first section.
TEST(SettingsSaveFailure, ByteOrderMarkIsSkipped) {
    QTemporaryDir home;
    const QString file = home.filePath("settings.ini");
    // If the three mark bytes were kept, the first line would not start with '[' and Rows would
    // lose its section. The two kinds of line ending are mixed on purpose, as both have to be
    // accepted.
    WriteAll(file, "\xEF\xBB\xBF[Misc settings]\r\nRows=4\r\n[Printer Font]\nPointHeight=11\n");
    CIniStore store(Bytes(file));
    EXPECT_EQ(store.GetProfileInt("Misc settings", "Rows", 0), 4);
    EXPECT_EQ(store.GetProfileInt("Printer Font", "PointHeight", 0), 11);
}
