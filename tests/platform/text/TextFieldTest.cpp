/*
 * Checks text field layout and rendering by drawing fields onto a white canvas and reading back
 * the ink. The tests cover line counts and metrics, the 2-pixel gutter, wrapping at spaces and
 * inside long words, auto-size keeping one edge fixed, paragraph alignment, per-range colour,
 * placement by matrix, by the field's own position and by a parent sprite, alpha, visibility,
 * family fallback, empty text and access by property name. field builds a field from a default
 * format, draw renders it through a translation, and inkOf bounds and counts what was painted.
 */
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/text/Font.h"

using platform::BitmapData;
using platform::TextField;
using platform::TextFieldAutoSize;
using platform::TextFormat;
using runtime::Ref;

namespace {

struct Ink {
    // The minimums start far beyond any canvas coordinate and the maximums at -1, so the first
    // inked pixel sets all four; while count is 0 the box means nothing.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    bool any() const { return count > 0; }
};

// Pixels that differ from the white background.
Ink inkOf(const BitmapData& b, int x0 = 0, int x1 = 1 << 30) {
    // Rows are scanned in full but columns only in [x0, x1), clamped to the bitmap, so a caller
    // can measure one vertical band. Any pixel not exactly opaque white counts, antialiased edges
    // included.
    Ink ink;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = std::max(0, x0); x < std::min(b.get_width(), x1); ++x)
            if (b.getPixel32(x, y) != 0xFFFFFFFF) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                ++ink.count;
            }
    return ink;
}

Ref<TextField> field(const std::string& text, double size = 20, const std::string& font = "Monsterrat") {
    // The default format is set before the text so that the text takes this font, size and black
    // colour.
    auto tf = runtime::make<TextField>();
    tf->set_defaultTextFormat(runtime::make<TextFormat>(font, size, 0x000000u));
    tf->set_text(text);
    return tf;
}

Ref<BitmapData> draw(TextField& tf, int w = 240, int h = 120, double tx = 0, double ty = 0) {
    // The canvas starts opaque white, the background inkOf compares against; the matrix only
    // translates, by (tx, ty).
    auto canvas = runtime::make<BitmapData>(w, h, true, 0xFFFFFFFFu);
    platform::Matrix m(1, 0, 0, 1, tx, ty);
    canvas->draw(tf, &m);
    return canvas;
}

// Auto-size LEFT makes the box the text size rounded up plus 4, a 2-pixel gutter on each side, so
// a text width of 41.3 gives a box 46 wide, and the line starts at x 2.
TEST(TextField, OneLineMeasuresAndRendersInsideItsGutter) {
    auto tf = field("Hello");
    tf->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_EQ(tf->get_numLines(), 1);
    auto m = tf->getLineMetrics(0);
    EXPECT_GT(tf->get_textWidth(), 30);
    EXPECT_EQ(tf->get_textHeight(), m->ascent + m->descent);
    EXPECT_EQ(tf->get_width(), std::ceil(tf->get_textWidth()) + 4);
    EXPECT_EQ(tf->get_height(), std::ceil(tf->get_textHeight()) + 4);
    EXPECT_EQ(m->x, 2);

    auto canvas = draw(*tf);
    Ink ink = inkOf(*canvas);
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.minX, 2);
    EXPECT_LE(ink.maxX, 2 + int(tf->get_textWidth()));
    EXPECT_GE(ink.minY, 2);
    EXPECT_LE(ink.maxY, 2 + int(m->ascent));  // no descenders in "Hello"
    // Glyph cores are fully covered black.
    int solid = 0;
    // Counts pure black pixels inside the ink box; more than twenty shows the glyphs get full
    // coverage and not only grey edges.
    for (int y = ink.minY; y <= ink.maxY; ++y)
        for (int x = ink.minX; x <= ink.maxX; ++x) solid += canvas->getPixel32(x, y) == 0xFF000000;
    EXPECT_GT(solid, 20);
}

