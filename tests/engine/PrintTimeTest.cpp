// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace {

using Kind = RecordingSurface::Kind;

constexpr std::time_t kPrinted = 1700000000; // 2023-11-14 22:13:20 UTC

// Bands in UTC, with a clock the test sets; the locale is the test's and goes back to
// C.UTF-8 afterwards.
class PrintTime : public EngineTest {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        m_oldTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        CPrintFile::SetClock({});
        if (m_oldTz)
            setenv("TZ", m_oldTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        std::setlocale(LC_ALL, "C.UTF-8");
    }

    // The band texts of every page of a file of 12 lines, 2 rows a page.
    std::vector<std::string> BandTexts(int footer) {
        const EngineSettings s{.chars = 60,
                               .wrap = WRAP_CHARACTERS,
                               .arrows = 0,
                               .footer = footer,
                               .pageHeight = 27 + 5 + 3 * kLineHeight};
        std::string text;
        for (int i = 1; i <= 12; ++i)
            text += "row " + std::to_string(i) + "\n";
        EXPECT_TRUE(Prepare(Write("t.txt", text), s));
        EXPECT_EQ(file->GetLinesPerPage(), 2);
        std::vector<std::string> out;
        for (int page = 1; page <= Pages(); ++page) {
            Draw(page);
            for (const auto& call : dc.CallsOf(Kind::DrawText))
                out.push_back(call.text);
        }
        return out;
    }

private:
    std::optional<std::string> m_oldTz;
};

// The designator follows the time only where the locale's clock has 12 hours and does not
// show it already.
TEST_F(PrintTime, DateAndTimeReadAsTheLocaleWritesThem) {
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {
        {"C", "Printed: 11/14/23 22:13:20"},
        {"C.UTF-8", "Printed: 11/14/23 22:13:20"},
        {"en_GB.UTF-8", "Printed: 14/11/23 22:13:20"},
        {"de_DE.UTF-8", "Printed: 14.11.2023 22:13:20"},
        {"en_US.UTF-8", "Printed: 11/14/2023 10:13:20 PM"},
    };
    CPrintFile::SetClock([] { return kPrinted; });
    for (const auto& c : cases) {
        if (std::setlocale(LC_ALL, c.locale) == nullptr) {
            ADD_FAILURE() << c.locale << " is not installed (locales-all)";
            continue;
        }
        const std::vector<std::string> texts = BandTexts(HF_DATE_PRINTED | HF_TIME_PRINTED);
        ASSERT_FALSE(texts.empty()) << c.locale;
        EXPECT_EQ(texts[0], c.text) << c.locale;
    }
}

// A clock that moves on by a second each time it is read: every band of the file shows
// the one time taken when the job began, however long the drawing takes.
TEST_F(PrintTime, EveryBandShowsTheTimeThePreparationTook) {
    std::time_t now = kPrinted;
    CPrintFile::SetClock([&now] { return now++; });
    const std::vector<std::string> texts = BandTexts(HF_TIME_PRINTED);
    ASSERT_EQ(texts.size(), 6u);
    for (const std::string& text : texts)
        EXPECT_EQ(text, "Printed: 22:13:20");
    // The next job reads the clock again, once.
    const std::vector<std::string> next = BandTexts(HF_TIME_PRINTED);
    ASSERT_EQ(next.size(), 6u);
    EXPECT_EQ(next.front(), "Printed: 22:13:21");
    EXPECT_EQ(next.back(), "Printed: 22:13:21");
}

// Without a clock of its own the job's time is SOURCE_DATE_EPOCH when that holds a number,
// as the PDF's creation date is.
TEST_F(PrintTime, SourceDateEpochFixesThePrintingTime) {
    const char* old = std::getenv("SOURCE_DATE_EPOCH");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("SOURCE_DATE_EPOCH", std::to_string(kPrinted).c_str(), 1);
    EXPECT_EQ(CPrintFile::Now(), kPrinted);
    const std::vector<std::string> texts = BandTexts(HF_TIME_PRINTED);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Printed: 22:13:20");
    // Not a number: the system clock.
    setenv("SOURCE_DATE_EPOCH", "soon", 1);
    EXPECT_GT(CPrintFile::Now(), kPrinted);
    if (saved)
        setenv("SOURCE_DATE_EPOCH", saved->c_str(), 1);
    else
        unsetenv("SOURCE_DATE_EPOCH");
}

} // namespace
