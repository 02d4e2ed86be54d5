/*
 * Tests the font registry from outside. They check which family names are bundled and how any
 * other name falls back to the sans face. They check what a rasterized glyph carries: coverage,
 * width, height and a whole-pixel advance, with more coverage when bold. They also check a face's
 * metrics at one size, and that raw font bytes register under their family name while bytes that
 * are no font, or a missing file, give an empty name.
 */
#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/assets/Resources.h"
#include "platform/text/FontFace.h"

using platform::Font;
using platform::FontFace;

TEST(Font, BundledFamiliesAreKnownAndOthersFallBackToTheSans) {
    EXPECT_TRUE(Font::hasFont("Nokia Cellphone FC Small"));
    EXPECT_TRUE(Font::hasFont("monsterrat"));  // names compare without case
    EXPECT_FALSE(Font::hasFont("Arial"));
    // Any name that is not bundled, the empty one included, resolves to the sans face instead of
    // failing.
    EXPECT_EQ(Font::face("Arial").family(), "Monsterrat");
    EXPECT_EQ(Font::face("").family(), "Monsterrat");
    EXPECT_EQ(Font::face("NOKIA CELLPHONE FC SMALL").family(), "Nokia Cellphone FC Small");
    auto fonts = Font::enumerateFonts();
    EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(), [](auto& f) { return f->fontName == "Monsterrat"; }));
}

TEST(Font, GlyphsHaveCoverageAndWholePixelAdvances) {
    FontFace& sans = Font::face("Monsterrat");
    const FontFace::Glyph& a = sans.glyph(U'A', 24, false, false);
    EXPECT_GT(a.width, 8);
    EXPECT_GT(a.height, 12);
    EXPECT_GT(a.advance, 10);
    // With 255 as full coverage, a sum above 255 * 20 asks for at least twenty fully covered
    // pixels' worth of ink.
    EXPECT_GT(std::accumulate(a.coverage.begin(), a.coverage.end(), 0), 255 * 20);
    const FontFace::Glyph& bold = sans.glyph(U'A', 24, true, false);
    EXPECT_GT(std::accumulate(bold.coverage.begin(), bold.coverage.end(), 0),
              std::accumulate(a.coverage.begin(), a.coverage.end(), 0));
    EXPECT_TRUE(sans.glyph(U' ', 24, false, false).coverage.empty());
    FontFace::Metrics m = sans.metrics(24);
    EXPECT_GT(m.ascent, 18);
    EXPECT_GT(m.descent, 2);
}

TEST(Font, FontFromEmbeddedClassResource) {
    const platform::Resource* r = platform::findResource("NME_font___ASSET__velder_fonts_nokiafc22_ttf");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Font::registerFontData({r->bytes.begin(), r->bytes.end()}), "Nokia Cellphone FC Small");
    // Three bytes are no font, so registering them gives an empty family name instead of raising,
    // and a Font made from a path that does not exist likewise ends with an empty fontName.
    EXPECT_EQ(Font::registerFontData({1, 2, 3}), "");
    auto missing = runtime::make<Font>("/nonexistent/font.ttf");
    EXPECT_EQ(missing->fontName, "");
}
