// SPDX-License-Identifier: GPL-3.0-or-later
// Places a grid row: display order, shaping by run, each cluster in its cells; and a run of
// text by its advances, the same way where it needs it.
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "fonts/GlyphPlacement.h"
#include "fonts/RowOrder.h"

namespace {

// The horizontal scale that brings width into room, 1 when it fits or nearly does.
double SqueezeFor(double width, double room) {
    return room > 0 && width > room * 1.05 ? room / width : 1.0;
}

// Code points sharing a column, in logical order.
struct Cluster {
    std::size_t start = 0, end = 0;
    int column = 0; // logical
    int width = 1;  // columns
    const CFontFace* face = nullptr;
    hb_script_t script = HB_SCRIPT_COMMON;
    int level = 0;
    int shownColumn = 0;               // in display order
    const CFontFace* colour = nullptr; // the colour face that shows it as a picture
};

// Whether a cluster asks to be shown as an emoji picture: a pictograph or symbol two
// columns wide (emoji presentation), or a sequence only emoji make (variation selector 16,
// keycap, ZWJ, flag letters, skin tones); never with variation selector 15. Letters and
// ideographs are never asked about, so text without emoji never looks for a colour face.
bool WantsPicture(std::u32string_view chars, int width) {
    bool symbol = false;
    bool sequence = false;
    for (const char32_t c : chars) {
        if (c == 0xFE0E)
            return false;
        sequence = sequence || c == 0xFE0F || c == 0x20E3 || c == 0x200D ||
                   (c >= 0x1F1E6 && c <= 0x1F1FF) || (c >= 0x1F3FB && c <= 0x1F3FF);
        symbol = symbol || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2190 && c <= 0x2BFF);
    }
    return sequence || (symbol && width >= 2);
}

hb_script_t ScriptOf(char32_t c) {
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
    return script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN ? HB_SCRIPT_COMMON : script;
}

// Scripts whose letters come out of the character map as they are drawn: one glyph a
// character, no reordering, no contextual forms.
bool PlainScript(hb_script_t script) {
    switch (script) {
    case HB_SCRIPT_COMMON:
    case HB_SCRIPT_LATIN:
    case HB_SCRIPT_GREEK:
    case HB_SCRIPT_CYRILLIC:
    case HB_SCRIPT_ARMENIAN:
    case HB_SCRIPT_GEORGIAN:
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_BOPOMOFO:
    case HB_SCRIPT_HANGUL:
        return true;
    default:
        return false;
    }
}

// Scripts whose letters join: a word is scaled to its cells as a whole.
bool JoiningScript(hb_script_t script) {
    switch (script) {
    case HB_SCRIPT_ARABIC:
    case HB_SCRIPT_SYRIAC:
    case HB_SCRIPT_NKO:
    case HB_SCRIPT_MONGOLIAN:
    case HB_SCRIPT_MANDAIC:
    case HB_SCRIPT_ADLAM:
        return true;
    default:
        return false;
    }
}

class CRowPlacer {
public:
    CRowPlacer(const CScaledFont& font, double x, std::u32string_view text, int cellWidth,
               std::vector<PlacedGlyph>& out)
        : m_font(font), m_x(x), m_text(text), m_cell(cellWidth), m_out(out) {}

    double right = 0;

    // A cluster alone: its glyph at its cells, narrowed when wider.
    void PlaceAlone(const Cluster& c) {
        const CScaledFont::Glyph base = m_font.GlyphOf(m_text[c.start]);
        const double cellX = m_x + static_cast<double>(c.shownColumn) * m_cell;
        PlacedGlyph g{base.face, base.id, cellX, 0, base.shown, nullptr, 0, Cells(c.width), true};
        // A fallback face's control picture or symbol is often an em wide.
        g.squeeze = SqueezeFor(base.advance, c.width * static_cast<double>(m_cell));
        m_out.push_back(g);
        right = std::max(right, cellX + base.advance * g.squeeze);
    }

