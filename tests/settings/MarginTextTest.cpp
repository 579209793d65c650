// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "settings/QuenderlyDoc.h"

// Pins down how a margin in millimetres becomes text for the settings file and how such text is
// read back. FormatMargin keeps at most six significant digits and appends mm; ParseMargin takes
// the longest leading number and gives 0 when there is none. One test chains the two, and a
// fixture repeats the checks under a German locale, where the written text must stay the same.
TEST(MarginText, FormatsWithSixSignificantDigitsAndMm) {
    struct Case {
        double mm;
        const char* text;
    } cases[] = {
        {20.0, "20mm"},
        {12.25, "12.25mm"},
        {12.3456789, "12.3457mm"},
        {0.3, "0.3mm"},
        {12.5, "12.5mm"},
        {0.0, "0mm"},
        {-4.5, "-4.5mm"},
        {1e300, "1e+300mm"},
        {0.00001, "1e-05mm"},
        {123456789.0, "1.23457e+08mm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMargin(c.mm), c.text);
}

// An exponent counts only with digits behind it, so "1emm" gives 1 while "1e3mm" gives 1000. A
// comma ends the number here, unlike under the German locale below.
TEST(MarginText, ParsesTheLongestLeadingDecimalNumber) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double mm;
    } cases[] = {
        {"20mm", 20.0},    {"20.0", 20.0},    {"12.3457mm", 12.3457},
        {"abc", 0.0},      {"  7.5 mm", 7.5}, {"", 0.0},
        {"mm", 0.0},       {"-3.5mm", -3.5},  {"+2mm", 2.0},
        {".5mm", 0.5},     {"5.mm", 5.0},     {".mm", 0.0},
        {"1e3mm", 1000.0}, {"1emm", 1.0},     {"1e+mm", 1.0},
        {"2.5E-1", 0.25},  {"\t\n9", 9.0},    {"12,5mm", 12.0},
        {"nan", 0.0},      {"inf", 0.0},      {"0x10", 0.0},
        {"1e999", inf},    {"-1e999", -inf},  {"1e-999", 0.0},
        {"- 5", 0.0},      {"1.2.3", 1.2},    {"7 5", 7.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMargin(c.text), c.mm) << '"' << c.text << '"';
}

// Both sides parse the same text, so exact comparison holds; the digits lost in formatting stay
// lost.
TEST(MarginText, WrittenTextReadsBackToTheRoundedValue) {
    for (double mm : {20.0, 12.25, 12.3456789, 0.3, 1e300, -0.001})
        EXPECT_EQ(ParseMargin(FormatMargin(mm)), std::stod(FormatMargin(mm))) << mm;
    EXPECT_EQ(ParseMargin(FormatMargin(12.3456789)), 12.3457);
}

// The program runs in the user's locale; the file must not depend on it.
class MarginTextInGermanLocale : public testing::Test {
protected:
    void SetUp() override {
        // A null locale only queries. The name is copied because the next setlocale call may
        // overwrite the returned string.
        m_saved = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
            GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    // The locale belongs to the whole process, so later tests would inherit the German one without
    // this.
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(MarginTextInGermanLocale, WritesAPointAndReadsBothSeparators) {
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(FormatMargin(12.5), "12.5mm");
    EXPECT_EQ(FormatMargin(12.3456789), "12.3457mm");
    EXPECT_EQ(ParseMargin("12,5mm"), 12.5);
    EXPECT_EQ(ParseMargin("12.5mm"), 12.5);
    EXPECT_EQ(ParseMargin("  7,25 mm"), 7.25);
    EXPECT_EQ(ParseMargin("1,5e1"), 15.0);
    EXPECT_EQ(ParseMargin("20.0"), 20.0);
    // Typed lengths take the German separator and a unit too.
    EXPECT_EQ(ParseTypedLength("2,5 cm"), 25.0);
    // Half an inch is 0.5 * 25.4 = 12.7 mm.
    EXPECT_EQ(ParseTypedLength("0,5in"), 12.7);
    EXPECT_EQ(ParseTypedLength("1,5x"), std::nullopt);
}
