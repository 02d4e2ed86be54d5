/*
 * Breaks styled UTF-32 text into lines, places them in a box and draws their glyphs. layout scans
 * the text paragraph by paragraph and records each character's pen offset in pen_. It closes a
 * Line at each wrap, break or end of text, then stacks the lines vertically and calls align to
 * place them horizontally. layout keeps pointers to the caller's text and styles, which align and
 * render read later, so both must stay alive and unchanged until the next layout. render blends
 * each glyph's coverage into the pixels with over.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontFace.h"

namespace platform {
namespace {

// CR and LF each end a paragraph on their own, so a CR LF pair produces an empty paragraph between
// them.
bool isBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

// Kerning is added only when the next character is not a break and shares this one's face and
// size, so no pair is formed across a style change.
int advanceOf(const std::u32string& text, const std::vector<CharStyle>& styles, size_t i) {
    const CharStyle& s = styles[i];
    int a = s.face->glyph(text[i], s.size, s.bold, s.italic).advance;
    if (i + 1 < text.size() && !isBreak(text[i + 1]) && styles[i + 1].face == s.face && styles[i + 1].size == s.size)
        a += s.face->kerning(text[i], text[i + 1], s.size);
    return a;
}

// Straight-alpha source-over of colour `rgb` at coverage `a` onto `dst`.
uint32_t over(uint32_t dst, uint32_t rgb, uint32_t a) {
    uint32_t da = dst >> 24;
    // With full coverage, or onto a fully transparent pixel, the source replaces the destination
    // outright.
    if (a == 255 || da == 0) return a << 24 | rgb;
    // Output alpha is a plus the destination's remaining share, rounded: 128 over 255 gives 128 +
    // 127 = 255.
    uint32_t oa = a + (da * (255 - a) + 127) / 255;
    uint32_t den = oa * 255;
    uint32_t out = oa << 24;
    for (int shift = 16; shift >= 0; shift -= 8) {
        uint32_t c = (rgb >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        // Each channel is weighted by its alpha and divided by oa*255, with den/2 added so the
        // division rounds.
        out |= ((c * a * 255 + d * da * (255 - a) + den / 2) / den) << shift;
    }
    return out;
}

}  // namespace

void TextLayout::layout(const std::u32string& text, const std::vector<CharStyle>& styles, double boxWidth,
                        bool wordWrap) {
    text_ = &text;
    styles_ = &styles;
    lines_.clear();
    pen_.assign(text.size(), 0);
    textWidth_ = textHeight_ = 0;
    if (text.empty()) return;

    size_t p = 0;
    while (p <= text.size()) {
        size_t q = p;
        while (q < text.size() && !isBreak(text[q])) ++q;
        // One paragraph: [p, q). Its first character (or its break) sets alignment and margins.
        const CharStyle& ps = styles[std::min(p, text.size() - 1)];
        size_t lineBegin = p;
        bool first = true;
        // Each pass closes one line of the paragraph; only the first line loses the indent from
        // its room.
        while (true) {
            // Example: box 200, margins 10 and 10, indent 20 leave 200 - 4 - 20 - 20 = 156 on the
            // first line and 176 on later ones.
            double avail = boxWidth - 2 * GUTTER - ps.leftMargin - ps.rightMargin - (first ? ps.indent : 0);
            int pen = 0;
            size_t breakAt = 0;  // 0: no space seen yet on this line
            size_t i = lineBegin;
            // A character carried to the next line by a wrap gets its pen_ entry written again,
            // this time measured from that line's start.
            for (; i < q; ++i) {
                int a = advanceOf(text, styles, i);
                // The i > lineBegin test puts at least one character on every line, so the loop
                // always advances. A space never causes a wrap, so trailing spaces may run past
                // the edge; closeLine leaves them out of the width.
                if (wordWrap && i > lineBegin && text[i] != U' ' && pen + a > avail) break;
                pen_[i] = pen;
                pen += a;
                // Pointing just past the space keeps it on the ending line. Once a space is seen,
                // breakAt is at least lineBegin + 1, so 0 can mean none.
                if (text[i] == U' ') breakAt = i + 1;
            }
            if (i >= q) {
                // An empty paragraph takes its style from its break character, or from the last
                // character when it ends the text.
                closeLine(lineBegin, q, false, lineBegin < q ? lineBegin : std::min(q, text.size() - 1));
                break;
            }
            // Wrap at the last space, or between characters when one word fills the line.
            size_t end = breakAt > lineBegin ? breakAt : i;
            // Example: "ab cd" with room for four equal characters stops at d with breakAt 3, so
            // "ab " closes and "cd" starts the next line.
            closeLine(lineBegin, end, true, lineBegin);
            lineBegin = end;
            first = false;
        }
        if (q >= text.size()) break;
        p = q + 1;
        // Example: "a\n" closes "a", then an empty line at index 2 styled by the break, giving two
        // lines.
        if (p == text.size()) {
            // A trailing break opens one more empty line.
            closeLine(p, p, false, text.size() - 1);
            break;
        }
    }

    double y = GUTTER;
    for (size_t k = 0; k < lines_.size(); ++k) {
        Line& l = lines_[k];
        l.y = y;
        // A line's own leading goes below it, but textHeight_ leaves out the last line's: two
        // lines of ascent 10, descent 3 and leading 2 give 13 + 2 + 13 = 28.
        y += l.ascent + l.descent + l.leading;
        textHeight_ += l.ascent + l.descent + (k + 1 < lines_.size() ? l.leading : 0);
    }
    align(boxWidth);
}

void TextLayout::closeLine(size_t begin, size_t end, bool wrapped, size_t styleAt) {
    const std::u32string& text = *text_;
    const std::vector<CharStyle>& styles = *styles_;
    Line l;
    l.begin = begin;
    l.end = end;
    l.wrapped = wrapped;
    size_t visibleEnd = end;
    while (visibleEnd > begin && text[visibleEnd - 1] == U' ') --visibleEnd;
    if (visibleEnd > begin) {
        const CharStyle& s = styles[visibleEnd - 1];
        // The width runs to the far edge of the last non-space character, which is its pen offset
        // plus its unkerned advance.
        l.width = pen_[visibleEnd - 1] + s.face->glyph(text[visibleEnd - 1], s.size, s.bold, s.italic).advance;
    }
    // The largest ascent, descent and leading among the line's characters set its height; an empty
    // line is measured by the styleAt character alone.
    auto measure = [&](const CharStyle& s) {
        FontFace::Metrics m = s.face->metrics(s.size);
        l.ascent = std::max(l.ascent, m.ascent);
        l.descent = std::max(l.descent, m.descent);
        l.leading = std::max(l.leading, s.leading);
    };
    if (begin == end) measure(styles[styleAt]);
    for (size_t i = begin; i < end; ++i) measure(styles[i]);
    lines_.push_back(l);
}

void TextLayout::align(double boxWidth) {
    if (!text_) return;
    textWidth_ = 0;
    // Tracking wrapped indents only a paragraph's first line, matching the room layout gave it.
    bool paragraphStart = true;
    for (Line& l : lines_) {
        size_t at = std::min(l.begin, text_->size() - 1);
        const CharStyle& ps = (*styles_)[at];
        double indent = paragraphStart ? ps.indent : 0;
        double left = GUTTER + ps.leftMargin + indent;
        double room = boxWidth - GUTTER - ps.rightMargin - left;
        switch (ps.align) {
            case CharStyle::Align::CENTER:
                // Example: left 2, room 196 and width 51 give x = 2 + floor(72.5) = 74.
                l.x = left + std::floor((room - l.width) / 2);
                break;
            case CharStyle::Align::RIGHT:
                l.x = left + room - l.width;
                break;
            default:
                l.x = left;
        }
        // Margins and indent are counted, but the gutters are not.
        textWidth_ = std::max(textWidth_, l.width + ps.leftMargin + ps.rightMargin + indent);
        paragraphStart = !l.wrapped;
    }
}

void TextLayout::render(uint32_t* pixels, int width, int height, int stride, int dx, int dy) const {
    if (!text_) return;
    const std::u32string& text = *text_;
    const std::vector<CharStyle>& styles = *styles_;
    for (const Line& l : lines_) {
        int baseline = int(std::lround(l.y)) + l.ascent + dy;
        int x0 = int(std::lround(l.x)) + dx;
        // Justified wrapped lines spread their spare room over their spaces.
        double spare = 0;
        int spaces = 0;
        const CharStyle& ps = styles[std::min(l.begin, text.size() - 1)];
        // Only wrapped lines are spread, so a paragraph's last line keeps its natural spacing.
        // Trailing spaces are not counted among the gaps.
        if (ps.align == CharStyle::Align::JUSTIFY && l.wrapped) {
            size_t e = l.end;
            while (e > l.begin && text[e - 1] == U' ') --e;
            for (size_t i = l.begin; i < e; ++i) spaces += text[i] == U' ';
            double left = GUTTER + ps.leftMargin;
            spare = std::max(0.0, (width - GUTTER - ps.rightMargin - left) - l.width - (l.x - left));
        }
        int seen = 0;
        for (size_t i = l.begin; i < l.end; ++i) {
            const CharStyle& s = styles[i];
            const FontFace::Glyph& g = s.face->glyph(text[i], s.size, s.bold, s.italic);
            // seen counts the spaces before character i, so text after the k-th space moves by
            // spare*k/spaces: spare 9 over 3 spaces gives shifts 0, 3, 6 and 9.
            int shift = spaces ? int(std::lround(spare * seen / spaces)) : 0;
            if (text[i] == U' ') ++seen;
            int gx = x0 + pen_[i] + shift + g.left;
            int gy = baseline - g.top;
            // Glyph rows and columns are clipped to the target, and zero-coverage pixels are
            // skipped.
            for (int y = std::max(0, -gy); y < g.height && gy + y < height; ++y) {
                uint32_t* row = pixels + std::ptrdiff_t(gy + y) * stride;
                const uint8_t* cov = g.coverage.data() + std::ptrdiff_t(y) * g.width;
                for (int x = std::max(0, -gx); x < g.width && gx + x < width; ++x)
                    if (cov[x]) row[gx + x] = over(row[gx + x], s.color & 0xFFFFFF, cov[x]);
            }
            if (s.underline) {
                // Example: size 12 draws the underline 1 pixel below the baseline, 1 pixel thick;
                // size 30 draws it 3 pixels below, 2 thick, across the glyph's advance.
                int uy = baseline + std::max(1, s.size / 10);
                int thick = std::max(1, s.size / 14);
                for (int y = uy; y < uy + thick && y < height; ++y) {
                    if (y < 0) continue;
                    for (int x = std::max(0, x0 + pen_[i] + shift);
                         x < std::min(width, x0 + pen_[i] + shift + g.advance); ++x)
                        pixels[std::ptrdiff_t(y) * stride + x] =
                            over(pixels[std::ptrdiff_t(y) * stride + x], s.color & 0xFFFFFF, 255);
                }
            }
        }
    }
}

}  // namespace platform