    // A cluster shown as its colour face's pictures, over one hidden glyph of an outline
    // face that spells the cluster out for the text layer; shown by its outline glyphs
    // alone when a picture is missing.
    void PlaceColour(const std::vector<Cluster>& clusters, std::size_t k) {
        const Cluster& c = clusters[k];
        const CFontFace& face = *c.colour;
        const std::vector<CFontFace::ShapedGlyph> shaped =
            face.Shape(m_text.substr(c.start, c.end - c.start), false);
        std::vector<const ColourBitmap*> images;
        std::vector<double> lefts; // of each picture from the first pen, font units
        double pen = 0;
        double fromX = std::numeric_limits<double>::max(), toX = -fromX, top = toX, bottom = fromX;
        for (const CFontFace::ShapedGlyph& s : shaped) {
            const ColourBitmap* image = face.ColourGlyph(s.glyph);
            if (!image)
                break;
            images.push_back(image);
            lefts.push_back(pen + s.xOffset + image->left);
            fromX = std::min(fromX, lefts.back());
            toX = std::max(toX, lefts.back() + image->width * image->unitsPerPixel);
            top = std::max(top, image->top + s.yOffset);
            bottom =
                std::min(bottom, image->top + s.yOffset - image->height * image->unitsPerPixel);
            pen += s.xAdvance;
        }
        if (images.empty() || images.size() != shaped.size() || toX <= fromX || top <= bottom) {
            if (c.end - c.start > 1 && c.face)
                PlaceShaped(clusters, k, k, c.script, (c.level & 1) != 0);
            else
                PlaceAlone(c);
            return;
        }
        PlaceAlone(c);
        PlacedGlyph& text = m_out.back();
        text.hidden = true;
        // Its own advance made exactly its cells: readers that measure a glyph by its font
        // program (mupdf) then see no gap after it to take for a space.
        const double own = m_font.GlyphOf(m_text[c.start]).advance;
        if (own > 0)
            text.squeeze = c.width * static_cast<double>(m_cell) / own;
        if (c.end - c.start > 1 || text.codePoint != m_text[c.start]) {
            text.codePoint = 0;
            text.mapped = false;
            text.text = m_text.data() + c.start;
            text.textLength = static_cast<std::uint32_t>(c.end - c.start);
            text.actualText = true;
        }
        // As large as the em, but within the cells and the line, centred in both.
        const double room = c.width * static_cast<double>(m_cell);
        const double line = m_font.Height();
        const double scale = std::min({m_font.PixelSize() / std::max(face.UnitsPerEm(), 1),
                                       room / (toX - fromX), line / (top - bottom)});
        const double origin = m_x + static_cast<double>(c.shownColumn) * m_cell +
                              (room - (toX - fromX) * scale) / 2 - fromX * scale;
        const double raise = m_font.Ascent() - (line - (top - bottom) * scale) / 2 - top * scale;
        for (std::size_t i = 0; i < shaped.size(); ++i) {
            const ColourBitmap& image = *images[i];
            PlacedGlyph g{&face, shaped[i].glyph, origin + lefts[i] * scale, 0, 0, nullptr, 0, 0};
            g.image = &image;
            g.imageTop = static_cast<float>((image.top + shaped[i].yOffset) * scale + raise);
            g.imageWidth = static_cast<float>(image.width * image.unitsPerPixel * scale);
            g.imageHeight = static_cast<float>(image.height * image.unitsPerPixel * scale);
            m_out.push_back(g);
            right = std::max(right, g.x + g.imageWidth);
        }
    }

