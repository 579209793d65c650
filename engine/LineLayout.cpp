// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LineLayout.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "settings/Options.h"
#include "settings/PageMetrics.h"

int DigitCount(std::int64_t value) {
    char digits[24];
    return static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
}

namespace {

// What reading past a line's last character gives: no code point has this value.
constexpr char32_t kLineEnd = 0x110000;

// The digits of a row number padded to at least `digits`.
[[gnu::always_inline]] inline int WidthOf(int number, int digits) {
    static constexpr int kPowers[] = {1,      10,      100,      1000,      10000,
                                      100000, 1000000, 10000000, 100000000, 1000000000};
    if (digits >= 1 && digits <= 9 && number >= 0 && number < kPowers[digits])
        return digits;
    return std::max(digits, DigitCount(number));
}

// The last space of [from, end), else null. A row breaks mostly within a word's length of
// its end, so the bytes are looked at from the end, sixteen at a time where the machine can.
const char* LastSpace(const char* from, const char* end) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    while (end - from >= 16) {
        end -= 16;
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end)), space)));
        if (hits != 0)
            return end + (31 - __builtin_clz(hits));
    }
#endif
    return static_cast<const char*>(memrchr(from, ' ', static_cast<std::size_t>(end - from)));
}

} // namespace

int RowNumberDigits(int pageNumber, int linesPerPage) {
    return DigitCount(static_cast<std::int64_t>(pageNumber) * linesPerPage);
}

int CLineLayout::DigitsFor(int number) {
    const int perPage = m_params.linesPerPage;
    if (perPage <= 0 || number <= 0)
        return 0;
    // Numbers are issued in order: the page found for the last one nearly always holds.
    if (number > m_digitsPageEnd || number <= m_digitsPageEnd - perPage) {
        const int page = (number - 1) / perPage + 1;
        m_digitsPageEnd = static_cast<int>(
            std::min<std::int64_t>(static_cast<std::int64_t>(page) * perPage, INT32_MAX));
        m_digits = RowNumberDigits(page, perPage);
    }
    return m_digits;
}

const ClusterMap* CLineLayout::MapFor(std::u32string_view line) {
    if (IsSimpleText(line))
        return nullptr;
    MapClusters(line, m_map);
    return &m_map;
}

namespace {

// Whether a line holds a form feed; an ASCII line's control bytes are those the reader
// listed, or at least lie before controls.end.
bool HasFormFeed(std::u32string_view line) {
    return line.find(U'\f') != std::u32string_view::npos;
}

bool HasFormFeed(std::string_view line, const LineControls& controls) {
    if (controls.Listed())
        return std::any_of(controls.at, controls.at + controls.count,
                           [line](std::uint16_t at) { return line[at] == '\f'; });
    return std::memchr(line.data(), '\f', std::min(controls.end, line.size())) != nullptr;
}

} // namespace

CLineLayout::Result CLineLayout::Layout(std::u32string_view line, RowNumbering& numbering,
                                        RowList& rows) {
    m_breaks.clear();
    if (m_params.formFeedBreaks && HasFormFeed(line))
        return Parts(line, numbering, &rows);
    return Run(line, MapFor(line), numbering, &rows);
}

CLineLayout::Result CLineLayout::Layout(std::string_view asciiLine, RowNumbering& numbering,
                                        RowList& rows) {
    m_breaks.clear();
    if (m_params.formFeedBreaks && HasFormFeed(asciiLine, LineControls{}))
        return Parts(asciiLine, numbering, &rows);
    return Run(asciiLine, nullptr, numbering, &rows);
}

CLineLayout::Result CLineLayout::Count(std::u32string_view line, RowNumbering& numbering) {
    m_breaks.clear();
    if (m_params.formFeedBreaks && HasFormFeed(line))
        return Parts(line, numbering, nullptr);
    return Run(line, MapFor(line), numbering, nullptr);
}

CLineLayout::Result CLineLayout::Count(std::string_view asciiLine, RowNumbering& numbering,
                                       const LineControls& controls) {
    m_breaks.clear();
    if (m_params.formFeedBreaks && HasFormFeed(asciiLine, controls))
        return Parts(asciiLine, numbering, nullptr);
    Result result;
    if (controls.Listed() && CountListed(asciiLine, controls, numbering, result))
        return result;
    return Run(asciiLine, nullptr, numbering, nullptr, controls.end);
}

