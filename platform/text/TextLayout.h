#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class FontFace;

// The fully resolved look of one character.
struct CharStyle {
    enum class Align { LEFT, CENTER, RIGHT, JUSTIFY };
    FontFace* face = nullptr;
    int size = 12;
    uint32_t color = 0;  // RGB
    bool bold = false, italic = false, underline = false;
    Align align = Align::LEFT;
    double leftMargin = 0, rightMargin = 0, indent = 0, leading = 0;
};

// Lays out styled text in a box with a 2-pixel gutter on every side: paragraphs at line breaks,
// word wrap at spaces (a word longer than the line breaks between characters), alignment and
// margins per paragraph, lines stacked by their tallest character. Renders coverage onto
// straight-alpha ARGB pixels.
class TextLayout {
public:
    static constexpr int GUTTER = 2;

    struct Line {
        size_t begin = 0, end = 0;  // characters drawn, the line break excluded
        double x = 0;               // left of the first character, in the box
        double y = 0;               // top of the line, in the box
        double width = 0;           // without trailing spaces
        int ascent = 0, descent = 0;
        double leading = 0;
        bool wrapped = false;  // ended by wrapping rather than by a break or the end
    };

    // `styles` has one entry per character of `text`.
    void layout(const std::u32string& text, const std::vector<CharStyle>& styles, double boxWidth, bool wordWrap);
    // Places the lines horizontally in a box of that width (after auto-size changed it).
    void align(double boxWidth);

    const std::vector<Line>& lines() const { return lines_; }
    // Widest line with its margins, and the height of all lines; 0 x 0 for empty text.
    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }

    // Composites the glyphs onto `pixels` (row-major, `stride` pixels a row), shifted by (dx, dy)
    // and clipped to width x height.
    void render(uint32_t* pixels, int width, int height, int stride, int dx = 0, int dy = 0) const;

private:
    void closeLine(size_t begin, size_t end, bool wrapped, size_t styleAt);

    const std::u32string* text_ = nullptr;
    const std::vector<CharStyle>* styles_ = nullptr;
    std::vector<int> pen_;  // each character's pen offset from its line's start
    std::vector<Line> lines_;
    double textWidth_ = 0, textHeight_ = 0;
};

}  // namespace platform