    // Clusters [first, last] (logical, one level, face and script) shaped as one run.
    void PlaceShaped(const std::vector<Cluster>& clusters, std::size_t first, std::size_t last,
                     hb_script_t script, bool rtl) {
        const Cluster& lead = clusters[first];
        const std::size_t from = lead.start;
        const std::u32string_view run = m_text.substr(from, clusters[last].end - from);
        const std::vector<CFontFace::ShapedGlyph> shaped = lead.face->Shape(run, rtl);
        if (shaped.empty()) {
            for (std::size_t k = first; k <= last; ++k)
                PlaceAlone(clusters[k]);
            return;
        }
        // Units: the smallest pieces where a grid cluster and a shaped cluster both begin,
        // so a ligature or conjunct over several columns takes all of their cells.
        std::vector<bool> shapedStart(run.size() + 1, false);
        for (const CFontFace::ShapedGlyph& s : shaped)
            if (s.cluster < run.size())
                shapedStart[s.cluster] = true;
        struct Unit {
            std::size_t start, end;          // code points, relative to the run
            int left = 0, right = 0;         // display columns
            std::vector<std::size_t> glyphs; // indices into shaped, in display order
        };
        std::vector<Unit> units;
        for (std::size_t k = first; k <= last; ++k) {
            const Cluster& c = clusters[k];
            const std::size_t at = c.start - from;
            if (units.empty() || shapedStart[at])
                units.push_back(Unit{at, at, c.shownColumn, c.shownColumn, {}});
            Unit& u = units.back();
            u.end = c.end - from;
            u.left = std::min(u.left, c.shownColumn);
            u.right = std::max(u.right, c.shownColumn + c.width);
        }
        for (std::size_t i = 0; i < shaped.size(); ++i) {
            const auto it = std::upper_bound(
                units.begin(), units.end(), static_cast<std::size_t>(shaped[i].cluster),
                [](std::size_t at, const Unit& u) { return at < u.start; });
            units[static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - units.begin() - 1, 0))]
                .glyphs.push_back(i);
        }

        const double upem = std::max(lead.face->UnitsPerEm(), 1);
        const double sx = m_font.PixelSize() * m_font.HorizontalScale() / upem;
        const double sy = m_font.PixelSize() / upem;
        // A joining run keeps its own advances, scaled as a whole to the run's cells.
        const bool joined = JoiningScript(script) && units.size() > 1;
        double runScale = 1;
        int runLeft = 0;
        if (joined) {
            int width = 0;
            for (const CFontFace::ShapedGlyph& s : shaped)
                width += s.xAdvance;
            int cells = 0;
            runLeft = units.front().left;
            for (const Unit& u : units) {
                cells += u.right - u.left;
                runLeft = std::min(runLeft, u.left);
            }
            if (width > 0)
                runScale = std::clamp(cells * static_cast<double>(m_cell) / (width * sx), 0.2, 5.0);
        }
        std::vector<double> pens(shaped.size(), 0); // each glyph's pen in the run, font units
        for (std::size_t i = 1; i < shaped.size(); ++i)
            pens[i] = pens[i - 1] + shaped[i - 1].xAdvance;

        // In display order, left to right, as readers of a text layer expect glyphs; a
        // reader's own bidi pass gives back the logical order.
        if (rtl)
            std::reverse(units.begin(), units.end());
        for (const Unit& u : units) {
            if (u.glyphs.empty())
                continue;
            double squeeze = runScale;
            double origin = m_x + static_cast<double>(runLeft) * m_cell;
            double base = 0; // pen of the unit's first glyph
            if (!joined) {
                base = pens[u.glyphs.front()];
                int width = 0;
                for (const std::size_t i : u.glyphs)
                    width += shaped[i].xAdvance;
                squeeze = SqueezeFor(width * sx, (u.right - u.left) * static_cast<double>(m_cell));
                origin = m_x + static_cast<double>(u.left) * m_cell;
            }
            const std::size_t firstGlyph = m_out.size();
            for (const std::size_t i : u.glyphs) {
                const CFontFace::ShapedGlyph& s = shaped[i];
                const double gx = origin + (pens[i] - base + s.xOffset) * sx * squeeze;
                // The cluster's first glyph takes its cells; the others take none.
                PlacedGlyph g{lead.face, s.glyph, gx, s.yOffset * sy, 0, nullptr, 0, 0};
                g.squeeze = squeeze;
                double advance = s.xAdvance * sx * squeeze;
                if (s.glyph == 0) {
                    // Nothing in the face draws it: the replacement character shows that.
                    const CScaledFont::Glyph stand = m_font.GlyphOf(0xFFFD);
                    g.face = stand.face;
                    g.id = stand.id;
                    g.rise = 0;
                    advance = stand.advance * squeeze;
                }
                m_out.push_back(g);
                right = std::max(right, gx + advance);
            }
            // The leftmost glyph goes first and takes the cluster's cells: a reader that
            // spells the cluster out over its first glyph then covers its cells, neither
            // less (a space that is not there) nor more.
            const auto begin = m_out.begin() + static_cast<std::ptrdiff_t>(firstGlyph);
            const auto leftmost = std::min_element(
                begin, m_out.end(),
                [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; });
            std::rotate(begin, leftmost, leftmost + 1);
            begin->cells = Cells(u.right - u.left);
            if (joined) {
                // Joined letters keep their own advances, scaled, and are measured by them.
                for (auto it = begin; it != m_out.end(); ++it)
                    it->cells = -1;
            }
            PlacedGlyph& head = m_out[firstGlyph];
            head.text = m_text.data() + from + u.start;
            head.textLength = static_cast<std::uint32_t>(u.end - u.start);
            head.glyphCount = static_cast<std::uint32_t>(m_out.size() - firstGlyph);
            head.actualText = head.glyphCount != 1 || head.textLength != 1 ||
                              head.face->GlyphFor(*head.text) != head.id;
            if (!head.actualText) {
                // One character, its own glyph: a plain glyph, with nothing to spell out.
                head.codePoint = *head.text;
                head.text = nullptr;
                head.textLength = 0;
                head.mapped = true;
            }
        }
    }