// Counts the rows of an ASCII line whose control bytes the reader listed, reading none of
// its bytes but a full row's when it breaks at a word. Every character is one column, so
// a row's code points and columns agree and a run of plain bytes is one step. False, with
// numbering untouched, for a line the full pass must take: a tab that reaches the last
// column, or a wrap option it does not know.
bool CLineLayout::CountListed(std::string_view line, const LineControls& controls,
                              RowNumbering& numbering, Result& result) {
    const int wrap = m_params.wrap;
    if (wrap != WRAP_TRUNCATE && wrap != WRAP_CHARACTERS && wrap != WRAP_WORDS)
        return false;
    const auto last = static_cast<std::size_t>(m_params.charsPerLine - 1);
    const auto tab = static_cast<unsigned>(m_params.tabSpacing);
    // Tab stops are mostly a power of two apart, which needs no division.
    const unsigned tabMask = (tab & (tab - 1)) == 0 ? tab - 1 : 0;
    const std::size_t n = line.size();
    const bool lineFeed = n > 0 && line[n - 1] == '\n';
    const std::size_t textEnd = lineFeed ? n - 1 : n;
    RowNumbering numbers = numbering;
    int rows = 0;
    std::size_t p = 0;
    std::size_t next = 0; // the next of the listed controls
    for (;;) {
        std::size_t col = 0;
        if (m_params.rowNumbers) {
            // Numbering lines, only the line's first row takes a number.
            if (!m_params.numberLines || (rows == 0 && !numbers.continues))
                ++numbers.counter;
            if (const int digits = DigitsFor(numbers.counter); digits > 0)
                numbers.digits = digits;
            col = static_cast<std::size_t>(WidthOf(numbers.counter, numbers.digits)) + 2;
        }
        if (col > last) {
            numbering = numbers;
            result = Result{rows, true};
            return true;
        }
        std::size_t breakResume = 0; // after the row's latest tab or space; 0: none yet
        std::size_t plainFrom = p;   // where the row's bytes after its latest tab begin
        if (rows == 0 && controls.leadingTabs > 0) {
            // The line's indent of tabs in one step: each goes to the next stop, so the last
            // ends the furthest, and all of them fit when it does.
            const std::size_t tabs = controls.leadingTabs;
            const std::size_t stop = tabMask != 0 ? col & ~std::size_t{tabMask} : col - col % tab;
            const std::size_t indented = stop + tabs * tab;
            if (indented > last)
                return false;
            col = indented;
            breakResume = plainFrom = p = next = tabs;
        }
        for (;;) {
            // Controls other than tabs are characters like any other.
            while (next < controls.count && line[controls.at[next]] != '\t')
                ++next;
            const std::size_t stop = next < controls.count ? controls.at[next] : textEnd;
            if (stop - p <= last - col) {
                col += stop - p;
                p = stop;
                if (p == textEnd) {
                    numbering = numbers;
                    result = Result{rows + 1, false};
                    return true;
                }
                const auto column = static_cast<unsigned>(col);
                const std::size_t spaces = tab - (tabMask != 0 ? column & tabMask : column % tab);
                if (col + spaces > last)
                    return false;
                col += spaces;
                breakResume = plainFrom = ++p;
                ++next;
                continue;
            }
            // The row fills inside the run: its last column takes the byte at full.
            const std::size_t full = p + (last - col);
            ++rows;
            if (wrap == WRAP_TRUNCATE || (lineFeed && full + 1 == textEnd)) {
                numbering = numbers;
                result = Result{rows, false};
                return true;
            }
            p = full + 1;
            if (wrap == WRAP_WORDS) {
                // Break after the row's last space (the byte at full itself, when it is one),
                // else after its last tab.
                if (const char* space = LastSpace(line.data() + plainFrom, line.data() + full + 1))
                    p = static_cast<std::size_t>(space - line.data()) + 1;
                else if (breakResume != 0)
                    p = breakResume;
            }
            break;
        }
    }
}

