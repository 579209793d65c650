// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clusters.h"
#include "engine/LineControls.h"
#include "engine/PageRecord.h"

// What a line's rows depend on, fixed for one file in one job.
struct LayoutParams {
    int tabSpacing = 8;   // columns, at least 1
    int charsPerLine = 0; // columns of a row, row-number prefix included
    int wrap = 0;         // WRAP_TRUNCATE, WRAP_CHARACTERS or WRAP_WORDS
    bool rowNumbers = false;
    // Rows of a virtual page. When set, a row number takes the digits of the largest number
    // of its page, so every row of a page keeps one width; 0 keeps RowNumbering::digits.
    int linesPerPage = 0;
    bool sources = false; // rows note where each code point comes from (PrintedRow::sources)
    // With rowNumbers: a line's number on its first row only, its further rows a blank
    // prefix of the same width.
    bool numberLines = false;
    // A form feed ends the virtual page instead of printing as a character.
    bool formFeedBreaks = false;
};

// The row numbering a line is laid out with: the last number issued and the digits of the
// page's widest number. Pagination and drawing each carry their own.
struct RowNumbering {
    int counter = 0;
    int digits = 1;
    // Numbering lines: the line goes on from the source line before it (a piece of a longer
    // line), so its first row takes no number. The caller sets it for each line.
    bool continues = false;
};

// The characters of value in decimal.
int DigitCount(std::int64_t value);

// The digits of the largest row number of virtual page pageNumber.
int RowNumberDigits(int pageNumber, int linesPerPage);

// Lays out source lines into printed rows. An instance holds only scratch space, so each
// pagination or drawing of a page uses its own.
class CLineLayout {
public:
    explicit CLineLayout(const LayoutParams& params) : m_params(params) {}

    struct Result {
        int rows = 0;           // rows of the line
        bool tooNarrow = false; // a row had no room for text: the page cannot be used
    };

    // Appends the line's rows (text and columns) to rows. Where form feeds break pages, the
    // rows of each part of the line are laid out on their own and PageBreaks() says after
    // which of them a page ends.
    Result Layout(std::u32string_view line, RowNumbering& numbering, RowList& rows);
    Result Layout(std::string_view asciiLine, RowNumbering& numbering, RowList& rows);
    // Only counts the rows and issues their numbers, formatting nothing.
    Result Count(std::u32string_view line, RowNumbering& numbering);
    // An ASCII line holds a line feed only at its end, as the reader hands it over, with
    // what the reader found of its control bytes (nothing, by default).
    Result Count(std::string_view asciiLine, RowNumbering& numbering,
                 const LineControls& controls = {});

    // The page breaks of the line laid out last: after how many of its rows each form feed
    // ends a page, in order; two form feeds in a row give the same count twice.
    const std::vector<int>& PageBreaks() const { return m_breaks; }

private:
    template <class Char>
    Result Parts(std::basic_string_view<Char> line, RowNumbering& numbering, RowList* rows);
    template <class Char>
    Result Run(std::basic_string_view<Char> line, const ClusterMap* map, RowNumbering& numbering,
               RowList* rows, std::size_t controlEnd = std::string_view::npos);
    bool CountListed(std::string_view line, const LineControls& controls, RowNumbering& numbering,
                     Result& result);
    const ClusterMap* MapFor(std::u32string_view line);

    int DigitsFor(int number);

    LayoutParams m_params;
    int m_digitsPageEnd = 0; // the largest number of the page m_digits was found for
    int m_digits = 1;
    ClusterMap m_map;
    std::u32string m_text;      // the row being laid out
    std::vector<int> m_columns; // the column of each of its code points
    std::vector<int> m_sources; // with params.sources: the source index of each
    std::vector<int> m_breaks;
};