private:
    static int Cells(int width) { return std::clamp(width, 1, 2); }

    const CScaledFont& m_font;
    double m_x;
    std::u32string_view m_text;
    int m_cell;
    std::vector<PlacedGlyph>& m_out;
};

// A row's clusters in display order.
struct OrderedRow {
    std::vector<Cluster> clusters;  // logical order, each with its level and shown column
    std::vector<int> clusterOf;     // per code point
    std::vector<std::size_t> shown; // cluster indices, left to right
    std::size_t firstText = 0;      // the first cluster past the row number
};

void OrderGrid(std::u32string_view text, std::span<const int> columns, int endColumn,
               const GridReading& reading, OrderedRow& row) {
    const std::size_t n = text.size();
    const auto columnOf = [&](std::size_t i) {
        return i < columns.size() ? columns[i] : i < n ? 0 : endColumn;
    };
    std::vector<Cluster>& clusters = row.clusters;
    row.clusterOf.assign(n, 0);
    const std::size_t textStart = std::min(reading.textStart, n);
    for (std::size_t i = 0; i < n;) {
        const int column = columnOf(i);
        std::size_t j = i + 1;
        // The row number's code points are clusters of their own.
        while (j < n && columnOf(j) == column && j != textStart)
            ++j;
        Cluster c;
        c.start = i;
        c.end = j;
        c.column = c.shownColumn = column;
        c.width = std::max(columnOf(j) - column, 1);
        if (i < textStart)
            ++row.firstText;
        for (std::size_t k = i; k < j; ++k)
            row.clusterOf[k] = static_cast<int>(clusters.size());
        clusters.push_back(c);
        i = j;
    }

    // Display order of the clusters past the row number.
    std::vector<std::size_t>& shown = row.shown;
    shown.reserve(clusters.size());
    for (std::size_t k = 0; k < row.firstText; ++k)
        shown.push_back(k);
    RowOrder order;
    if (row.firstText < clusters.size() &&
        OrderRow(text.substr(textStart), reading.rightToLeft, order)) {
        for (std::size_t k = row.firstText; k < clusters.size(); ++k)
            clusters[k].level = order.levels[clusters[k].start - textStart];
        std::vector<bool> seen(clusters.size(), false);
        for (const int at : order.visual) {
            const auto k =
                static_cast<std::size_t>(row.clusterOf[textStart + static_cast<std::size_t>(at)]);
            if (!seen[k]) {
                seen[k] = true;
                shown.push_back(k);
            }
        }
        int column = clusters[row.firstText].column;
        for (std::size_t v = row.firstText; v < shown.size(); ++v) {
            clusters[shown[v]].shownColumn = column;
            column += clusters[shown[v]].width;
        }
    } else {
        for (std::size_t k = row.firstText; k < clusters.size(); ++k)
            shown.push_back(k);
    }
}

} // namespace

void ShowGrid(std::u32string_view text, std::span<const int> columns, int endColumn,
              const GridReading& reading, std::vector<int>& shown) {
    shown.resize(text.size());
    if (!reading.rightToLeft && ShownAsStored(text)) {
        for (std::size_t i = 0; i < text.size(); ++i)
            shown[i] = i < columns.size() ? columns[i] : 0;
        return;
    }
    OrderedRow row;
    OrderGrid(text, columns, endColumn, reading, row);
    for (std::size_t i = 0; i < text.size(); ++i)
        shown[i] = row.clusters[static_cast<std::size_t>(row.clusterOf[i])].shownColumn;
}