// A line split at its form feeds: each part is laid out as a line of its own, and a part
// with nothing to print gives no row (a form feed at the start or end of a line, or two in
// a row). The parts after the first go on with the line's number.
template <class Char>
CLineLayout::Result CLineLayout::Parts(std::basic_string_view<Char> line, RowNumbering& numbering,
                                       RowList* rows) {
    Result total;
    const bool continues = numbering.continues;
    std::basic_string<Char> ended;
    std::size_t from = 0;
    for (;;) {
        const std::size_t feed = line.find(Char('\f'), from);
        const bool last = feed == std::basic_string_view<Char>::npos;
        std::basic_string_view<Char> part = line.substr(from, last ? line.npos : feed - from);
        const bool blank = part.empty() || (last && part.size() == 1 && part[0] == Char('\n'));
        if (!blank) {
            if (!last) {
                // The part ends as a line ends: a row it fills exactly is its last.
                ended.assign(part);
                ended.push_back(Char('\n'));
                part = ended;
            }
            numbering.continues = continues || total.rows > 0;
            const ClusterMap* map = nullptr;
            if constexpr (sizeof(Char) != 1)
                map = MapFor(part);
            const std::size_t before = rows != nullptr ? rows->size() : 0;
            const Result laid = Run(part, map, numbering, rows);
            total.rows += laid.rows;
            // The part's own indices become the line's.
            if (rows != nullptr && m_params.sources) {
                for (std::size_t r = before; r < rows->size(); ++r)
                    for (int& source : (*rows)[r].sources)
                        if (source >= 0)
                            source += static_cast<int>(from);
            }
            if (laid.tooNarrow) {
                total.tooNarrow = true;
                break;
            }
        }
        if (last)
            break;
        m_breaks.push_back(total.rows);
        from = feed + 1;
    }
    numbering.continues = continues;
    // A line of form feeds alone still takes its number.
    if (m_params.rowNumbers && m_params.numberLines && !continues && total.rows == 0 &&
        !total.tooNarrow)
        ++numbering.counter;
    return total;
}

