/*
 * Tests VwText, a sprite that renders a platform text field into a bitmap graphic. Setters only
 * raise _regen. A later regenGraphic, draw, forced calcFrame or measurement then redraws once,
 * with format ranges and border copies applied. The bitmap is reused when its size is unchanged.
 * The helpers force a regeneration and inspect pixels: inkBox bounds the visible ones, countPixels
 * counts one exact colour, and allInkIs checks colour ignoring alpha.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/ClassInfo.h"
#include "tests/support/Internal.h"
#include "tests/velder/CameraFixture.h"
#include "tests/velder/graphics/GraphicsFixture.h"
#include "velder/VwG.h"
#include "velder/graphics/VwAssets.h"
#include "velder/graphics/atlas/VwAtlas.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/text/VwText.h"
#include "velder/text/VwTextAlign.h"

using namespace velder;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using velder::test::internal;
using velder::test::setInternal;

namespace {

// Opaque ARGB values, as getPixel32 returns them.
constexpr uint32_t WHITE = 0xFFFFFFFF, BLACK = 0xFF000000, RED = 0xFFFF0000, GREEN = 0xFF00FF00;

platform::BitmapData& pixelsOf(VwText& t) {
    // Regenerating first makes the bitmap reflect any pending change.
    t.regenGraphic();
    return *t.graphic()->bitmap();
}

// The box around every pixel that is not fully transparent; empty (width 0) when there is none.
struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

Box inkBox(const platform::BitmapData& b, std::function<bool(uint32_t)> counts = nullptr) {
    // Starts inverted, left and top at the size and right and bottom at 0, so the first counted
    // pixel sets all four edges.
    Box box{b.get_width(), b.get_height(), 0, 0};
    for (int32_t y = 0; y < b.get_height(); ++y)
        for (int32_t x = 0; x < b.get_width(); ++x) {
            uint32_t p = b.getPixel32(x, y);
            // Fully transparent pixels and those the filter rejects are left out.
            if ((p >> 24) == 0 || (counts && !counts(p))) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    // right still 0 means nothing counted; the empty Box makes width() 0 rather than negative.
    if (box.right == 0) box = Box{};
    return box;
}

int32_t countPixels(const platform::BitmapData& b, uint32_t argb) {
    int32_t n = 0;
    for (int32_t y = 0; y < b.get_height(); ++y)
        for (int32_t x = 0; x < b.get_width(); ++x) n += b.getPixel32(x, y) == argb;
    return n;
}

// Every visible pixel has this colour once its coverage is taken away.
bool allInkIs(const platform::BitmapData& b, uint32_t rgb) {
    for (int32_t y = 0; y < b.get_height(); ++y)
        for (int32_t x = 0; x < b.get_width(); ++x) {
            uint32_t p = b.getPixel32(x, y);
            // Only the low 24 bits are compared, so partly covered pixels of the right colour
            // pass.
            if ((p >> 24) != 0 && (p & 0xFFFFFF) != rgb) return false;
        }
    return true;
}

class VwTextTest : public test::GraphicsTest {};

}  // namespace

TEST_F(VwTextTest, DefaultTextIsSmallWhiteDefaultFontAndSizesItself) {
    auto t = make<VwText>();
    EXPECT_EQ(t->text(), "");
    // With the text empty, the field holds a single space at construction.
    EXPECT_EQ(t->textField->get_text(), " ");
    EXPECT_EQ(t->get_size(), 8);
    EXPECT_EQ(t->get_font(), VwAssets::FONT_DEFAULT);
    EXPECT_TRUE(t->get_embedded());
    EXPECT_FALSE(t->get_wordWrap());
    EXPECT_TRUE(t->get_autoSize());
    EXPECT_EQ(t->borderStyle(), VwTextBorderStyle::NONE());
    EXPECT_EQ(t->get_alignment(), "left");
    EXPECT_EQ(internal<runtime::Ref<platform::TextFormat>>(t, "_defaultFormat")->color, 0xFFFFFFu);
    ASSERT_TRUE(t->graphic());
    EXPECT_EQ(t->graphic()->key, "text");
    EXPECT_DOUBLE_EQ(t->shadowOffset->x(), 1);
    EXPECT_DOUBLE_EQ(t->shadowOffset->y(), 1);
    // Construction leaves nothing pending.
    EXPECT_FALSE(internal<bool>(t, "_regen"));
    EXPECT_EQ(t->allowCollisions(), VwObject::NONE);
    EXPECT_FALSE(t->moves());

    t->set_text("Score 42");
    platform::BitmapData& b = pixelsOf(*t);
    EXPECT_EQ(b.get_width(), runtime::toInt(t->textField->get_width()));
    // The bitmap is the field's width by its text height plus VERTICAL_GUTTER.
    EXPECT_EQ(b.get_height(), runtime::toInt(t->textField->get_textHeight()) + VwText::VERTICAL_GUTTER);
    EXPECT_DOUBLE_EQ(t->get_width(), b.get_width());
    EXPECT_DOUBLE_EQ(t->get_height(), b.get_height());
    EXPECT_EQ(t->frameWidth, b.get_width());
    EXPECT_EQ(t->frameHeight, b.get_height());
    Box ink = inkBox(b);
    EXPECT_GT(ink.width(), 20);
    EXPECT_GE(ink.left, 2);  // the field's gutter
    EXPECT_GT(ink.height(), 3);
    EXPECT_LE(ink.height(), 12);
    EXPECT_GT(countPixels(b, WHITE), 20);
    EXPECT_TRUE(allInkIs(b, 0xFFFFFF));
}

TEST_F(VwTextTest, ScoreDigitsAtSize18InBlack) {
    auto t = make<VwText>();
    t->set_text("12345");
    t->set_size(18);
    t->set_color(VwColor(0xFF000000));
    EXPECT_EQ(t->color(), VwColor(0xFF000000));
    EXPECT_EQ(internal<runtime::Ref<platform::TextFormat>>(t, "_defaultFormat")->color, 0x000000u);
    platform::BitmapData& b = pixelsOf(*t);
    Box ink = inkBox(b);
    EXPECT_GE(ink.height(), 11);  // digits of an 18-pixel font
    EXPECT_LE(ink.height(), 19);
    EXPECT_GT(ink.width(), 40);
    EXPECT_GT(countPixels(b, BLACK), 40);
    EXPECT_TRUE(allInkIs(b, 0x000000));

    // The zeros are x, y and field width; the default size is smaller than 18.
    auto small = make<VwText>(0, 0, 0, std::string("12345"));
    EXPECT_GT(b.get_height(), pixelsOf(*small).get_height());
    EXPECT_GT(b.get_width(), pixelsOf(*small).get_width());
}

TEST_F(VwTextTest, TwoLinesInAFontThatIsNotEmbeddedFallBackAndRender) {
    auto t = make<VwText>(50, 620);
    t->set_text("Press any of the numpad keys to begin. \nI hope you have numpad keys!");
    t->setFormat(std::string("Arial"), 24, VwColor(0xFF000000));
    EXPECT_EQ(t->get_font(), "Arial");
    EXPECT_EQ(t->get_size(), 24);
    EXPECT_TRUE(internal<bool>(t, "_hasBorderAlpha"));  // no border colour given: transparent
    platform::BitmapData& b = pixelsOf(*t);
    EXPECT_EQ(t->textField->get_numLines(), 2);
    // Two lines at size 24 need more than 48 pixels.
    EXPECT_GT(b.get_height(), 2 * 24);
    EXPECT_GT(b.get_width(), 300);
    // Ink on both lines, in the text colour only: the transparent border pass leaves no trace.
    const int32_t half = b.get_height() / 2;
    Box ink = inkBox(b);
    // Ink above and below the middle shows that both lines drew.
    EXPECT_LT(ink.top, half - 10);
    EXPECT_GT(ink.bottom, half + 10);
    EXPECT_TRUE(allInkIs(b, 0x000000));
    EXPECT_GT(countPixels(b, BLACK), 200);
}

TEST_F(VwTextTest, FixedWidthWrapsAtTheFieldWidth) {
    auto oneLine = make<VwText>(0, 0, 0, std::string("one two three four five six"));
    // A field width other than 0 turns autosize off and word wrap on.
    auto t = make<VwText>(0, 0, 60, std::string("one two three four five six"));
    EXPECT_FALSE(t->get_autoSize());
    EXPECT_TRUE(t->get_wordWrap());
    EXPECT_DOUBLE_EQ(t->get_fieldWidth(), 60);
    platform::BitmapData& b = pixelsOf(*t);
    EXPECT_EQ(b.get_width(), 60);
    EXPECT_GE(t->textField->get_numLines(), 2);
    // At least 6 more pixels than one line, so at least one more line.
    EXPECT_GT(b.get_height(), pixelsOf(*oneLine).get_height() + 6);
    EXPECT_GT(pixelsOf(*oneLine).get_width(), 100);
    EXPECT_LE(inkBox(b).right, 60);

    t->set_fieldWidth(0);  // back to sizing itself: one line
    EXPECT_TRUE(t->get_autoSize());
    EXPECT_FALSE(t->get_wordWrap());
    EXPECT_EQ(pixelsOf(*t).get_height(), pixelsOf(*oneLine).get_height());
    EXPECT_EQ(pixelsOf(*t).get_width(), pixelsOf(*oneLine).get_width());
}

TEST_F(VwTextTest, AlignmentPlacesTheLineInTheField) {
    struct Case {
        std::string align;
        int32_t lo, hi;  // where the ink's centre may lie in a 200-pixel field
    };
    for (const Case& c : {Case{"left", 2, 30}, Case{"center", 90, 110}, Case{"right", 170, 198}}) {
        SCOPED_TRACE(c.align);
        auto t = make<VwText>(0, 0, 200, std::string("Hi there"));
        t->set_alignment(c.align);
        EXPECT_EQ(t->get_alignment(), c.align);
        Box ink = inkBox(pixelsOf(*t));
        // The centre of the ink, e.g. left 95 and right 105 give 100.
        const int32_t centre = (ink.left + ink.right) / 2;
        EXPECT_GE(centre, c.lo);
        EXPECT_LE(centre, c.hi);
    }
    auto t = make<VwText>();
    // An unknown string such as "LEFT" is stored as left, as VwTextAlign maps it.
    t->set_alignment(std::string("LEFT"));
    EXPECT_EQ(t->get_alignment(), "left");
}

TEST_F(VwTextTest, SetFormatSetsFontSizeColourAlignmentAndBorder) {
    auto t = make<VwText>(0, 0, 200, std::string("Hello"));
    // setFormat returns the text itself; a nullopt font keeps the default font.
    VwText* self = t->setFormat(std::nullopt, 16, VwColor(0xFFFF0000), VwTextAlign::RIGHT, VwTextBorderStyle::OUTLINE(),
                                VwColor(0xFF0000FF));
    EXPECT_EQ(self, t.get());
    EXPECT_EQ(t->get_font(), VwAssets::FONT_DEFAULT);
    EXPECT_EQ(t->get_size(), 16);
    EXPECT_EQ(t->color(), VwColor(0xFFFF0000));
    EXPECT_EQ(t->get_alignment(), "right");
    EXPECT_EQ(t->borderStyle(), VwTextBorderStyle::OUTLINE());
    EXPECT_EQ(t->borderColor(), VwColor(0xFF0000FF));
    EXPECT_FALSE(internal<bool>(t, "_hasBorderAlpha"));
    platform::BitmapData& b = pixelsOf(*t);
    EXPECT_GT(countPixels(b, RED), 20);
    EXPECT_GT(countPixels(b, 0xFF0000FF), 20);
    // Right alignment in a 200-pixel field puts the ink past 100.
    EXPECT_GT(inkBox(b).left, 100);

    // A system font by name, without embedding; a missing font then leaves the font alone.
    t->setFormat(std::string("Monsterrat"), 12, VwColor(0xFFFFFFFF), std::nullopt, nullptr, VwColor(0), false);
    EXPECT_FALSE(t->get_embedded());
    EXPECT_EQ(t->get_systemFont(), "Monsterrat");
    EXPECT_EQ(t->get_font(), VwAssets::FONT_DEFAULT);  // the embedded font name is kept
    EXPECT_EQ(t->borderStyle(), VwTextBorderStyle::NONE());
    // A nullopt font with embedding off keeps the system font set before.
    t->setFormat(std::nullopt, 12, VwColor(0xFFFFFFFF), std::nullopt, nullptr, VwColor(0), false);
    EXPECT_EQ(t->get_systemFont(), "Monsterrat");
    EXPECT_TRUE(allInkIs(pixelsOf(*t), 0xFFFFFF));
}

TEST_F(VwTextTest, FormatRangesColourTheirCharacters) {
    auto t = make<VwText>(0, 0, 0, std::string("AAAA BBBB"));
    auto red = make<VwTextFormat>(int32_t(0xFFFF0000));
    // 5..9 covers "BBBB", the characters after the space.
    t->addFormat(red, 5, 9);
    platform::BitmapData& b = pixelsOf(*t);
    Box whiteInk = inkBox(b, [](uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF; });
    Box redInk = inkBox(b, [](uint32_t p) { return (p & 0xFFFFFF) == 0xFF0000; });
    ASSERT_GT(whiteInk.width(), 0);
    ASSERT_GT(redInk.width(), 0);
    EXPECT_LT(whiteInk.right, redInk.left);  // "AAAA" white, then "BBBB" red

    // Ranges past a shorter text are skipped; they come back when the text grows again.
    t->set_text("AAAA");
    EXPECT_EQ(countPixels(pixelsOf(*t), RED), 0);
    t->set_text("AAAA BBBB");
    EXPECT_GT(countPixels(pixelsOf(*t), RED), 0);

    t->removeFormat(red);
    EXPECT_EQ(countPixels(pixelsOf(*t), RED), 0);
    // Without positions a range covers the whole text.
    t->addFormat(red);
    // A range added without positions stores start -1.
    EXPECT_EQ(internal<std::vector<runtime::Ref<VwTextFormatRange>>>(t, "_formatRanges")[0]->range->start, -1);
    EXPECT_TRUE(allInkIs(pixelsOf(*t), 0xFF0000));
    t->clearFormats();
    EXPECT_TRUE(allInkIs(pixelsOf(*t), 0xFFFFFF));
}

TEST_F(VwTextTest, TheBitmapIsMeasuredWithTheRangesApplied) {
    const std::string words = "Bold words wrap sooner than plain ones";
    for (double fieldWidth : {0.0, 120.0}) {
        SCOPED_TRACE(fieldWidth);
        auto wholeBold = make<VwText>(0, 0, fieldWidth, std::string("x"));
        wholeBold->set_bold(true);
        wholeBold->set_text(words);
        auto ranged = make<VwText>(0, 0, fieldWidth, std::string("x"));
        ranged->addFormat(make<VwTextFormat>(std::nullopt, true));
        ranged->set_text(words);  // new text starts plain in the field
        platform::BitmapData& expected = pixelsOf(*wholeBold);
        platform::BitmapData& b = pixelsOf(*ranged);
        // Equal size and pixels show the ranges are applied before the field is measured; width
        // 120 checks wrapping as well.
        EXPECT_EQ(b.get_width(), expected.get_width());
        EXPECT_EQ(b.get_height(), expected.get_height());
        for (int32_t y = 0; y < b.get_height(); ++y)
            for (int32_t x = 0; x < b.get_width(); ++x) ASSERT_EQ(b.getPixel32(x, y), expected.getPixel32(x, y));
    }
}

TEST_F(VwTextTest, RangesStaySortedByStartAndRemoveByOverlap) {
    auto t = make<VwText>();
    auto f = make<VwTextFormat>(0xFF0000), g = make<VwTextFormat>(0x00FF00);
    auto starts = [&] {
        std::vector<std::pair<int32_t, VwTextFormat*>> out;
        for (auto& r : internal<std::vector<runtime::Ref<VwTextFormatRange>>>(t, "_formatRanges"))
            out.emplace_back(r->range->start, r->format.get());
        return out;
    };
    // addFormat returns the text, so calls chain. Ranges stay sorted by start, and equal starts
    // keep the order they were added in.
    t->addFormat(f, 5, 6)->addFormat(g, 2, 3)->addFormat(g, 5, 7);
    using V = std::vector<std::pair<int32_t, VwTextFormat*>>;
    EXPECT_EQ(starts(), (V{{2, g.get()}, {5, f.get()}, {5, g.get()}}));

    t->clearFormats();
    t->addFormat(f, 0, 3)->addFormat(f, 4, 9)->addFormat(f, 5, 9)->addFormat(g, 3, 4);
    // Cleared so that the removal's own flag can be seen.
    setInternal<bool>(t, "_regen", false);
    // Removes the f ranges whose ends reach 3 or 4 (0..3 and 4..9), keeps f 5..9 and leaves every
    // g range.
    t->removeFormat(f, 3, 4);
    EXPECT_TRUE(internal<bool>(t, "_regen"));
    EXPECT_EQ(starts(), (V{{3, g.get()}, {5, f.get()}}));
    // Without positions every range of f goes.
    t->removeFormat(f);
    EXPECT_EQ(starts(), (V{{3, g.get()}}));
}

TEST_F(VwTextTest, MarkupWithOverlappingRulesColoursEachSpan) {
    auto t = make<VwText>(0, 0, 0, std::string("old"));
    auto green = make<VwTextFormat>(int32_t(0xFF00FF00));
    auto red = make<VwTextFormat>(int32_t(0xFFFF0000));
    // The text is set without markers, with one range per span.
    t->applyMarkup("_Hi ^there^ you_!",
                   {make<VwTextFormatMarkerPair>(green, "_"), make<VwTextFormatMarkerPair>(red, "^")});
    EXPECT_EQ(t->text(), "Hi there you!");
    ASSERT_EQ(internal<std::vector<runtime::Ref<VwTextFormatRange>>>(t, "_formatRanges").size(), 2u);
    platform::BitmapData& b = pixelsOf(*t);
    Box g = inkBox(b, [](uint32_t p) { return (p & 0xFFFFFF) == 0x00FF00; });
    Box r = inkBox(b, [](uint32_t p) { return (p & 0xFFFFFF) == 0xFF0000; });
    Box w = inkBox(b, [](uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF; });
    // "Hi " green, "there" red over the green span, " you" green, "!" white.
    EXPECT_LT(g.left, r.left);
    EXPECT_GT(g.right, r.right);
    EXPECT_GT(w.left, r.right);
    EXPECT_GT(w.width(), 0);

    // No rules: nothing changes, not even the ranges.
    t->applyMarkup("plain", {});
    EXPECT_EQ(t->text(), "Hi there you!");
    EXPECT_EQ(internal<std::vector<runtime::Ref<VwTextFormatRange>>>(t, "_formatRanges").size(), 2u);
}

TEST_F(VwTextTest, InvalidUtf8MarkupKeepsTextAndFormats) {
    auto t = make<VwText>(0, 0, 0, std::string("keep me"));
    auto red = make<VwTextFormat>(int32_t(0xFFFF0000));
    t->addFormat(red, 0, 4);
    const std::vector<Ref<VwTextFormatMarkerPair>> rules{make<VwTextFormatMarkerPair>(red, "*")};
    // Invalid UTF-8 in the markup throws, and the text and its range stay as they were.
    EXPECT_THROW(t->applyMarkup("bad \xC3( *markup*", rules), runtime::Error);
    EXPECT_EQ(t->text(), "keep me");
    ASSERT_EQ(internal<std::vector<runtime::Ref<VwTextFormatRange>>>(t, "_formatRanges").size(), 1u);
    EXPECT_EQ(internal<std::vector<runtime::Ref<VwTextFormatRange>>>(t, "_formatRanges")[0]->format, red);
    EXPECT_GT(countPixels(pixelsOf(*t), RED), 0);
}

namespace {

// Pixels of the same text with and without a border, and the border's offsets.
struct BorderCase {
    const char* name;
    std::function<Ref<VwTextBorderStyle>()> style;
    // size and quality are passed to setBorderStyle.
    double size, quality;
    // Where a copy of the text is expected, relative to the text.
    std::vector<std::pair<int, int>> offsets;
};

}  // namespace

TEST_F(VwTextTest, BordersDrawCopiesAtTheirOffsetsUnderTheText) {
    // ring1 and ring2 hold the eight neighbours at distance 1 and 2; diag1 and diag12 hold only
    // their diagonal ones.
    std::vector<std::pair<int, int>> ring1, ring2, diag1, diag12;
    for (int c : {1, 2})
        for (int dy = -c; dy <= c; dy += c)
            for (int dx = -c; dx <= c; dx += c) {
                if (dx == 0 && dy == 0) continue;
                (c == 1 ? ring1 : ring2).emplace_back(dx, dy);
                if (dx != 0 && dy != 0) {
                    diag12.emplace_back(dx, dy);
                    if (c == 1) diag1.emplace_back(dx, dy);
                }
            }
    std::vector<std::pair<int, int>> rings12 = ring1;
    rings12.insert(rings12.end(), ring2.begin(), ring2.end());
    for (const BorderCase& c : {
             BorderCase{"shadow", [] { return VwTextBorderStyle::SHADOW(); }, 2, 1, {{1, 1}, {2, 2}}},
             BorderCase{"outline", [] { return VwTextBorderStyle::OUTLINE(); }, 1, 1, ring1},
             BorderCase{"outline two rings", [] { return VwTextBorderStyle::OUTLINE(); }, 2, 1, rings12},
             BorderCase{"outline at half quality", [] { return VwTextBorderStyle::OUTLINE(); }, 2, 0.5, ring2},
             BorderCase{"fast outline", [] { return VwTextBorderStyle::OUTLINE_FAST(); }, 1, 1, diag1},
             BorderCase{"fast outline two rings", [] { return VwTextBorderStyle::OUTLINE_FAST(); }, 2, 1, diag12},
         }) {
        SCOPED_TRACE(c.name);
        auto plain = make<VwText>(0, 0, 0, std::string("Wx"));
        auto bordered = make<VwText>(0, 0, 0, std::string("Wx"));
        bordered->setBorderStyle(c.style(), VwColor(0xFFFF0000), c.size, c.quality);
        EXPECT_TRUE(internal<bool>(bordered, "_regen"));
        platform::BitmapData& p = pixelsOf(*plain);
        platform::BitmapData& b = pixelsOf(*bordered);
        ASSERT_EQ(p.get_width(), b.get_width());
        ASSERT_EQ(p.get_height(), b.get_height());
        int32_t borderPixels = 0;
        for (int32_t y = 0; y < p.get_height(); ++y)
            for (int32_t x = 0; x < p.get_width(); ++x) {
                const uint32_t text = p.getPixel32(x, y);
                // Fully opaque text pixels must come through unchanged.
                if (text >> 24 == 0xFF) {
                    ASSERT_EQ(b.getPixel32(x, y), text) << x << "," << y;  // the text stays on top
                    continue;
                }
                // Partly covered text pixels blend text and border and are skipped.
                if (text >> 24 != 0) continue;
                bool solid = false, touched = false;
                // solid if an opaque text pixel lies at some offset back, touched if any covered
                // one does; pixels reached only by partial coverage are not checked.
                for (auto [dx, dy] : c.offsets) {
                    const uint32_t from = p.getPixel32(x - dx, y - dy) >> 24;
                    solid = solid || from == 0xFF;
                    touched = touched || from != 0;
                }
                if (solid) {
                    ASSERT_EQ(b.getPixel32(x, y), RED) << x << "," << y;
                    ++borderPixels;
                } else if (!touched) {
                    // No offset reaches text, so the pixel stays transparent.
                    ASSERT_EQ(b.getPixel32(x, y) >> 24, 0u) << x << "," << y;
                }
            }
        EXPECT_GT(borderPixels, 10);
    }
}

TEST_F(VwTextTest, ShadowOffsetMovesTheText) {
    auto t = make<VwText>(0, 0, 0, std::string("Wx"));
    auto plain = make<VwText>(0, 0, 0, std::string("Wx"));
    // With a zero offset the text itself does not move. Size 2 at quality 1 gives copies at (1, 1)
    // and (2, 2).
    t->shadowOffset->set(0, 0);
    t->setBorderStyle(VwTextBorderStyle::SHADOW(), VwColor(0xFF00FF00), 2, 1);
    platform::BitmapData& p = pixelsOf(*plain);
    platform::BitmapData& b = pixelsOf(*t);
    // The text lands on the last shadow copy, at (2, 2).
    for (int32_t y = 0; y + 2 < p.get_height(); ++y)
        for (int32_t x = 0; x + 2 < p.get_width(); ++x)
            if (p.getPixel32(x, y) >> 24 == 0xFF) {
                ASSERT_EQ(b.getPixel32(x + 2, y + 2), p.getPixel32(x, y));
            }
}

TEST_F(VwTextTest, TranslucentBorderColourFadesTheBorderOnly) {
    auto plain = make<VwText>(0, 0, 0, std::string("Wx"));
    auto t = make<VwText>(0, 0, 0, std::string("Wx"));
    // Alpha 0x80 in the border colour sets _hasBorderAlpha.
    t->setBorderStyle(VwTextBorderStyle::OUTLINE(), VwColor(0x80FF0000), 1, 1);
    EXPECT_TRUE(internal<bool>(t, "_hasBorderAlpha"));
    platform::BitmapData& p = pixelsOf(*plain);
    platform::BitmapData& b = pixelsOf(*t);
    ASSERT_TRUE(internal<runtime::Ref<platform::BitmapData>>(t, "_borderPixels"));
    int32_t faded = 0;
    for (int32_t y = 0; y < p.get_height(); ++y)
        for (int32_t x = 0; x < p.get_width(); ++x) {
            const uint32_t text = p.getPixel32(x, y);
            if (text >> 24 == 0xFF) {
                EXPECT_EQ(b.getPixel32(x, y), text);
            } else if (text == 0 && p.getPixel32(x + 1, y) >> 24 == 0xFF) {
                // The border keeps the colour's own alpha rather than becoming opaque.
                EXPECT_EQ(b.getPixel32(x, y), 0x80FF0000u) << x << "," << y;
                ++faded;
            }
        }
    EXPECT_GT(faded, 3);

    // Turning translucency on after the bitmap exists still gives a clean canvas: no box behind.
    auto late = make<VwText>(0, 0, 0, std::string("Wx"));
    late->setBorderStyle(VwTextBorderStyle::NONE(), VwColor(0x80FF0000));
    late->set_size(8);  // flags; the bitmap keeps its size, and the canvas is made there
    platform::BitmapData& l = pixelsOf(*late);
    // Pixel for pixel equal to the plain text.
    for (int32_t y = 0; y < p.get_height(); ++y)
        for (int32_t x = 0; x < p.get_width(); ++x) ASSERT_EQ(l.getPixel32(x, y), p.getPixel32(x, y));
}

TEST_F(VwTextTest, SettersFlagOnlyRealChanges) {
    auto t = make<VwText>(0, 0, 0, std::string("7"));
    struct Case {
        const char* name;
        std::function<void(VwText&)> change;
        bool flags;
    };
    // The cases run in order on one text. Each starts after a regeneration, so it sees only its
    // own flag.
    for (const Case& c : {
             Case{"same text", [](VwText& t) { t.set_text("7"); }, false},
             Case{"new text", [](VwText& t) { t.set_text("8"); }, true},
             Case{"same size", [](VwText& t) { t.set_size(8); }, true},
             Case{"same colour", [](VwText& t) { t.set_color(VwColor(0xFFFFFFFF)); }, false},
             Case{"colour differing only in alpha", [](VwText& t) { t.set_color(VwColor(0x00FFFFFF)); }, false},
             Case{"bold from unset to false", [](VwText& t) { t.set_bold(false); }, true},
             Case{"bold false again", [](VwText& t) { t.set_bold(false); }, false},
             Case{"same word wrap", [](VwText& t) { t.set_wordWrap(false); }, false},
             Case{"border size without border", [](VwText& t) { t.set_borderSize(3); }, false},
             Case{"border colour without border", [](VwText& t) { t.set_borderColor(VwColor(0xFF00FF00)); }, false},
             Case{"border quality without border", [](VwText& t) { t.set_borderQuality(0.5); }, false},
             Case{"border style", [](VwText& t) { t.set_borderStyle(VwTextBorderStyle::SHADOW()); }, true},
             Case{"border size with border", [](VwText& t) { t.set_borderSize(2); }, true},
             Case{"same border size", [](VwText& t) { t.set_borderSize(2); }, false},
         }) {
        SCOPED_TRACE(c.name);
        t->regenGraphic();
        ASSERT_FALSE(internal<bool>(t, "_regen"));
        c.change(*t);
        EXPECT_EQ(internal<bool>(t, "_regen"), c.flags);
    }
    // Quality is clamped to 0..1, and the setter returns the stored value.
    EXPECT_EQ(t->set_borderQuality(1.5), 1);
    EXPECT_EQ(t->borderQuality(), 1);
    EXPECT_EQ(t->set_borderQuality(-2), 0);
    t->set_color(VwColor(0xFF000000));
    t->set_color(VwColor(0x00000000));  // same RGB: nothing at all
    EXPECT_EQ(t->color(), VwColor(0xFF000000));
    // Alpha below full in the border colour raises _hasBorderAlpha, and full alpha clears it.
    EXPECT_TRUE(t->set_borderColor(VwColor(0x80FF0000)) == VwColor(0x80FF0000) && internal<bool>(t, "_hasBorderAlpha"));
    t->set_borderColor(VwColor(0xFFFF0000));
    EXPECT_FALSE(internal<bool>(t, "_hasBorderAlpha"));
}

TEST_F(VwTextTest, RegeneratesOnlyWhenSomethingChanged) {
    auto t = make<VwText>(0, 0, 0, std::string("0"));
    // A pixel the text never draws: a regeneration clears or replaces the bitmap and wipes it.
    constexpr uint32_t POISON = 0x12345678;
    int32_t regenerations = 0;
    auto frame = [&](const std::function<void()>& update) {
        // The poison is set each frame, so any regeneration in that frame shows as a changed
        // pixel.
        t->graphic()->bitmap()->setPixel32(0, 0, POISON);
        update();
        t->regenGraphic();  // what drawing does first
        if (t->graphic()->bitmap()->getPixel32(0, 0) != POISON) ++regenerations;
    };
    for (int i = 0; i < 100; ++i) frame([&] { t->set_text("0"); });  // the score, unchanged
    EXPECT_EQ(regenerations, 0);
    frame([&] { t->set_text("1"); });
    EXPECT_EQ(regenerations, 1);
    frame([&] {  // several changes between two draws cost one regeneration
        t->set_text("2");
        t->set_size(10);
        t->set_color(VwColor(0xFF000000));
        t->addFormat(make<VwTextFormat>(0xFF0000), 0, 1);
    });
    EXPECT_EQ(regenerations, 2);
    // Measuring with nothing pending costs nothing.
    frame([&] { (void)t->get_width(); });
    EXPECT_EQ(regenerations, 2);
    // A change followed by two measurements still counts once.
    frame([&] {
        t->set_text("3");
        (void)t->get_width();
        (void)t->get_height();
    });
    EXPECT_EQ(regenerations, 3);

    // The same size reuses the bitmap; a new size makes a new one and frees the old key.
    Ref<VwGraphic> before = t->graphic();
    t->set_text("4");
    t->regenGraphic();
    EXPECT_EQ(t->graphic(), before);
    t->set_text("4444");
    t->regenGraphic();
    EXPECT_NE(t->graphic(), before);
    // The cache no longer holds the old graphic under its key.
    EXPECT_FALSE(VwG::bitmap->checkCache(*before->key) && VwG::bitmap->get(*before->key) == before);
}

TEST_F(VwTextTest, AMissingGraphicIsMadeAgainInsteadOfCrashing) {
    struct Case {
        const char* name;
        std::function<void(VwText&)> loseGraphic;
    };
    // Each case loses the graphic a different way; the next draw must build a new one.
    for (const Case& c : {
             Case{"graphics cache reset", [](VwText&) { VwG::bitmap->reset(); }},
             Case{"graphic destroyed", [](VwText& t) { t.graphic()->destroy(); }},
             Case{"frames taken away", [](VwText& t) { t.set_frames(nullptr); }},
         }) {
        SCOPED_TRACE(c.name);
        auto t = make<VwText>(0, 0, 0, std::string("12"));
        c.loseGraphic(*t);
        t->set_text("34");
        t->draw();
        ASSERT_TRUE(t->graphic());
        ASSERT_TRUE(t->graphic()->bitmap());
        EXPECT_GT(countPixels(*t->graphic()->bitmap(), WHITE), 5);
        // The width follows the new graphic.
        EXPECT_DOUBLE_EQ(t->get_width(), t->graphic()->width);
    }
    // A field of width 0 with nothing in it and no graphic: the empty size still gets a bitmap.
    auto t = make<VwText>();
    t->set_frames(nullptr);
    t->set_autoSize(false);
    t->textField->set_width(0);
    t->set_text("");
    t->set_text("");
    // The empty text matches the current one, so the flag is set by hand.
    setInternal<bool>(t, "_regen", true);
    t->regenGraphic();
    EXPECT_TRUE(t->graphic());
}

TEST_F(VwTextTest, FieldsByNameInOrder) {
    auto t = make<VwText>();
    std::vector<std::string> names = runtime::fieldNames(t.get());
    // Own fields lead in declaration order; names after them are not checked.
    const std::vector<std::string> own = {"text",
                                          "size",
                                          "font",
                                          "embedded",
                                          "systemFont",
                                          "bold",
                                          "italic",
                                          "wordWrap",
                                          "alignment",
                                          "borderStyle",
                                          "borderColor",
                                          "borderSize",
                                          "borderQuality",
                                          "textField",
                                          "fieldWidth",
                                          "autoSize",
                                          "shadowOffset",
                                          "_defaultFormat",
                                          "_formatAdjusted",
                                          "_formatRanges",
                                          "_font",
                                          "_regen",
                                          "_borderPixels",
                                          "_borderColorTransform",
                                          "_hasBorderAlpha"};
    ASSERT_GE(names.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + own.size()), own);

    // By property name the setter runs, flagging and updating the field.
    runtime::setPropertyByName(t.get(), "text", "by name");
    EXPECT_TRUE(internal<bool>(t, "_regen"));
    EXPECT_EQ(t->textField->get_text(), "by name");
    runtime::setPropertyByName(t.get(), "size", 20);
    EXPECT_EQ(runtime::getPropertyByName(t.get(), "size"), Dynamic(20));
    runtime::setPropertyByName(t.get(), "borderStyle", Dynamic(VwTextBorderStyle::OUTLINE()));
    EXPECT_EQ(t->borderStyle(), VwTextBorderStyle::OUTLINE());
    t->regenGraphic();
    runtime::setFieldByName(t.get(), "text", "stored only");  // no setter: the field keeps its text
    EXPECT_EQ(t->text(), "stored only");
    EXPECT_EQ(t->textField->get_text(), "by name");
    EXPECT_FALSE(internal<bool>(t, "_regen"));

    auto made =
        runtime::cast<VwText>(runtime::ClassInfo::find("velder.text.VwText")->create({10.0, 20.0, 0.0, "made", 12}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->text(), "made");
    EXPECT_EQ(made->get_size(), 12);
    EXPECT_DOUBLE_EQ(made->x(), 10);
    EXPECT_DOUBLE_EQ(made->y(), 20);
}

TEST_F(VwTextTest, DestroyReleasesTheFieldAndLaterCallsAreHarmless) {
    auto t = make<VwText>(0, 0, 0, std::string("bye"));
    // destroy clears textField and shadowOffset; the calls after it must not fail.
    t->destroy();
    EXPECT_FALSE(t->textField);
    EXPECT_FALSE(t->shadowOffset);
    t->set_text("after");
    t->set_fieldWidth(30);
    t->set_autoSize(true);
    t->regenGraphic();
    t->calcFrame(true);
    EXPECT_EQ(t->text(), "after");
    // With no field, fieldWidth reads 0 and autoSize reads false.
    EXPECT_EQ(t->get_fieldWidth(), 0);
    EXPECT_FALSE(t->get_autoSize());
    // Every property still reads by name.
    for (const std::string& name : runtime::fieldNames(t.get())) (void)runtime::getPropertyByName(t.get(), name);
    EXPECT_EQ(runtime::getPropertyByName(t.get(), "size"), Dynamic(0));
    EXPECT_EQ(runtime::getPropertyByName(t.get(), "alignment"), Dynamic("left"));
}

namespace {

class VwTextScreenTest : public test::CameraFixture {
protected:
    // The bitmap cache is reset on both sides, so graphics from other tests do not carry over.
    void SetUp() override {
        CameraFixture::SetUp();
        VwG::bitmap->reset();
    }
    void TearDown() override {
        CameraFixture::TearDown();
        VwG::bitmap->reset();
    }
};

}  // namespace

TEST_F(VwTextScreenTest, TheScoreTextReachesTheScreenAndFollowsTheScore) {
    auto c = show(make<VwCamera>());
    c->bgColor = VwColor(0xFF0000FF);
    auto score = make<VwText>(10, 20);
    score->set_camera(c);
    score->set_text("0");
    score->set_size(18);
    score->set_color(VwColor(0xFF000000));
    auto shows = [&](const std::string& value) {
        score->set_text(value);
        // drawFrame renders the camera with the score drawn into it.
        drawFrame(*c, [&] { score->draw(); });
        // The screen shows the bitmap at (10, 20): every pixel of it, over the blue background.
        const platform::BitmapData& b = *score->graphic()->bitmap();
        int32_t ink = 0;
        for (int32_t y = 0; y < b.get_height(); ++y)
            for (int32_t x = 0; x < b.get_width(); ++x) {
                const uint32_t p = b.getPixel32(x, y);
                if (p >> 24 == 0xFF) {
                    EXPECT_EQ(pixel(10 + x, 20 + y), BLACK) << x << "," << y;
                    ++ink;
                } else if (p >> 24 == 0) {
                    // Transparent pixels show the camera's blue background; partly covered pixels
                    // blend and are not checked.
                    EXPECT_EQ(pixel(10 + x, 20 + y), 0xFF0000FF) << x << "," << y;
                }
            }
        // The pixel just above and to the left of (10, 20) stays background.
        EXPECT_EQ(pixel(9, 19), 0xFF0000FF);
        return ink;
    };
    const int32_t one = shows("1");
    EXPECT_GT(one, 10);
    const int32_t big = shows("88");
    EXPECT_GT(big, one);
    // Showing the same value again gives the same ink count.
    EXPECT_EQ(shows("88"), big);
}

TEST_F(VwTextTest, SpriteOverridesRegenerateWhereDrawingNeedsIt) {
    auto t = make<VwText>(0, 0, 0, std::string("ab"));
    // Measuring right after a change already sees the new text.
    const double narrow = t->get_width();
    t->set_text("abcdef");
    EXPECT_GT(t->get_width(), narrow);
    // Measuring has already regenerated, so nothing is pending.
    EXPECT_FALSE(internal<bool>(t, "_regen"));

    // With tile rendering only a forced frame calculation renders.
    t->set_text("x");
    // Without force, calcFrame leaves the flag set.
    t->calcFrame();
    EXPECT_TRUE(internal<bool>(t, "_regen"));
    t->calcFrame(true);
    EXPECT_FALSE(internal<bool>(t, "_regen"));
    t->drawFrame(true);  // flags and renders at once
    EXPECT_FALSE(internal<bool>(t, "_regen"));

    // Frames from outside stay until something flags again.
    auto outside = VwGraphic::fromRectangle(5, 7, VwColor(0xFF00FF00));
    // Setting frames does not flag, so the outside graphic is drawn as it is.
    t->set_frames(outside->get_imageFrame());
    EXPECT_FALSE(internal<bool>(t, "_regen"));
    t->draw();
    EXPECT_EQ(t->graphic(), outside);
    EXPECT_EQ(t->frameWidth, 5);
    // A change then replaces it with a regenerated text bitmap.
    t->set_text("back");
    t->draw();
    EXPECT_NE(t->graphic(), outside);
    EXPECT_GT(countPixels(*t->graphic()->bitmap(), WHITE), 5);

    // Empty text: transparent, the height kept.
    const int32_t height = t->frameHeight;
    t->set_text("");
    EXPECT_EQ(t->textField->get_text(), "");
    EXPECT_EQ(pixelsOf(*t).get_height(), height);
    EXPECT_EQ(inkBox(pixelsOf(*t)).width(), 0);
}

TEST_F(VwTextTest, AlphaGoesThroughTheColourTransformAndColourThroughTheFormat) {
    auto t = make<VwText>(0, 0, 0, std::string("a"));
    t->set_color(VwColor(0xFF000000));
    t->set_alpha(0.5);
    // Alpha below 1 turns the colour transform on, and only its alpha multiplier changes.
    EXPECT_TRUE(t->useColorTransform);
    EXPECT_DOUBLE_EQ(t->colorTransform->alphaMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(t->colorTransform->redMultiplier, 1);  // black lives in the format, not here
    t->set_alpha(1);
    EXPECT_FALSE(t->useColorTransform);
    EXPECT_DOUBLE_EQ(t->colorTransform->alphaMultiplier, 1);

    // The copy holds the colour without its alpha byte and leaves margin and leading unset.
    auto copy = t->dtfCopy();
    EXPECT_EQ(copy->font, VwAssets::FONT_DEFAULT);
    EXPECT_EQ(copy->size, 8.0);
    EXPECT_EQ(copy->color, 0x000000u);
    EXPECT_EQ(copy->align, "left");
    EXPECT_FALSE(copy->leftMargin);
    EXPECT_FALSE(copy->leading);
}

TEST_F(VwTextTest, StampedTextShowsTheSamePixelsFromTheAtlas) {
    auto atlas = make<VwAtlas>("texts");
    // The atlas already holds a node before the text is stamped.
    atlas->addNode(Dynamic(make<platform::BitmapData>(20, 20, true, RED)), std::string("first"));
    auto t = make<VwText>(0, 0, 0, std::string("Stamp"), 8);
    // Cloned, so later changes to the text's bitmap do not alter the reference.
    auto own = pixelsOf(*t).clone();
    ASSERT_TRUE(t->stampOnAtlas(atlas));
    EXPECT_EQ(t->graphic(), atlas->get_graphic());
    // paint renders the frame from the atlas.
    auto shown = t->frame()->paint();
    ASSERT_EQ(shown->get_width(), own->get_width());
    ASSERT_EQ(shown->get_height(), own->get_height());
    int32_t off = 0;
    for (int32_t y = 0; y < own->get_height(); ++y)
        for (int32_t x = 0; x < own->get_width(); ++x) off += shown->getPixel32(x, y) != own->getPixel32(x, y);
    EXPECT_EQ(off, 0);

    // New text gets a bitmap of its own; the atlas keeps its pixels and its graphic.
    auto before = atlas->bitmapData()->clone();
    t->set_text("Other words");
    t->draw();
    EXPECT_NE(t->graphic(), atlas->get_graphic());
    EXPECT_TRUE(inkBox(*t->graphic()->bitmap()).width() > 0);
    EXPECT_EQ(VwG::bitmap->get("texts"), atlas->get_graphic());
    EXPECT_EQ(atlas->bitmapData(), atlas->get_graphic()->bitmap());
    int32_t changed = 0;
    for (int32_t y = 0; y < before->get_height(); ++y)
        for (int32_t x = 0; x < before->get_width(); ++x)
            changed += atlas->bitmapData()->getPixel32(x, y) != before->getPixel32(x, y);
    // New text leaves the stamped atlas pixels untouched.
    EXPECT_EQ(changed, 0);
    t->destroy();
    atlas->destroy();
}

TEST_F(VwTextTest, AFullAtlasLeavesTheTextAsItWas) {
    // This atlas cannot take the text, so stamping fails.
    auto atlas = make<VwAtlas>("tiny", false, 1, false, VwPoint::get(8, 8), VwPoint::get(16, 16));
    auto t = make<VwText>(0, 0, 0, std::string("Too wide for it"), 8);
    pixelsOf(*t);
    auto graphic = t->graphic();
    auto frames = t->frames();
    EXPECT_FALSE(t->stampOnAtlas(atlas));
    EXPECT_EQ(t->graphic(), graphic);
    EXPECT_EQ(t->frames(), frames);
    // No bitmap was made for the atlas either.
    EXPECT_FALSE(atlas->bitmapData());
    t->destroy();
    atlas->destroy();
}
