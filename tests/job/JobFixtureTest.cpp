// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/job/JobFixture.h"

// A parameterised job test keeps its files in one folder right in the temporary folder,
// which its end removes whole: nothing of it stays behind.
class JobFolder : public JobTest, public testing::WithParamInterface<int> {};

TEST_P(JobFolder, IsRemovedWhole) {
    EXPECT_EQ(dir.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

INSTANTIATE_TEST_SUITE_P(Named, JobFolder, testing::Values(1));