// In a 100-pixel box each wrapped line must fit in 100 - 4 = 96, and the text height is the sum of
// the line heights.
TEST(TextField, WrappedTextBreaksAtSpacesIntoStackedLines) {
    auto tf = field("one two three four five six seven");
    tf->set_width(100);
    tf->set_wordWrap(true);
    tf->multiline = true;
    const int lines = tf->get_numLines();
    ASSERT_GE(lines, 3);
    double total = 0;
    for (int i = 0; i < lines; ++i) {
        auto m = tf->getLineMetrics(i);
        EXPECT_LE(m->width, 100 - 4) << "line " << i;
        EXPECT_GT(m->width, 0);
        total += m->height;
    }
    EXPECT_EQ(tf->get_textHeight(), total);
    EXPECT_EQ(tf->get_width(), 100);  // no auto-size: the box stays
    // The box is made taller than all the lines before drawing.
    tf->set_height(200);
    auto canvas = draw(*tf, 240, 240);
    Ink ink = inkOf(*canvas);
    EXPECT_LE(ink.maxX, 100 - 2);
    // Ink on the last line's band, well below the first line.
    auto last = tf->getLineMetrics(lines - 1);
    // With equal line heights the last line's band starts at 2 + (lines - 1) * height; four lines
    // of 24 put it at 74, so ink below that shows the last line was drawn under the others.
    EXPECT_GT(ink.maxY, 2 + (lines - 1) * last->height);
    EXPECT_LE(ink.maxY, 2 + int(total));
}

TEST(TextField, LongWordBreaksBetweenCharacters) {
    // A word with no spaces must still wrap, split between letters, over more than two lines, each
    // at most 60 - 4 = 56 wide.
    auto tf = field("abcdefghijklmnopqrstuvwxyz");
    tf->set_width(60);
    tf->set_wordWrap(true);
    EXPECT_GT(tf->get_numLines(), 2);
    EXPECT_LE(tf->getLineMetrics(0)->width, 56);
}

// Auto-size on a box too narrow for its text: each mode must keep its edge within a pixel. LEFT
// keeps x at 300, RIGHT keeps the right edge at 310, so a new width of 190 moves x to about 120,
// and CENTER keeps floor(305).
TEST(TextField, AutoSizeGrowsToFitAndKeepsItsEdge) {
    struct Case {
        TextFieldAutoSize mode;
        double (*edge)(double x, double w);  // the edge that stays put
    };
    const Case cases[] = {
        {TextFieldAutoSize::LEFT, [](double x, double) { return x; }},
        {TextFieldAutoSize::RIGHT, [](double x, double w) { return x + w; }},
        {TextFieldAutoSize::CENTER, [](double x, double w) { return std::floor(x + w / 2); }},
    };
    for (const Case& c : cases) {
        auto tf = field("A much longer line of text");
        tf->set_x(300);
        tf->set_width(10);
        tf->set_height(5);
        const double before = c.edge(300, 10);
        tf->set_autoSize(c.mode);
        EXPECT_EQ(tf->get_width(), std::ceil(tf->get_textWidth()) + 4);
        EXPECT_GT(tf->get_width(), 150);
        EXPECT_EQ(tf->get_height(), std::ceil(tf->get_textHeight()) + 4);
        EXPECT_NEAR(c.edge(tf->get_x(), tf->get_width()), before, 1.0) << int(c.mode);
    }
    // Grows in height only when wrapping.
    auto wrapped = field("one two three four five six");
    // With wrapping on, auto-size keeps the set width of 80 and only the height follows the text.
    wrapped->set_width(80);
    wrapped->set_wordWrap(true);
    wrapped->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_EQ(wrapped->get_width(), 80);
    EXPECT_EQ(wrapped->get_height(), std::ceil(wrapped->get_textHeight()) + 4);
    EXPECT_GT(wrapped->get_numLines(), 1);
}

TEST(TextField, AlignmentPlacesTheLineInTheBox) {
    struct Case {
        const char* align;
        double expectedX;  // of a line `w` wide in a 200-pixel box
    };
    auto plain = field("Hi");
    plain->set_width(200);
    const double w = plain->getLineMetrics(0)->width;
    const Case cases[] = {{"left", 2}, {"center", 2 + std::floor((196 - w) / 2)}, {"right", 198 - w}};
    for (const Case& c : cases) {
        auto tf = field("Hi");
        tf->set_width(200);
        // Only the ninth argument, the align string, is given, so only alignment changes.
        tf->setTextFormat(runtime::make<TextFormat>(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                    std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                    std::string(c.align)));
        EXPECT_EQ(tf->getLineMetrics(0)->x, c.expectedX) << c.align;
        Ink ink = inkOf(*draw(*tf));
        ASSERT_TRUE(ink.any());
        // Drawn ink may lie up to 3 pixels from the line's metric edges.
        EXPECT_NEAR(ink.minX, c.expectedX, 3) << c.align;
        EXPECT_NEAR(ink.maxX, c.expectedX + w, 3) << c.align;
    }
}

// "first line" takes indices 0 to 9 and the newline index 10, so 13 to 15 lies in "second".
// Aligning that range right moves the whole second line to x = 300 - 2 - its width, and the first
// paragraph stays at 2.
TEST(TextField, AlignmentOfAnyRangeAlignsItsWholeParagraph) {
    auto tf = field("first line\nsecond");
    tf->set_width(300);
    const double secondWidth = tf->getLineMetrics(1)->width;
    tf->setTextFormat(runtime::make<TextFormat>(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                std::nullopt, std::nullopt, std::nullopt, std::string("right")),
                      13, 15);  // inside "second"
    EXPECT_EQ(tf->getLineMetrics(0)->x, 2);
    EXPECT_EQ(tf->getLineMetrics(1)->x, 298 - secondWidth);
    EXPECT_EQ(tf->getTextFormat(11, 17)->align, std::string("right"));
    EXPECT_EQ(tf->getTextFormat(0, 10)->align, std::string("left"));
}

TEST(TextField, RangeFormatChangesOnlyThatRangesColour) {
    auto tf = field("HHHHHHHH", 24);
    tf->set_autoSize(TextFieldAutoSize::LEFT);
    auto red = runtime::make<TextFormat>(std::nullopt, std::nullopt, 0xFF0000u);
    tf->setTextFormat(red, 4, 8);
    // The split is where the red half begins: the gutter plus the width of "HHHH" measured alone
    // at the same size.
    const int split = 2 + int(field("HHHH", 24)->get_textWidth());
    auto canvas = draw(*tf);
    int black = 0, redLeft = 0, red_ = 0, blackRight = 0;
    for (int y = 0; y < canvas->get_height(); ++y)
        for (int x = 0; x < canvas->get_width(); ++x) {
            uint32_t p = canvas->getPixel32(x, y);
            // Only exactly black or exactly red pixels are counted, so antialiased edges on either
            // side of the split do not matter.
            if (p == 0xFF000000) (x < split ? black : blackRight)++;
            if (p == 0xFFFF0000) (x < split ? redLeft : red_)++;
        }
    EXPECT_GT(black, 30);
    EXPECT_GT(red_, 30);
    EXPECT_EQ(redLeft, 0);
    EXPECT_EQ(blackRight, 0);
    EXPECT_EQ(tf->getTextFormat(0, 4)->color, 0x000000u);
    EXPECT_EQ(tf->getTextFormat(4, 8)->color, 0xFF0000u);
    EXPECT_FALSE(tf->getTextFormat(0, 8)->color.has_value());  // mixed
    EXPECT_EQ(tf->getTextFormat(0, 8)->size, 24.0);
    // New text takes the default format again.
    tf->set_text("HH");
    EXPECT_EQ(tf->getTextFormat()->color, 0x000000u);
}

// A whole-pixel shift by the matrix, or by the field's x and y, must move the ink by exactly that
// much without changing the count of inked pixels.
TEST(TextField, DrawFollowsTheMatrixAndTheFieldsPosition) {
    auto tf = field("Move", 16);
    tf->set_autoSize(TextFieldAutoSize::LEFT);
    Ink at0 = inkOf(*draw(*tf));
    Ink moved = inkOf(*draw(*tf, 240, 120, 30, 20));
    EXPECT_EQ(moved.minX, at0.minX + 30);
    EXPECT_EQ(moved.minY, at0.minY + 20);
    EXPECT_EQ(moved.count, at0.count);
    tf->set_x(5);
    tf->set_y(7);
    Ink placed = inkOf(*draw(*tf));
    EXPECT_EQ(placed.minX, at0.minX + 5);
    EXPECT_EQ(placed.minY, at0.minY + 7);
}

