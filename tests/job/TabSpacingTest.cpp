// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "tests/job/JobFixture.h"

namespace {

struct TabCase {
    const char* what;
    const char* file;
    int onlyDefaultTab;
    const char* drawn; // the row exactly as the surface receives it
};

// Spacings no two rows share, so each row shows which entry it was given: "c" is listed
// with 4, Default is 6, "txt" is listed with 8 (the built-in default), "pas" with 0.
const TabCase kTabCases[] = {
    {"listed extension", "t.c", 0, "    x"},
    {"listed with the built-in spacing", "t.txt", 0, "        x"},
    {"listed with spacing 0 acts as 1", "t.pas", 0, " x"},
    {"unlisted extension takes Default", "t.zz", 0, "      x"},
    {"no extension takes Default", "t", 0, "      x"},
    {"Only Default Tab over a listed extension", "t.c", 1, "      x"},
    {"Only Default Tab over an unlisted extension", "t.zz", 1, "      x"},
};

void PrintTo(const TabCase& c, std::ostream* out) {
    *out << c.what;
}

class TabSpacing : public JobTest, public testing::WithParamInterface<TabCase> {};

} // namespace

TEST_P(TabSpacing, ExpandsTheTabOfTheRowExactly) {
    const TabCase& c = GetParam();
    doc.m_extensions[0].m_tabSpacing = 6;
    doc.m_extensions[6] = {"pas", 0};
    doc.m_onlyDefaultTab = c.onlyDefaultTab;
    list.AddFile(Write(c.file, "\tx\n"));
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(PrintPage(1));
    EXPECT_EQ(DrawnText(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Rows, TabSpacing, testing::ValuesIn(kTabCases),
                         [](const testing::TestParamInfo<TabCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });
