// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "output/InputCopies.h"
#include "output/PrivateFolder.h"

namespace {

// TMPDIR pointed at a folder that does not exist, for one test.
class MissingTmpDir : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("TMPDIR"))
            m_old = old;
        ::setenv("TMPDIR", kMissing, 1);
    }
    void TearDown() override {
        if (m_old.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_old.c_str(), 1);
    }
    static constexpr const char* kMissing = "/nonexistent-quenderly-tmp";

private:
    std::string m_old;
};

} // namespace

// The folder that cannot be made is named, and the system's reason kept as errno.
TEST_F(MissingTmpDir, PrivateFolderFailsWithTheSystemsReason) {
    CPrivateFolder folder;
    std::string path = "stale";
    const Error error = folder.Path(path);
    EXPECT_EQ(error.errNo, ENOENT);
    EXPECT_EQ(error.text, std::string("Cannot create a temporary folder in ") + kMissing);
    EXPECT_EQ(path, "");
}

// A stream that cannot be copied gives no path and the folder's error, as it is.
TEST_F(MissingTmpDir, StreamCopyFailsWithTheFoldersError) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ASSERT_EQ(::write(pipeEnds[1], "text\n", 5), 5);
    ::close(pipeEnds[1]);
    CInputCopies copies("");
    std::string path = "stale";
    const Error error = copies.Resolve("/proc/self/fd/" + std::to_string(pipeEnds[0]), path);
    ::close(pipeEnds[0]);
    EXPECT_EQ(error.errNo, ENOENT);
    EXPECT_EQ(error.text, std::string("Cannot create a temporary folder in ") + kMissing);
    EXPECT_EQ(path, "");
}

// Anything but a stream is its own name (the print file judges it): no folder is needed.
TEST_F(MissingTmpDir, PlainFileNeedsNoFolder) {
    CInputCopies copies("");
    std::string path;
    const Error error = copies.Resolve("no-such-file.txt", path);
    EXPECT_FALSE(error.Failed()) << ErrorText(error);
    EXPECT_EQ(path, "no-such-file.txt");
}
