// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PrintFile.h"
#include "interfaces/Utf8.h"

namespace {

// As drawing reads them: a source line holds at most this many characters.
constexpr std::size_t kLineLimit = 998;

} // namespace

// Every false return comes before the first call to line. The view handed over points into the
// reader's buffer or the reused utf8 string, so it holds only until that call returns.
bool CPrintFile::ReadSourceLines(const std::function<void(std::string_view line)>& line) const {
    if (m_hasText == 0 || m_pages.empty())
        return false;
    CTextReader reader;
    if (!Reopen(reader))
        return false;
    FileIdentity now;
    if (!reader.Identify(now) || !(now == m_identity))
        return false;
    SourceLine source;
    std::string utf8;
    // The line feed counts towards the limit: 2000 characters and a line feed arrive as pieces of
    // 998, 998 and 4.
    while (reader.ReadLine(source, kLineLimit)) {
        if (source.ascii) {
            std::string_view bytes = source.bytes;
            if (!bytes.empty() && bytes.back() == '\n')
                bytes.remove_suffix(1);
            line(bytes);
            continue;
        }
        utf8.clear();
        for (const char32_t c : source.text)
            if (c != U'\n')
                AppendUtf8(utf8, c);
        line(utf8);
    }
    return true;
}
