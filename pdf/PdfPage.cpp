// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfPage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "fonts/SyntheticStyle.h"
#include "pdf/Deflater.h"
#include "pdf/PdfFormat.h"

using pdf::AppendFixed;
using pdf::AppendHex;
using pdf::AppendInt;
using pdf::RoundFixed;

namespace {

constexpr std::uint32_t kBlack = 0;
// Device units a glyph may sit off its position on the page before it gets a TJ nudge
// (1/24,000 in at 1200 dpi, a micrometre). A band's layout places proportional text a few
// hundredths of a unit off the font's widths; a finer threshold nudged nearly every glyph
// of it, for a difference no one sees, in a twentieth more bytes per sheet.
constexpr double kNudgeThreshold = 0.05;

// Shortest form that reads back as the same double. The page matrix multiplies large coordinates,
// so three decimals would shift them visibly.
void AppendDouble(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

CPdfPage::CPdfPage(const PdfPageGeometry& geometry) {
    Reset(geometry);
}

void CPdfPage::Reset(const PdfPageGeometry& geometry) {
    m_geometry = geometry;
    m_content.clear();
    m_graphics.clear();
    m_inText = false;
    m_lineValid = false;
    m_leading = 0;
    m_cffFace = nullptr;
    m_pathOpen = false;
    m_hasFill = false;
    m_font = -1;
    m_size = 0;
    m_tc = 0;
    m_fill = kBlack;
    m_textFill = kBlack;
    m_weight = 400;
    m_italic = false;
    m_render = 0;
    m_stroke = kBlack;
    m_images.clear();
    m_fonts.clear();
    m_clusterCodes.clear();
    m_clusterIndex.clear();
    m_arrows.clear();
    m_usage.clear();
    m_glyphText.clear();
    m_lastFont = -1;
    m_lastUsage = -1;
    Prologue();
}

void CPdfPage::Prologue() {
    // Device units to points, y turned downwards, origin at the printable area.
    const double scale = 72.0 / std::max(m_geometry.dpi, 1);
    const double height = m_geometry.paperHeight * scale;
    AppendDouble(m_content, scale);
    m_content += " 0 0 ";
    AppendDouble(m_content, -scale);
    m_content += ' ';
    AppendDouble(m_content, m_geometry.offsetX * scale);
    m_content += ' ';
    AppendDouble(m_content, height - m_geometry.offsetY * scale);
    // Rules, separators and wrap arrows: a hairline of 0.28 pt, which stays visible on any
    // device (width 0, one device pixel, all but vanishes at 1200 dpi).
    m_content += " cm ";
    m_hairline = RoundFixed(0.28 / scale);
    m_lineWidth = m_hairline;
    AppendFixed(m_content, m_hairline);
    m_content += " w\n";
}

// Rounded to the three places /W is written with, so that the pen in EmitRun advances as the
// reader's does: 1229 units at 2048 per em give 600.098.
double CPdfPage::PdfWidth(const CFontFace& face, std::uint32_t glyph) {
    const int upm = std::max(face.UnitsPerEm(), 1);
    return RoundFixed(face.Advance(glyph) * 1000.0 / upm);
}

void CPdfPage::BeginText() {
    if (m_inText)
        return;
    m_content += "BT\n";
    m_inText = true;
}

void CPdfPage::EndText() {
    if (!m_inText)
        return;
    m_content += "ET\n";
    m_inText = false;
    // BT resets the text matrices, so the next text object has to begin with a Tm. Font and
    // character spacing survive ET and stay tracked.
    m_lineValid = false;
}

void CPdfPage::FlushGraphics() {
    if (m_pathOpen) {
        m_graphics += "S\n";
        m_pathOpen = false;
    }
    if (m_graphics.empty())
        return;
    EndText();
    // Emboldened text may have left its stroke behind.
    SetStroke(kBlack);
    if (m_lineWidth != m_hairline) {
        m_lineWidth = m_hairline;
        AppendFixed(m_content, m_hairline);
        m_content += " w\n";
    }
    m_content += m_graphics;
    m_graphics.clear();
}

void CPdfPage::SetFill(std::uint32_t rgb) {
    if (rgb == m_fill)
        return;
    m_fill = rgb;
    const int r = static_cast<int>(rgb >> 16), g = static_cast<int>((rgb >> 8) & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    // Equal components take the shorter gray operator: 0x808080 becomes "0.502 g".
    if (r == g && g == b) {
        AppendFixed(m_content, r / 255.0);
        m_content += " g\n";
        return;
    }
    AppendFixed(m_content, r / 255.0);
    m_content += ' ';
    AppendFixed(m_content, g / 255.0);
    m_content += ' ';
    AppendFixed(m_content, b / 255.0);
    m_content += " rg\n";
}

void CPdfPage::SetStroke(std::uint32_t rgb) {
    if (rgb == m_stroke)
        return;
    m_stroke = rgb;
    const int r = static_cast<int>(rgb >> 16), g = static_cast<int>((rgb >> 8) & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    AppendFixed(m_content, r / 255.0);
    if (r == g && g == b) {
        m_content += " G\n";
        return;
    }
    m_content += ' ';
    AppendFixed(m_content, g / 255.0);
    m_content += ' ';
    AppendFixed(m_content, b / 255.0);
    m_content += " RG\n";
}

void CPdfPage::SetTextRender(double stroke, bool hidden) {
    if (hidden || stroke <= 0) {
        const int mode = hidden ? 3 : 0;
        if (m_render != mode) {
            m_content += hidden ? "3 Tr\n" : "0 Tr\n";
            m_render = mode;
        }
        return;
    }
    SetStroke(m_textFill);
    const double width = RoundFixed(stroke);
    if (width != m_lineWidth) {
        AppendFixed(m_content, width);
        m_content += " w\n";
        m_lineWidth = width;
    }
    if (m_render != 2) {
        m_content += "2 Tr\n";
        m_render = 2;
    }
}

int CPdfPage::FontIndex(const PdfFontKey& key) {
    if (m_lastFont >= 0 && m_fonts[static_cast<std::size_t>(m_lastFont)] == key)
        return m_lastFont;
    auto it = std::find(m_fonts.begin(), m_fonts.end(), key);
    if (it == m_fonts.end()) {
        m_fonts.push_back(key);
        m_clusterCodes.emplace_back();
        m_clusterIndex.emplace_back();
        it = m_fonts.end() - 1;
    }
    m_lastFont = static_cast<int>(it - m_fonts.begin());
    return m_lastFont;
}

PdfFaceUsage& CPdfPage::UsageOf(const CFontFace* face) {
    if (m_lastUsage >= 0 && m_usage[static_cast<std::size_t>(m_lastUsage)].face == face)
        return m_usage[static_cast<std::size_t>(m_lastUsage)];
    auto it = std::find_if(m_usage.begin(), m_usage.end(),
                           [face](const PdfFaceUsage& u) { return u.face == face; });
    if (it == m_usage.end()) {
        m_usage.push_back(PdfFaceUsage{face, {}, {}});
        // m_glyphText runs parallel to m_usage: the same index means the same face, so both grow
        // together. References from here end when another face is added.
        m_glyphText.emplace_back();
        it = m_usage.end() - 1;
    }
    m_lastUsage = static_cast<int>(it - m_usage.begin());
    return *it;
}

double PdfFontKey::Width(std::uint32_t glyph) const {
    // A grid font takes its width from the cells, whatever the glyph's own advance is.
    return cell > 0 ? span * cell : CPdfPage::PdfWidth(*face, glyph);
}

void CPdfPage::DrawGlyphs(double baseline, double pixelSize, double hscale, double cellWidth,
                          const Glyph* glyphs, std::size_t count) {
    if (count == 0 || pixelSize <= 0 || hscale <= 0)
        return;
    if (std::none_of(glyphs, glyphs + count, [](const Glyph& g) { return g.image != nullptr; })) {
        DrawText(baseline, pixelSize, hscale, cellWidth, glyphs, count);
        return;
    }
    m_rowText.clear();
    m_rowPictures.clear();
    for (std::size_t i = 0; i < count; ++i)
        (glyphs[i].image ? m_rowPictures : m_rowText).push_back(glyphs[i]);
    if (!m_rowText.empty())
        DrawText(baseline, pixelSize, hscale, cellWidth, m_rowText.data(), m_rowText.size());
    DrawPictures(baseline, m_rowPictures);
}

void CPdfPage::DrawPictures(double baseline, const std::vector<Glyph>& pictures) {
    // Outside the text object, each in a box of its own: [w 0 0 -h x bottom] turns the
    // image's unit square upright on the page's downward y.
    EndText();
    for (const Glyph& p : pictures) {
        auto it = std::find(m_images.begin(), m_images.end(), p.image);
        if (it == m_images.end()) {
            m_images.push_back(p.image);
            it = m_images.end() - 1;
        }
        m_content += "q ";
        AppendFixed(m_content, p.imageWidth);
        m_content += " 0 0 ";
        AppendFixed(m_content, -static_cast<double>(p.imageHeight));
        m_content += ' ';
        AppendFixed(m_content, p.x);
        m_content += ' ';
        AppendFixed(m_content, baseline - p.rise - p.imageTop + p.imageHeight);
        m_content += " cm /I";
        AppendInt(m_content, it - m_images.begin());
        m_content += " Do Q\n";
    }
}

void CPdfPage::DrawText(double baseline, double pixelSize, double hscale, double cellWidth,
                        const Glyph* glyphs, std::size_t count) {
    SetFill(m_textFill);
    BeginText();
    m_oneByte.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Glyph& g = glyphs[i];
        if (g.face != m_cffFace) {
            m_cffFace = g.face;
            m_cff = g.face->IsCff();
        }
        const bool mapped =
            g.mapped || (g.textLength == 0 && g.face->GlyphFor(g.codePoint) == g.id);
        m_oneByte[i] = mapped && g.textLength == 0 && g.codePoint >= 0x20 && g.codePoint <= 0xFF &&
                               g.id != 0 && !m_cff
                           ? 1
                           : 0;
    }
    std::size_t i = 0;
    while (i < count) {
        // A cluster whose glyphs do not tell its text is marked with it, alone; other glyphs
        // go in runs up to the next such cluster.
        const bool marked = glyphs[i].actualText && glyphs[i].textLength > 0;
        const std::size_t first = i;
        std::size_t end = i + 1;
        if (marked) {
            end =
                std::min<std::size_t>(count, i + std::max<std::uint32_t>(glyphs[i].glyphCount, 1));
            BeginActualText(glyphs[i].text, glyphs[i].textLength);
        } else {
            while (end < count && !(glyphs[end].actualText && glyphs[end].textLength > 0))
                ++end;
        }
        // Readers that spell a marked cluster out put it over its glyphs, from where the
        // first begins to where the last one's advance ends: the text goes with the first
        // glyph alone, which takes the cluster's cells, and the others are marked as
        // standing for nothing. Readers that go by ToUnicode alone read the glyphs' codes
        // in the page's cluster font (TrueType faces): there the text is dealt out over the
        // glyphs in their order, a character each and the first the rest, so every glyph
        // stands for something; only a cluster of more glyphs than characters leaves some
        // standing for nothing.
        if (marked)
            DealClusterText(glyphs + first, end - first, m_shares);
        while (i < end) {
            std::size_t j = i + 1;
            while (j < end && !marked && glyphs[j].face == glyphs[i].face &&
                   m_oneByte[j] == m_oneByte[i] && glyphs[j].rise == glyphs[i].rise &&
                   glyphs[j].squeeze == glyphs[i].squeeze && glyphs[j].hidden == glyphs[i].hidden &&
                   (cellWidth <= 0 || glyphs[j].cells == glyphs[i].cells))
                ++j;
            const double scale = hscale * glyphs[i].squeeze;
            const double cell = cellWidth > 0 && glyphs[i].cells >= 0
                                    ? RoundFixed(cellWidth * 1000.0 / (pixelSize * scale))
                                    : 0;
            const bool cluster = marked && m_oneByte[i] == 0 && !glyphs[i].face->IsCff();
            if (cluster) {
                const auto [at, length] = m_shares[i - first];
                m_clusterSlice = std::u32string_view(glyphs[first].text + at, length);
            }
            PdfFontKey key{glyphs[i].face, m_oneByte[i] != 0, cell,
                           cell > 0 ? std::clamp(glyphs[i].cells, 0, 2) : 0, false};
            if (cluster) {
                // One cluster font per face on a page: each code carries its own width.
                m_clusterCell = key.cell;
                m_clusterWidth = key.cell > 0 ? key.span * key.cell : -1;
                key = PdfFontKey{key.face, false, 0, 0, true};
            }
            // Two-byte codes: a page that uses them all goes on in the shared font.
            if (cluster &&
                m_clusterCodes[static_cast<std::size_t>(FontIndex(key))].size() >= 0xFFFF)
                key.cluster = false;
            EmitRun(baseline, pixelSize, scale, key, glyphs + i, j - i, glyphs[i].hidden);
            if (marked && i == first && end - first > 1)
                m_content += "EMC\n/Span<</ActualText()>>BDC\n";
            i = j;
        }
        if (marked)
            m_content += "EMC\n";
    }
}

void CPdfPage::DealClusterText(const Glyph* glyphs, std::size_t count,
                               std::vector<std::pair<std::uint32_t, std::uint32_t>>& shares) {
    using Share = std::pair<std::uint32_t, std::uint32_t>;
    const std::uint32_t length = count > 0 ? glyphs[0].textLength : 0;
    const char32_t* text = count > 0 ? glyphs[0].text : nullptr;
    shares.assign(count, Share{length, 0});
    if (count > length) {
        for (std::uint32_t k = 0; k < length; ++k)
            shares[k] = {k, 1};
        return;
    }
    // mupdf drops a glyph that ends where the text before it ends and begins with the
    // character that text ends with (it takes it for the same text struck twice): the rest
    // goes with the first glyph unless that makes such a seam and the last glyph's does not.
    const auto seams = [&] {
        for (std::size_t k = 1; k < count; ++k)
            if (text[shares[k].first] == text[shares[k].first - 1])
                return true;
        return false;
    };
    const auto rest = static_cast<std::uint32_t>(length - count + 1);
    for (std::uint32_t k = 0; k < count; ++k)
        shares[k] = k == 0 ? Share{0, rest} : Share{rest + k - 1, 1};
    if (!seams())
        return;
    for (std::uint32_t k = 0; k + 1 < count; ++k)
        shares[k] = {k, 1};
    shares[count - 1] = {static_cast<std::uint32_t>(count - 1), rest};
    if (!seams())
        return;
    // The same mark stacked on itself: the first of the two stands for both.
    for (std::uint32_t k = 0; k < count; ++k)
        shares[k] = k == 0 ? Share{0, rest} : Share{rest + k - 1, 1};
    for (std::size_t k = 1; k < count; ++k) {
        Share& before = shares[k - 1];
        if (shares[k].second == 1 && before.second > 0 &&
            text[shares[k].first] == text[before.first + before.second - 1]) {
            ++before.second;
            shares[k] = {length, 0};
        }
    }
}

void CPdfPage::KeepGlyphText(std::u32string& kept, std::u32string_view met) {
    // A glyph met as one character's own stands for it wherever else it is used (a
    // cluster that reuses it is spelled out as a whole); otherwise the first text met.
    if (kept.empty() || (met.size() == 1 && kept.size() > 1))
        kept.assign(met);
}

std::uint32_t CPdfPage::ClusterCode(std::uint32_t glyph) {
    const auto font = static_cast<std::size_t>(m_font);
    auto [it, added] = m_clusterIndex[font].try_emplace(
        PdfClusterCode{glyph, m_clusterWidth, std::u32string(m_clusterSlice)},
        static_cast<std::uint32_t>(m_clusterCodes[font].size() + 1));
    if (added)
        m_clusterCodes[font].emplace_back(it->first);
    return it->second;
}

void CPdfPage::BeginActualText(const char32_t* text, std::size_t length) {
    // A text string in UTF-16BE with its byte order mark.
    m_content += "/Span<</ActualText<FEFF";
    for (std::size_t k = 0; k < length; ++k)
        pdf::AppendUtf16Hex(m_content, text[k]);
    m_content += ">>>BDC\n";
}

void CPdfPage::MoveText(double x, double y, double hscale, double skew) {
    // Relative moves where the line matrix allows: the next row of a run of rows is T*
    // (written as the ' operator with its string), other steps Td or TD. A slanted line
    // matrix would turn a vertical step sideways: slanted text is placed by Tm alone.
    if (m_lineValid && hscale == m_lineScale && skew == 0 && m_lineSkew == 0) {
        const double dx = RoundFixed((x - m_lineX) / hscale);
        const double dy = RoundFixed(y - m_lineY);
        if (dx == 0 && dy == m_leading && dy != 0) {
            m_nextLine = true;
        } else if (dx == 0 && dy > 0) {
            m_content += "0 ";
            AppendFixed(m_content, -dy);
            m_content += " TD\n";
            m_leading = dy;
        } else {
            AppendFixed(m_content, dx);
            m_content += ' ';
            AppendFixed(m_content, -dy);
            m_content += " Td\n";
        }
        m_lineX += dx * hscale;
        m_lineY += dy;
        return;
    }
    AppendFixed(m_content, hscale);
    m_content += " 0 ";
    // Text space is y up on a page of y down: a positive c leans the tops to the right.
    AppendFixed(m_content, skew);
    m_content += " -1 ";
    AppendFixed(m_content, x);
    m_content += ' ';
    AppendFixed(m_content, y);
    m_content += " Tm\n";
    m_lineValid = true;
    m_lineScale = hscale;
    m_lineSkew = skew;
    m_lineX = RoundFixed(x);
    m_lineY = RoundFixed(y);
}

void CPdfPage::SelectRunFont(const PdfFontKey& key, double size) {
    const int font = FontIndex(key);
    if (font == m_font && size == m_size)
        return;
    m_content += "/F";
    AppendInt(m_content, font);
    m_content += ' ';
    AppendFixed(m_content, size);
    m_content += " Tf\n";
    m_font = font;
    m_size = size;
}

void CPdfPage::SetCharSpacing(double tc) {
    if (tc == m_tc)
        return;
    AppendFixed(m_content, tc, 5);
    m_content += " Tc\n";
    m_tc = tc;
}

void CPdfPage::DrawCodeRow(double baseline, double pixelSize, double hscale, double cellWidth,
                           const CFontFace* face, double x, std::string_view codes) {
    if (codes.empty() || pixelSize <= 0 || hscale <= 0 || cellWidth <= 0)
        return;
    SetFill(m_textFill);
    BeginText();
    const PdfFontKey key{face, true, RoundFixed(cellWidth * 1000.0 / (pixelSize * hscale)), 1};
    SelectRunFont(key, pixelSize);
    SetCharSpacing(0);
    const SyntheticStyle synthetic = SyntheticStyleOf(*face, m_weight, m_italic, pixelSize);
    SetTextRender(synthetic.stroke);
    m_nextLine = false;
    MoveText(x, baseline, hscale, synthetic.skew);
    PdfFaceUsage& usage = UsageOf(face);
    // The codes go straight into room made for them, escaped, and the set of codes used
    // is kept in registers: a row is the hot path of every listing.
    std::uint64_t used0 = 0;
    std::uint64_t used1 = 0;
    std::uint64_t used2 = 0;
    std::uint64_t used3 = 0;
    const std::size_t at = m_content.size();
    m_content.resize(at + 2 * codes.size() + 1);
    char* out = m_content.data() + at;
    *out++ = '(';
    for (const char c : codes) {
        const auto code = static_cast<unsigned char>(c);
        const std::uint64_t bit = std::uint64_t{1} << (code & 63);
        const unsigned word = code >> 6;
        used0 |= word == 0 ? bit : 0;
        used1 |= word == 1 ? bit : 0;
        used2 |= word == 2 ? bit : 0;
        used3 |= word == 3 ? bit : 0;
        if (c == '(' || c == ')' || c == '\\')
            *out++ = '\\';
        *out++ = c;
    }
    m_content.resize(static_cast<std::size_t>(out - m_content.data()));
    usage.bytes[0] |= used0;
    usage.bytes[1] |= used1;
    usage.bytes[2] |= used2;
    usage.bytes[3] |= used3;
    m_content += m_nextLine ? ") '\n" : ") Tj\n";
    m_nextLine = false;
}

void CPdfPage::EmitRun(double baseline, double size, double hscale, const PdfFontKey& key,
                       const Glyph* g, std::size_t count, bool hidden) {
    const CFontFace* face = key.face;
    const bool oneByte = key.oneByte;
    SelectRunFont(key, size);
    const double unit = size / 1000.0;
    if (key.cell > 0 || (key.cluster && m_clusterCell > 0)) {
        SetCharSpacing(0); // grid fonts carry the cell in their widths
    } else if (count >= 2) {
        // Five places: over a row of hundreds of glyphs the rounding stays far below the
        // nudge threshold, so a uniform run needs no TJ.
        SetCharSpacing(RoundFixed((g[1].x - g[0].x) / hscale - key.Width(g[0].id) * unit, 5));
    }
    const SyntheticStyle synthetic = SyntheticStyleOf(*face, m_weight, m_italic, size);
    SetTextRender(synthetic.stroke, hidden);
    m_nextLine = false;
    MoveText(g[0].x, baseline - g[0].rise, hscale, synthetic.skew);

    PdfFaceUsage& usage = UsageOf(face);
    auto& texts = m_glyphText[static_cast<std::size_t>(&usage - m_usage.data())];
    const std::size_t runStart = m_content.size();
    const char open = oneByte ? '(' : '<';
    const char close = oneByte ? ')' : '>';
    m_content += open;
    // A glyph the common advance does not bring to its position gets a nudge, in
    // thousandths of the text size as TJ takes them; the run then becomes a TJ.
    bool nudged = false;
    double pen = 0;
    const double inverse = 1.0 / hscale;
    // A grid font's glyphs all advance by their cells.
    const double fixedAdvance = key.cell > 0 ? key.span * key.cell * unit + m_tc : -1;
    m_content.reserve(m_content.size() + 4 * count + 16);
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0) {
            const double pos = (g[k].x - g[0].x) * inverse;
            // pos and pen are before the horizontal scale; the threshold is on the page.
            if (std::abs(pos - pen) * hscale > kNudgeThreshold) {
                const double adjust = RoundFixed(-(pos - pen) / unit);
                if (adjust != 0) {
                    nudged = true;
                    pen -= adjust * unit;
                    m_content += close;
                    AppendFixed(m_content, adjust);
                    m_content += open;
                }
            }
        }
        pen += fixedAdvance >= 0 ? fixedAdvance : key.Width(g[k].id) * unit + m_tc;
        if (oneByte) {
            const auto code = static_cast<unsigned>(g[k].codePoint);
            usage.bytes[code >> 6] |= std::uint64_t{1} << (code & 63);
            const char c = static_cast<char>(code);
            if (c == '(' || c == ')' || c == '\\')
                m_content += '\\';
            m_content += c;
        } else {
            AppendHex(m_content, key.cluster ? ClusterCode(g[k].id) : g[k].id, 4);
            auto& text = texts[g[k].id];
            if (g[k].textLength > 0)
                KeepGlyphText(text, std::u32string_view(g[k].text, g[k].textLength));
            else if (g[k].codePoint != 0)
                KeepGlyphText(text, std::u32string_view(&g[k].codePoint, 1));
        }
    }
    m_content += close;
    if (nudged) {
        m_content.insert(m_content.begin() + static_cast<std::ptrdiff_t>(runStart), '[');
        if (m_nextLine)
            m_content.insert(runStart, "T*\n");
        m_content += "] TJ\n";
    } else {
        m_content += m_nextLine ? " '\n" : " Tj\n";
    }
    m_nextLine = false;
}

void CPdfPage::FillRect(int left, int top, int right, int bottom, int red, int green, int blue) {
    if (right <= left || bottom <= top)
        return;
    // Earlier lines must be painted before the rectangle that may cover them. EndText is still
    // needed, as the flush leaves the text object open when there is nothing to add.
    FlushGraphics();
    EndText();
    const auto clamp = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    const std::uint32_t rgb = clamp(red) << 16 | clamp(green) << 8 | clamp(blue);
    if (rgb != 0xFFFFFF)
        m_hasFill = true;
    SetFill(rgb);
    AppendInt(m_content, left);
    m_content += ' ';
    AppendInt(m_content, top);
    m_content += ' ';
    AppendInt(m_content, right - left);
    m_content += ' ';
    AppendInt(m_content, bottom - top);
    m_content += " re f\n";
}

void CPdfPage::Line(int x1, int y1, int x2, int y2) {
    AppendInt(m_graphics, x1);
    m_graphics += ' ';
    AppendInt(m_graphics, y1);
    m_graphics += " m ";
    AppendInt(m_graphics, x2);
    m_graphics += ' ';
    AppendInt(m_graphics, y2);
    m_graphics += " l\n";
    // The stroke is left out so that consecutive lines share a single S, written by DrawArrow or
    // FlushGraphics.
    m_pathOpen = true;
}

void CPdfPage::DrawArrow(int left, int top, int width, int height) {
    const PdfArrowKey key{width, height};
    auto it = std::find(m_arrows.begin(), m_arrows.end(), key);
    if (it == m_arrows.end()) {
        m_arrows.push_back(key);
        it = m_arrows.end() - 1;
    }
    // q and Do may not appear while a path is being built, so pending lines are stroked first.
    if (m_pathOpen) {
        m_graphics += "S\n";
        m_pathOpen = false;
    }
    // Arrows of equal size share one /A resource, numbered by its place in m_arrows; the matrix
    // moves it to its corner and Q undoes the move.
    m_graphics += "q 1 0 0 1 ";
    AppendInt(m_graphics, left);
    m_graphics += ' ';
    AppendInt(m_graphics, top);
    m_graphics += " cm /A";
    AppendInt(m_graphics, it - m_arrows.begin());
    m_graphics += " Do Q\n";
}

PdfFinishedPage CPdfPage::Finish(CDeflater& deflater) {
    FlushGraphics();
    EndText();
    PdfFinishedPage page;
    page.geometry = m_geometry;
    page.compressed = deflater.Enabled();
    page.content = page.compressed ? deflater.Compress(m_content) : m_content;
    page.fonts = std::move(m_fonts);
    page.clusterCodes = std::move(m_clusterCodes);
    page.arrows = std::move(m_arrows);
    page.usage = std::move(m_usage);
    page.images = std::move(m_images);
    for (std::size_t i = 0; i < page.usage.size(); ++i) {
        auto& glyphs = page.usage[i].glyphs;
        glyphs.assign(std::make_move_iterator(m_glyphText[i].begin()),
                      std::make_move_iterator(m_glyphText[i].end()));
        std::sort(glyphs.begin(), glyphs.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    Reset(m_geometry);
    return page;
}