TEST(TextField, RendersOnTheDisplayListWithItsParentsTransformAndAlpha) {
    auto tf = field("List", 16);
    tf->set_autoSize(TextFieldAutoSize::LEFT);
    Ink alone = inkOf(*draw(*tf));
    auto parent = runtime::make<platform::Sprite>();
    parent->set_x(40);
    parent->set_y(10);
    parent->addChild(tf);
    tf->set_x(3);
    auto canvas = runtime::make<BitmapData>(240, 120, true, 0xFFFFFFFFu);
    canvas->draw(*parent);
    Ink ink = inkOf(*canvas);
    // The parent's x of 40 and the field's own x of 3 add to 43.
    EXPECT_EQ(ink.minX, alone.minX + 43);
    EXPECT_EQ(ink.minY, alone.minY + 10);
    EXPECT_EQ(ink.count, alone.count);
    // The field's box is its bounds in the parent.
    platform::Rectangle bounds = tf->getBounds(parent.get());
    EXPECT_EQ(bounds.x, 3);
    EXPECT_EQ(bounds.width, tf->get_width());
    EXPECT_EQ(bounds.height, tf->get_height());
    // Half alpha: no pixel is darker than mid grey.
    parent->set_alpha(0.5);
    canvas->fillRect(canvas->get_rect(), 0xFFFFFFFF);
    canvas->draw(*parent);
    uint32_t darkest = 255;
    for (int y = 0; y < canvas->get_height(); ++y)
        for (int x = 0; x < canvas->get_width(); ++x) darkest = std::min(darkest, canvas->getPixel32(x, y) & 0xFF);
    EXPECT_GE(darkest, 126u);
    EXPECT_LE(darkest, 129u);
    tf->set_visible(false);
    canvas->fillRect(canvas->get_rect(), 0xFFFFFFFF);
    canvas->draw(*parent);
    EXPECT_FALSE(inkOf(*canvas).any());
}

// An unknown family must match the sans in width and in every pixel. The other bundled family
// measuring differently shows that not every name lands on one face.
TEST(TextField, UnknownFamilyFallsBackToTheBundledSans) {
    auto arial = field("Fallback", 18, "Arial");
    auto sans = field("Fallback", 18, "Monsterrat");
    EXPECT_EQ(arial->get_textWidth(), sans->get_textWidth());
    auto a = draw(*arial), b = draw(*sans);
    for (int y = 0; y < a->get_height(); ++y)
        for (int x = 0; x < a->get_width(); ++x) ASSERT_EQ(a->getPixel32(x, y), b->getPixel32(x, y));
    EXPECT_NE(field("Fallback", 18, "Nokia Cellphone FC Small")->get_textWidth(), sans->get_textWidth());
}

TEST(TextField, EmptyTextAndLineErrors) {
    auto tf = field("");
    EXPECT_EQ(tf->get_textWidth(), 0);
    EXPECT_EQ(tf->get_textHeight(), 0);
    EXPECT_EQ(tf->get_numLines(), 1);
    EXPECT_GT(tf->getLineMetrics(0)->height, 0);
    EXPECT_THROW(tf->getLineMetrics(1), runtime::Error);
    EXPECT_THROW(field("x")->getLineMetrics(-1), runtime::Error);
    auto two = field("a\n\nb");
    EXPECT_EQ(two->get_numLines(), 3);
    EXPECT_EQ(two->getLineMetrics(1)->width, 0);
}

TEST(TextField, TextColorAndPropertiesByName) {
    auto tf = field("Colour");
    // The text colour is kept in the default format, so reading that format shows it.
    tf->set_textColor(0x00FF00);
    EXPECT_EQ(tf->get_textColor(), 0x00FF00u);
    EXPECT_EQ(tf->get_defaultTextFormat()->color, 0x00FF00u);
    runtime::setPropertyByName(tf.get(), "text", "By name");
    EXPECT_EQ(tf->get_text(), "By name");
    // autoSize set by name from the string "left" is read back by name as the same string, and
    // textWidth can be read by name as a number.
    runtime::setPropertyByName(tf.get(), "autoSize", "left");
    EXPECT_EQ(tf->get_autoSize(), TextFieldAutoSize::LEFT);
    EXPECT_EQ(runtime::getPropertyByName(tf.get(), "autoSize").toString(), "left");
    EXPECT_GT(runtime::getPropertyByName(tf.get(), "textWidth").toFloat(), 0);
}

}  // namespace
