#include <charconv>
#include <cstdint>

#include "engine/Charset.h"
#include "engine/PrintFile.h"
#include "settings/Options.h"

namespace {

constexpr std::size_t kRowLimit = 999;

} // namespace

void CPrintFile::SetRowNumberDigits(int pageNumber) {
    const std::int64_t largest = static_cast<std::int64_t>(pageNumber) * m_linesPerPage;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, largest).ptr;
    m_rowNumberDigits = static_cast<int>(end - digits);
}

void CPrintFile::FormatRowNumber(int& length, std::u32string& rowBuffer) {
    if (m_printRowNumbers == 0)
        return;
    ++m_rowCounter;
    // "%0*i  ": at least m_rowNumberDigits digits, zero-padded, then two spaces.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, m_rowCounter).ptr;
    const int count = static_cast<int>(end - digits);
    rowBuffer.clear();
    for (int i = count; i < m_rowNumberDigits; ++i)
        rowBuffer.push_back(U'0');
    rowBuffer.append(digits, end);
    rowBuffer.append(U"  ");
    m_rowPrefixLength = length = static_cast<int>(rowBuffer.size());
}

bool CPrintFile::LayoutLine(std::u32string_view line, RowList& rows, int& rowCount) {
    std::u32string& buf = m_rowBuffer;
    std::vector<int>& source = m_rowSource;
    buf.clear();
    source.clear();
    buf.reserve(kRowLimit + 1);
    source.reserve(kRowLimit + 1);
    rowCount = 0;

    const int last = m_charsPerLine - 1; // the row's last column
    std::size_t p = 0;
    int col = 0;   // the column the next character goes to
    int first = 0; // first text column of the row
    bool started = false;

    const auto at = [&](std::size_t i) { return i < line.size() ? line[i] : U'\0'; };
    const auto append = [&](std::size_t chars, int continued) {
        rows.push_back(
            PrintedRow{m_countRowsOnly ? std::u32string() : buf.substr(0, chars), continued});
        ++rowCount;
    };
    const auto nextRow = [&] {
        buf.clear();
        source.clear();
        col = 0;
        started = false;
    };

    for (;;) {
        if (buf.size() >= kRowLimit) {
            m_rowTooNarrow = true;
            return false;
        }
        if (!started) {
            first = 0;
            if (m_printRowNumbers != 0) {
                // The prefix replaces whatever spaces a tab carried into this row.
                FormatRowNumber(first, buf);
                source.assign(buf.size(), -1);
                col = first;
                // Numbers grown as wide as the row leave no room for text.
                if (first >= m_charsPerLine)
                    m_rowTooNarrow = true;
            }
            started = true;
        }

        // Ordinary characters short of the last column, the bulk of any text (nothing
        // below U+1100 is wide).
        while (col < last && buf.size() < kRowLimit && p < line.size()) {
            const char32_t d = line[p];
            if (d == U'\n' || d == U'\0' || d == U'\t' || d >= 0x1100)
                break;
            buf.push_back(d);
            source.push_back(static_cast<int>(p));
            ++col;
            ++p;
        }
        if (buf.size() >= kRowLimit)
            continue;

        const char32_t c = at(p);
        if (c == U'\n' || c == U'\0') {
            append(buf.size(), 0);
            return true;
        }

        if (c == U'\t') {
            const int spaces = m_tabSpacing - col % m_tabSpacing;
            bool ended = false;
            for (int k = 0; k < spaces && !ended; ++k) {
                if (buf.size() >= kRowLimit) {
                    m_rowTooNarrow = true;
                    return false;
                }
                buf.push_back(U' ');
                source.push_back(static_cast<int>(p));
                if (col != last) {
                    ++col;
                    continue;
                }
                switch (m_lineWrapOption) {
                case WRAP_TRUNCATE:
                    append(buf.size(), 1);
                    return true;
                case WRAP_CHARACTERS:
                case WRAP_WORDS:
                    ended = at(p + 1) == U'\n';
                    append(buf.size(), ended ? 0 : 1);
                    // The rest of the tab goes to the next row, which starts after the tab.
                    buf.clear();
                    source.clear();
                    col = 0;
                    started = false;
                    break;
                default:
                    return false;
                }
            }
            ++p;
            if (ended)
                return true;
            continue;
        }

        const int width = CharColumns(c);
        if (width == 2 && col == last && col > first) {
            // A wide character does not fit the last column: it begins the next row.
            switch (m_lineWrapOption) {
            case WRAP_TRUNCATE:
                append(buf.size(), 1);
                return true;
            case WRAP_CHARACTERS:
            case WRAP_WORDS:
                append(buf.size(), 1);
                nextRow();
                continue;
            default:
                return false;
            }
        }

        buf.push_back(c);
        source.push_back(static_cast<int>(p));
        if (col > last || col + width - 1 < last) {
            col += width;
            ++p;
            continue;
        }

        // The row is full; only a line feed right after it ends the line with it.
        const bool lineFeedNext = at(p + 1) == U'\n';
        switch (m_lineWrapOption) {
        case WRAP_TRUNCATE:
            append(buf.size(), lineFeedNext ? 0 : 1);
            return true;
        case WRAP_CHARACTERS:
            if (lineFeedNext) {
                append(buf.size(), 0);
                return true;
            }
            append(buf.size(), 1);
            nextRow();
            ++p;
            continue;
        case WRAP_WORDS: {
            if (lineFeedNext) {
                append(buf.size(), 0);
                return true;
            }
            if (c == U' ') {
                append(buf.size(), 1);
                nextRow();
                ++p;
                continue;
            }
            std::size_t s = buf.size() - 1;
            while (s > static_cast<std::size_t>(first) && buf[s - 1] != U' ')
                --s;
            if (s > static_cast<std::size_t>(first)) {
                // Break after that space and read on after whatever produced it.
                append(s, 1);
                p = static_cast<std::size_t>(source[s - 1]) + 1;
                nextRow();
                continue;
            }
            // A word longer than the row: the rest of the line is not printed.
            append(buf.size(), 1);
            return true;
        }
        default:
            return false;
        }
    }
}