GridExtent PlaceGrid(const CScaledFont& font, double x, std::u32string_view text,
                     std::span<const int> columns, int endColumn, int cellWidth,
                     std::vector<PlacedGlyph>& out, const GridReading& reading,
                     const GridPart& part) {
    out.clear();
    const std::size_t n = text.size();
    const std::size_t partBegin = std::min(part.begin, n);
    const std::size_t partEnd = std::min(part.end, n);
    const auto inPart = [&](const Cluster& c) { return c.start >= partBegin && c.start < partEnd; };
    OrderedRow row;
    OrderGrid(text, columns, endColumn, reading, row);
    std::vector<Cluster>& clusters = row.clusters;
    const std::vector<std::size_t>& shown = row.shown;
    const std::size_t firstText = row.firstText;
    // Faces and scripts of the part's clusters; the others only take their cells.
    for (Cluster& c : clusters) {
        if (!inPart(c))
            continue;
        const std::u32string_view chars = text.substr(c.start, c.end - c.start);
        c.face = chars.size() > 1 ? font.FaceOf(chars) : font.GlyphOf(chars[0]).face;
        for (std::size_t k = 0; k < chars.size() && c.script == HB_SCRIPT_COMMON; ++k)
            c.script = ScriptOf(chars[k]);
        if (WantsPicture(chars, c.width))
            c.colour = font.ColourFaceOf(chars);
    }

    GridExtent extent;
    extent.leftColumn = std::numeric_limits<int>::max();
    extent.rightColumn = std::numeric_limits<int>::min();
    CRowPlacer placer(font, x, text, cellWidth, out);
    placer.right = x;
    // Runs: clusters of the part next to each other both in display and in logical order, of
    // one level, one face and one script (common characters going with their neighbours).
    for (std::size_t v = 0; v < shown.size();) {
        const Cluster& lead = clusters[shown[v]];
        if (!inPart(lead)) {
            ++v;
            continue;
        }
        if (lead.colour) {
            extent.leftColumn = std::min(extent.leftColumn, lead.shownColumn);
            extent.rightColumn = std::max(extent.rightColumn, lead.shownColumn + lead.width);
            placer.PlaceColour(clusters, shown[v]);
            ++v;
            continue;
        }
        hb_script_t script = lead.script;
        bool complex = !PlainScript(script) || (lead.level & 1) != 0 || lead.end - lead.start > 1;
        std::size_t w = v + 1;
        const bool backwards = (lead.level & 1) != 0;
        while (w < shown.size()) {
            const Cluster& prev = clusters[shown[w - 1]];
            const Cluster& next = clusters[shown[w]];
            const bool adjacent =
                backwards ? shown[w] + 1 == shown[w - 1] : shown[w] == shown[w - 1] + 1;
            const bool sameScript = next.script == script || next.script == HB_SCRIPT_COMMON ||
                                    script == HB_SCRIPT_COMMON;
            if (!inPart(next) || next.colour || !adjacent || next.level != prev.level ||
                next.face != lead.face || !sameScript ||
                (shown[w] >= firstText) != (shown[v] >= firstText))
                break;
            if (script == HB_SCRIPT_COMMON)
                script = next.script;
            complex = complex || !PlainScript(next.script) || next.end - next.start > 1;
            ++w;
        }
        for (std::size_t k = v; k < w; ++k) {
            const Cluster& c = clusters[shown[k]];
            extent.leftColumn = std::min(extent.leftColumn, c.shownColumn);
            extent.rightColumn = std::max(extent.rightColumn, c.shownColumn + c.width);
        }
        if (!complex || lead.face == nullptr) {
            for (std::size_t k = v; k < w; ++k)
                placer.PlaceAlone(clusters[shown[k]]);
        } else {
            const std::size_t a = std::min(shown[v], shown[w - 1]);
            const std::size_t b = std::max(shown[v], shown[w - 1]);
            placer.PlaceShaped(clusters, a, b, script, backwards);
        }
        v = w;
    }
    if (extent.leftColumn > extent.rightColumn)
        extent.leftColumn = extent.rightColumn = 0;
    extent.right = placer.right;
    return extent;
}

double PlaceRun(const CScaledFont& font, double x, std::u32string_view text,
                std::vector<PlacedGlyph>& out) {
    out.clear();
    const bool asStored =
        ShownAsStored(text) && std::all_of(text.begin(), text.end(), [](char32_t c) {
            return c < 0x0300 || PlainScript(ScriptOf(c));
        });
    if (asStored) {
        double pen = x;
        for (const char32_t cp : text) {
            const CScaledFont::Glyph g = font.GlyphOf(cp);
            out.push_back(PlacedGlyph{g.face, g.id, pen, 0, g.shown, nullptr, 0, 1, true});
            pen += g.advance;
        }
        return pen;
    }
    // Right-to-left or shaped text is shown as a grid row is, on a grid of whole device
    // units where each code point takes its own advance: marks and joiners, which have
    // none, go with their base, and the run keeps the width it was measured with.
    std::vector<int> columns(text.size());
    double advance = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        columns[i] = static_cast<int>(std::lround(advance));
        advance += font.GlyphOf(text[i]).advance;
    }
    PlaceGrid(font, x, text, columns, static_cast<int>(std::lround(advance)), 1, out,
              GridReading{0, ParagraphReadsRightToLeft(text)});
    return x + advance;
}