// One pass over the line, row by row. Without `rows` nothing is copied or formatted: only
// lengths and columns are followed, which is all that pagination needs.
template <class Char>
CLineLayout::Result CLineLayout::Run(std::basic_string_view<Char> line, const ClusterMap* map,
                                     RowNumbering& numbering, RowList* rows,
                                     std::size_t controlEnd) {
    Result result;
    const int last = m_params.charsPerLine - 1; // the row's last column
    const int tab = m_params.tabSpacing;
    const std::size_t n = line.size();
    std::size_t p = 0;
    int col = 0;    // the column the next character goes to
    int length = 0; // code points in the row
    int first = 0;  // first text column of the row
    bool started = false;
    // The latest space of the row: the row's length up to it, and where reading resumes
    // after it (past the tab that produced it, for a tab's space).
    int breakLength = 0;
    std::size_t breakResume = 0;
    int rowEnd = 0; // the column after the row's last cluster, kept only with rows

    // A run of k plain bytes at p about to join the row: its last space is the row's latest
    // break.
    const auto breakAtLastSpace = [&](const char* from, std::size_t k) {
        if (const void* space = memrchr(from, ' ', k)) {
            const auto offset = static_cast<std::size_t>(static_cast<const char*>(space) - from);
            breakLength = length + static_cast<int>(offset) + 1;
            breakResume = p + offset + 1;
        }
    };

    // Past the line's end reads as kLineEnd; a NUL inside it is a character like any other.
    const auto at = [&](std::size_t i) __attribute__((always_inline))->char32_t {
        if (i >= n)
            return kLineEnd;
        if constexpr (sizeof(Char) == 1)
            return static_cast<unsigned char>(line[i]);
        else
            return line[i];
    };
    const bool sources = m_params.sources;
    const auto put = [&](char32_t c, std::size_t source) __attribute__((always_inline)) {
        if (rows != nullptr) {
            m_text.push_back(c);
            m_columns.push_back(col);
            if (sources)
                m_sources.push_back(static_cast<int>(source));
            rowEnd = col + 1;
        }
        ++length;
    };
    constexpr std::size_t kPrefix = static_cast<std::size_t>(-1);
    const auto append = [&](int chars, int continued) __attribute__((always_inline)) {
        if (rows != nullptr) {
            // A row cut short of its code points ends where the first one left out begins.
            const auto cut = static_cast<std::size_t>(chars);
            rows->push_back(
                PrintedRow{m_text.substr(0, cut),
                           std::vector<int>(m_columns.begin(), m_columns.begin() + chars),
                           continued, cut < m_columns.size() ? m_columns[cut] : rowEnd,
                           sources ? std::vector<int>(m_sources.begin(), m_sources.begin() + chars)
                                   : std::vector<int>{}});
        }
        ++result.rows;
    };
    const auto clearRow = [&]() __attribute__((always_inline)) {
        if (rows != nullptr) {
            m_text.clear();
            m_columns.clear();
            m_sources.clear();
        }
        col = 0;
        length = 0;
        breakLength = 0;
        rowEnd = 0;
    };
    const auto nextRow = [&]() __attribute__((always_inline)) {
        clearRow();
        started = false;
    };
    const auto startRow = [&]() __attribute__((always_inline)) {
        first = 0;
        started = true;
        if (!m_params.rowNumbers)
            return;
        // "%0*i  ": the number zero-padded to the page's digits, then two spaces. It
        // replaces whatever spaces a tab carried into this row. Numbering lines, only a
        // line's first row shows it; the others get blanks as wide.
        const bool numbered = !m_params.numberLines || (result.rows == 0 && !numbering.continues);
        if (numbered)
            ++numbering.counter;
        if (const int digits = DigitsFor(numbering.counter); digits > 0)
            numbering.digits = digits;
        clearRow();
        if (rows != nullptr && !numbered) {
            for (int i = WidthOf(numbering.counter, numbering.digits) + 2; i > 0; --i) {
                put(U' ', kPrefix);
                ++col;
            }
        } else if (rows != nullptr) {
            char digits[24];
            const char* end = std::to_chars(digits, digits + sizeof digits, numbering.counter).ptr;
            for (int i = static_cast<int>(end - digits); i < numbering.digits; ++i) {
                put(U'0', kPrefix);
                ++col;
            }
            for (const char* d = digits; d != end; ++d) {
                put(static_cast<char32_t>(*d), kPrefix);
                ++col;
            }
            put(U' ', kPrefix);
            ++col;
            put(U' ', kPrefix);
            ++col;
        } else {
            length = col = WidthOf(numbering.counter, numbering.digits) + 2;
        }
        first = col;
    };
    // A full row, and the one place the wrap option decides what follows it: false when the
    // line ends here. lineEnds: only the line feed follows; cutContinued: whether a cut row
    // says that its line goes on; atWord: wrapping words may break after the row's last
    // space; next: where reading goes on otherwise.
    const auto wrap = [&](bool lineEnds, int cutContinued, bool atWord, std::size_t next) {
        switch (m_params.wrap) {
        case WRAP_TRUNCATE:
            // The rest of the line is not printed.
            append(length, cutContinued);
            return false;
        case WRAP_CHARACTERS:
        case WRAP_WORDS:
            if (lineEnds) {
                append(length, 0);
                return false;
            }
            if (atWord && m_params.wrap == WRAP_WORDS && breakLength > first &&
                breakLength < length) {
                // Break after the row's last space and read on after whatever produced it.
                append(breakLength, 1);
                p = breakResume;
            } else {
                // Wrap characters, or a word longer than the row: cut at the last column
                // and go on in the next row, so nothing of the line is lost.
                append(length, 1);
                p = next;
            }
            nextRow();
            return true;
        default:
            return false;
        }
    };

    if (rows != nullptr) {
        m_text.clear();
        m_columns.clear();
        m_sources.clear();
    }
    for (;;) {
        if (!started) {
            startRow();
            // Numbers grown as wide as the row leave no room for text.
            if (first >= m_params.charsPerLine) {
                result.tooNarrow = true;
                return result;
            }
        }

        // Plain characters short of the last column, the bulk of any text. Only counting
        // a line of plain bytes, a run is skipped with a few memory scans.
        if constexpr (sizeof(Char) == 1) {
            if (rows == nullptr && col < last && length < kRowLimit) {
                const std::size_t room =
                    std::min<std::size_t>({static_cast<std::size_t>(last - col),
                                           static_cast<std::size_t>(kRowLimit - length), n - p});
                const char* from = line.data() + p;
                std::size_t k = room;
                // A line feed only ever ends a line; tabs stop the run.
                if (p + k == n && k > 0 && from[k - 1] == '\n')
                    --k;
                const std::size_t scan = controlEnd > p ? std::min(k, controlEnd - p) : 0;
                if (const void* hit = std::memchr(from, '\t', std::min(k, scan)))
                    k = static_cast<std::size_t>(static_cast<const char*>(hit) - from);
                // Where the row may break matters only when the run fills the row.
                if (m_params.wrap == WRAP_WORDS && k == room)
                    breakAtLastSpace(from, k);
                col += static_cast<int>(k);
                length += static_cast<int>(k);
                p += k;
            } else if (rows != nullptr && col < last && length < kRowLimit && p < n) {
                // Laying out, a run of plain bytes is copied whole: what the loop below
                // would put one by one.
                const std::size_t room =
                    std::min<std::size_t>({static_cast<std::size_t>(last - col),
                                           static_cast<std::size_t>(kRowLimit - length), n - p});
                const char* from = line.data() + p;
                std::size_t k = 0;
                while (k < room && from[k] != '\n' && from[k] != '\t')
                    ++k;
                if (k > 0) {
                    const std::size_t t = m_text.size();
                    m_text.resize(t + k);
                    m_columns.resize(t + k);
                    for (std::size_t i = 0; i < k; ++i) {
                        m_text[t + i] = static_cast<unsigned char>(from[i]);
                        m_columns[t + i] = col + static_cast<int>(i);
                    }
                    if (sources) {
                        m_sources.resize(t + k);
                        for (std::size_t i = 0; i < k; ++i)
                            m_sources[t + i] = static_cast<int>(p + i);
                    }
                    breakAtLastSpace(from, k);
                    col += static_cast<int>(k);
                    length += static_cast<int>(k);
                    rowEnd = col;
                    p += k;
                }
            }
        }
        while (col < last && length < kRowLimit && p < n) {
            const char32_t d = at(p);
            if (d == U'\n' || d == kLineEnd || d == U'\t')
                break;
            if (map != nullptr && (map->length[p] != 1 || map->width[p] != 1))
                break;
            put(d, p);
            ++col;
            ++p;
            if (d == U' ') {
                breakLength = length;
                breakResume = p;
            }
        }

        const char32_t c = at(p);
        if (c == U'\n' || c == kLineEnd) {
            append(length, 0);
            return result;
        }

        if (c == U'\t') {
            const int spaces = tab - col % tab;
            if (rows == nullptr && col + spaces - 1 < last && length + spaces <= kRowLimit) {
                // Only counting, a tab that ends short of the last column is one step.
                col += spaces;
                length += spaces;
                breakLength = length;
                breakResume = ++p;
                continue;
            }
            for (int k = 0; k < spaces; ++k) {
                if (length >= kRowLimit) {
                    result.tooNarrow = true;
                    return result;
                }
                put(U' ', p);
                breakLength = length;
                breakResume = p + 1;
                if (col != last) {
                    ++col;
                    continue;
                }
                // A row cut inside a tab is continued, even right before the line feed; the
                // rest of the tab goes to the next row, which starts after the tab.
                if (!wrap(at(p + 1) == U'\n', 1, false, p))
                    return result;
            }
            ++p;
            continue;
        }

        const int clusterLength = map != nullptr ? map->length[p] : 1;
        const int width = map != nullptr ? map->width[p] : 1;
        const bool roomy = length + clusterLength <= kRowLimit;
        if ((width == 2 && col == last && col > first) || (!roomy && length > first)) {
            // A wide character does not fit the last column, or the row holds all the code
            // points it may: the character begins the next row.
            if (!wrap(false, 1, false, p))
                return result;
            continue;
        }
        if (!roomy) {
            result.tooNarrow = true;
            return result;
        }

        for (int k = 0; k < clusterLength; ++k)
            put(at(p + static_cast<std::size_t>(k)), p + static_cast<std::size_t>(k));
        rowEnd = col + width;
        const bool space = clusterLength == 1 && c == U' ';
        if (space) {
            breakLength = length;
            breakResume = p + 1;
        }
        if (col > last || col + width - 1 < last) {
            col += width;
            p += static_cast<std::size_t>(clusterLength);
            continue;
        }

        // The row is full; only a line feed right after it ends the line with it.
        const bool lineFeedNext = at(p + static_cast<std::size_t>(clusterLength)) == U'\n';
        if (!wrap(lineFeedNext, lineFeedNext ? 0 : 1, !space,
                  p + static_cast<std::size_t>(clusterLength)))
            return result;
    }
}
