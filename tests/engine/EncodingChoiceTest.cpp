// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "engine/Encoding.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Each test leaves the run's encoding as it found it: decided per file.
class EncodingChoice : public EngineTest {
protected:
    ~EncodingChoice() override { SetForcedEncoding({}); }

    std::vector<std::string> Rows(const std::string& bytes) {
        const EngineSettings s{.chars = 20, .lines = 3, .wrap = WRAP_CHARACTERS, .arrows = 0};
        std::vector<std::string> out;
        for (const DrawnRow& row : Layout(bytes, s))
            out.push_back(row.text);
        return out;
    }
};

std::string Utf16(const std::u16string& text, bool little) {
    std::string out;
    for (const char16_t u : text) {
        const char lo = static_cast<char>(u & 0xFF);
        const char hi = static_cast<char>(u >> 8);
        out += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

TEST_F(EncodingChoice, ByteOrderMarksChooseTheEncodingAndAreNotPrinted) {
    const std::u16string text =
        u"\uFEFFZa\u017C\u00F3\u0142\u0107 \U0001F600\r\nline 2\nline 3\nline 4\n";
    const std::vector<std::string> expected = {"Za\u017C\u00F3\u0142\u0107 \U0001F600", "line 2",
                                               "line 3", "line 4"};
    EXPECT_EQ(
        Rows("\xEF\xBB\xBFZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xF0\x9F\x98\x80\r\nline 2\nline "
             "3\nline 4\n"),
        expected)
        << "UTF-8";
    EXPECT_EQ(Rows(Utf16(text, true)), expected) << "UTF-16 LE";
    EXPECT_EQ(Rows(Utf16(text, false)), expected) << "UTF-16 BE";
    // Page 2 (line 4) starts at its byte offset inside the UTF-16 text, mark included.
    EXPECT_EQ(file->GetPages().at(1).firstLineOffset, Utf16(text.substr(0, 26), false).size());
    // A mark anywhere else is text like any other character.
    EXPECT_EQ(Rows("a\xEF\xBB\xBF"
                   "b\n"),
              (std::vector<std::string>{"a\uFEFF"
                                        "b"}));
}

TEST_F(EncodingChoice, AForcedEncodingReadsEveryFileOfTheRun) {
    ASSERT_TRUE(SetForcedEncoding("ISO-8859-2"));
    EXPECT_EQ(ForcedEncoding(), "ISO-8859-2");
    // "Łódź żółć" in ISO-8859-2, which is not UTF-8 and would read as Windows-1252.
    EXPECT_EQ(Rows("\xA3\xF3"
                   "d\xBC \xBF\xF3\xB3\xE6\n"),
              (std::vector<std::string>{"\u0141\u00F3d\u017A \u017C\u00F3\u0142\u0107"}));

    // A multi-byte set goes through iconv, and pages still start at their own offsets.
    ASSERT_TRUE(SetForcedEncoding("SHIFT_JIS"));
    const std::string nihongo = "\x93\xFA\x96\x7B\x8C\xEA"; // 日本語; 0x7B is a trail byte
    std::string text;
    for (int i = 1; i <= 7; ++i)
        text += nihongo + " " + std::to_string(i) + "\r\n";
    const std::vector<std::string> rows = Rows(text);
    ASSERT_EQ(rows.size(), 7u);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i - 1)], "\u65E5\u672C\u8A9E " + std::to_string(i));

    // Forced UTF-8 shows bytes that are not UTF-8 as unreadable instead of guessing.
    ASSERT_TRUE(SetForcedEncoding("utf8"));
    EXPECT_EQ(Rows("\xEF\xBB\xBF"
                   "caf\xE9\n"),
              (std::vector<std::string>{"caf\uFFFD"}));
}

TEST_F(EncodingChoice, NamesThatCannotBeForcedAreRefusedWithTheirReason) {
    const struct {
        const char* name;
        EncodingCheck check;
    } cases[] = {
        {"ISO-8859-2", EncodingCheck::Usable},
        {"koi8-r", EncodingCheck::Usable},
        {"CP1252", EncodingCheck::Usable},
        {"EUC-JP", EncodingCheck::Usable},
        {"UTF-8", EncodingCheck::Usable},
        {"UTF-16LE", EncodingCheck::Usable},
        {"no-such-encoding", EncodingCheck::Unknown},
        {"", EncodingCheck::Unknown},
        {"ISO-2022-JP", EncodingCheck::Stateful},
        {"UTF-7", EncodingCheck::Stateful},
        {"UTF-32", EncodingCheck::NotAsciiCompatible},
        {"EBCDIC-US", EncodingCheck::NotAsciiCompatible},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckEncoding(c.name), c.check) << c.name;
        if (c.check != EncodingCheck::Usable && *c.name != '\0') {
            EXPECT_FALSE(SetForcedEncoding(c.name)) << c.name;
            EXPECT_EQ(ForcedEncoding(), "") << "a refused name leaves the setting";
        }
    }
}

} // namespace
