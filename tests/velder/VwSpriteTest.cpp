/*
 * Unit tests of VwSprite, mostly without drawing. They cover how graphics are loaded whole, cut
 * into tiles, copied uniquely, made as solid rectangles or pre-rotated, and how the bitmap cache
 * counts and drops graphics. They also cover the lazily made animation controller, hitbox and
 * offset helpers, stamping, clip rects, colour transforms, facing flips, baked frame pixels, pixel
 * hit tests, clone, and access to fields and owned points by name through the runtime's
 * reflection. The SpriteTest fixture supplies cached bitmaps, sprites, marked bitmaps and
 * drawnFrame. The internal helper reads private fields by name.
 */
#include "tests/support/Internal.h"
#include "velder/VwSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/Error.h"
#include "tests/support/TraceLines.h"
#include "tests/velder/SpriteFixture.h"
#include "velder/VwCamera.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/graphics/frames/VwTileFrames.h"

namespace velder::test {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using Two = std::array<double, 2>;
using Four = std::array<double, 4>;
using velder::test::internal;

// Flattening to an array lets EXPECT_EQ compare both coordinates at once and print them on
// failure.
Two pointOf(const VwPoint& p) { return {p.x(), p.y()}; }

class VwSpriteTest : public SpriteTest {};

TEST_F(VwSpriteTest, ANewSpriteHasNoGraphicAndDefaultState) {
    auto s = sprite(3, 4);
    EXPECT_EQ(s->x(), 3);
    EXPECT_EQ(s->y(), 4);
    EXPECT_FALSE(s->graphic());
    EXPECT_FALSE(s->frames());
    // No working frame copy exists until one is needed, for example for clipping.
    EXPECT_FALSE(internal<runtime::Ref<VwFrame>>(s, "_frame"));
    EXPECT_EQ(s->frameWidth, 0);
    EXPECT_FALSE(s->useFramePixels());  // tile rendering
    EXPECT_EQ(pointOf(*s->scale), (Two{1, 1}));
    EXPECT_EQ(s->color().value, 0xffffffu);
    EXPECT_EQ(s->facing(), VwObject::RIGHT);
    // A frame index of −1 stands for no frames loaded.
    EXPECT_EQ(s->get_animation()->frameIndex(), -1);
}

TEST_F(VwSpriteTest, LoadGraphicTakesTheWholeImage) {
    auto g = cached(20, 10, "img");
    auto s = sprite(0, 0, Dynamic("img"));
    EXPECT_EQ(s->graphic(), g);
    EXPECT_EQ(s->frames(), g->get_imageFrame());
    EXPECT_EQ(s->numFrames, 1);
    EXPECT_EQ(s->frameWidth, 20);
    EXPECT_EQ(s->frameHeight, 10);
    EXPECT_EQ(s->width(), 20);
    EXPECT_EQ(s->height(), 10);
    // The origin defaults to the frame's centre: half of 20 × 10.
    EXPECT_EQ(pointOf(*s->origin), (Two{10, 5}));
    EXPECT_EQ(s->get_animation()->frameIndex(), 0);
    EXPECT_EQ(rectOf(*drawnFrame(s)->frame()), (Four{0, 0, 20, 10}));
    EXPECT_FALSE(internal<runtime::Ref<VwFrame>>(s, "_frame"));  // unclipped: drawn as it is, no copy
    EXPECT_EQ(s->get_pixels(), g->bitmap());
}

TEST_F(VwSpriteTest, AnEmbeddedAssetLoadsByIdentifier) {
    auto s = sprite();
    // DEFAULT_GRAPHIC doubles as an embedded asset identifier that loadGraphic can resolve.
    s->loadGraphic(Dynamic(VwSprite::DEFAULT_GRAPHIC));
    ASSERT_TRUE(s->graphic());
    EXPECT_EQ(s->graphic()->key, VwSprite::DEFAULT_GRAPHIC);
    EXPECT_EQ(s->frameWidth, 16);
    auto before = s->frames();
    // TraceLines captures the trace output so the warning text can be compared exactly.
    testsupport::TraceLines trace;
    s->loadGraphic(Dynamic("no/such/image.png"));  // nothing to load: unchanged, and it says so
    EXPECT_EQ(s->frames(), before);
    EXPECT_EQ(trace.lines,
              std::vector<std::string>{"Warning: no image asset \"no/such/image.png\" in any asset library"});
}

TEST_F(VwSpriteTest, AnimatedSheetsAreCutIntoTiles) {
    cached(160, 32, "strip");
    struct Case {
        int32_t width, height;
        int32_t frames, frameWidth, frameHeight;
    };
    // On the 160 × 32 strip, size 0 × 0 gives square tiles of the sheet's height, 160 / 32 = 5
    // frames. Width 20 with height 0 gives 20 × 20 tiles, 8 across by 1 down. 16 × 8 gives 10 × 4
    // = 40 tiles, and 400 is clamped to the whole sheet as a single frame.
    for (const Case& c :
         {Case{0, 0, 5, 32, 32}, Case{20, 0, 8, 20, 20}, Case{16, 8, 40, 16, 8}, Case{400, 0, 1, 160, 32}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto s = sprite();
        s->loadGraphic(Dynamic("strip"), true, c.width, c.height);
        EXPECT_EQ(s->numFrames, c.frames);
        EXPECT_EQ(s->frameWidth, c.frameWidth);
        EXPECT_EQ(s->frameHeight, c.frameHeight);
        EXPECT_EQ(s->frames()->type, VwFrameCollectionType::TILES());
    }
    // A negative size is kept as it is and cuts no tile.
    auto s = sprite();
    // A width of −8 is passed alone, with no height.
    s->loadGraphic(Dynamic("strip"), true, -8);
    auto grid = runtime::cast<VwTileFrames>(s->frames());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->tileSize->x(), -8);
    EXPECT_EQ(s->numFrames, 0);
}

// Most sprites never animate: the controller is made on first use. Until then the sprite shows the
// first frame of its frames, clipped and replaced as it would be with one.
TEST_F(VwSpriteTest, TheAnimationControllerIsMadeOnFirstUse) {
    cached(64, 16, "sheet");
    auto s = sprite();
    s->loadGraphic(Dynamic("sheet"), true, 16, 16);
    // Loading animated tiles must not create the controller yet.
    EXPECT_FALSE(internal<Ref<VwAnimationController>>(s, "animation"));
    // With no controller, the clip applies to frame 0 of the collection, which drawnFrame shows
    // cut to 8 × 8.
    s->set_clipRect(VwRect::get(0, 0, 8, 8));
    EXPECT_EQ(rectOf(*drawnFrame(s)->frame()), (Four{0, 0, 8, 8}));
    // Setting the same collection again shows the unclipped first frame, and still without
    // creating the controller.
    s->setFrames(s->frames());
    EXPECT_EQ(rectOf(*drawnFrame(s)->frame()), (Four{0, 0, 16, 16}));
    EXPECT_FALSE(internal<Ref<VwAnimationController>>(s, "animation"));

    const Ref<VwAnimationController> made = s->get_animation();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->frameIndex(), 0);
    EXPECT_EQ(made->get_frames(), 4);
    EXPECT_EQ(s->get_animation(), made);
    // Reading the reflected animation property returns the same controller instance instead of
    // making another.
    EXPECT_EQ(runtime::getPropertyByName(s.get(), "animation").asObject(), made);
    s->destroy();
    // After destroy, the getter returns nothing and does not create a new controller.
    EXPECT_FALSE(s->get_animation());
}

TEST_F(VwSpriteTest, TheSecondFrameOfASheetShowsItsOwnPixels) {
    cached(64, 16, "sheet");
    auto s = sprite();
    s->loadGraphic(Dynamic("sheet"), true, 16, 16);
    // A 64 × 16 sheet cut into 16 × 16 tiles gives 4 frames, so index 2 starts at x 32.
    s->get_animation()->set_frameIndex(2);
    EXPECT_EQ(rectOf(*drawnFrame(s)->frame()), (Four{32, 0, 16, 16}));
    // Indices wrap modulo the frame count: 6 mod 4 = 2.
    s->get_animation()->set_frameIndex(6);  // wraps around the four frames
    EXPECT_EQ(s->get_animation()->frameIndex(), 2);
    // drawFrame bakes the current frame into framePixels, so pixel (0, 0) holds source (32, 0) and
    // (15, 15) holds (47, 15).
    s->drawFrame();
    EXPECT_EQ(s->framePixels->getPixel32(0, 0), marker(32, 0));
    EXPECT_EQ(s->framePixels->getPixel32(15, 15), marker(47, 15));
}

TEST_F(VwSpriteTest, UniqueLoadingCopiesTheBitmapUnderAFreshKey) {
    auto bitmap = markedBitmap(8, 8);
    auto a = sprite(0, 0, Dynamic(bitmap));
    auto b = sprite();
    // The last argument asks for a unique copy, so the same bitmap is cached again under a new key
    // instead of being shared.
    b->loadGraphic(Dynamic(bitmap), false, 0, 0, true);
    EXPECT_NE(a->graphic(), b->graphic());
    EXPECT_NE(a->graphic()->bitmap(), b->graphic()->bitmap());
    EXPECT_NE(b->graphic()->key, a->graphic()->key);
    EXPECT_EQ(b->graphic()->bitmap()->getPixel32(3, 4), marker(3, 4));
}

TEST_F(VwSpriteTest, TheGraphicCountsItsSpritesAndGoesWithTheLast) {
    auto g = cached(8, 8, "img");
    auto a = make<VwSprite>(0, 0, Dynamic("img"));
    auto b = make<VwSprite>(0, 0, Dynamic("img"));
    EXPECT_EQ(g->get_useCount(), 2);
    a->set_graphic(g);  // the same graphic again counts nothing
    EXPECT_EQ(g->get_useCount(), 2);
    // Destroying a sprite releases its use, but the graphic stays cached while b still uses it.
    a->destroy();
    EXPECT_EQ(g->get_useCount(), 1);
    EXPECT_EQ(VwG::bitmap->get("img"), g);
    b->makeGraphic(4, 4, 0xFF00FF00);  // b moves to another graphic: the first one goes
    EXPECT_EQ(g->get_useCount(), 0);
    EXPECT_FALSE(VwG::bitmap->get("img"));
    EXPECT_FALSE(g->bitmap());  // destroyed
    auto solid = b->graphic();
    b->destroy();
    // A solid graphic is dropped from the cache once its last sprite is destroyed.
    EXPECT_FALSE(VwG::bitmap->get(*solid->key));

    auto kept = cached(8, 8, "kept");
    // A persistent graphic stays cached even at a use count of zero.
    kept->persist = true;
    auto c = make<VwSprite>(0, 0, Dynamic("kept"));
    c->destroy();
    EXPECT_EQ(kept->get_useCount(), 0);
    EXPECT_EQ(VwG::bitmap->get("kept"), kept);
}

TEST_F(VwSpriteTest, SolidRectanglesAreSharedByKey) {
    auto a = sprite();
    a->makeGraphic(16, 16, 0xFFFF0000);
    // The key is width × height and the colour as a signed 32-bit integer: 0xFFFF0000 reads as
    // −65536.
    EXPECT_EQ(a->graphic()->key, "16x16:-65536");
    EXPECT_EQ(a->get_pixels()->getPixel32(15, 15), 0xFFFF0000u);
    EXPECT_EQ(a->frameWidth, 16);
    auto b = sprite();
    b->makeGraphic(16, 16, 0xFFFF0000);
    EXPECT_EQ(b->graphic(), a->graphic());
    EXPECT_EQ(a->graphic()->get_useCount(), 2);
    auto c = sprite();
    // The unique flag makes a separate graphic under a different key, even though size and colour
    // match.
    c->makeGraphic(16, 16, 0xFFFF0000, true);
    EXPECT_NE(c->graphic(), a->graphic());
    EXPECT_NE(c->graphic()->key, a->graphic()->key);
    auto d = sprite();
    d->makeGraphic(10, 10, 0x00000000);  // a transparent bullet
    EXPECT_EQ(d->get_pixels()->getPixel32(5, 5), 0u);
    EXPECT_EQ(d->graphic()->key, "10x10:0");
}

TEST_F(VwSpriteTest, RotatedSheetsAreBuiltOnceAndFollowTheAngle) {
    cached(16, 8, "brush");
    auto a = sprite();
    // Sixteen baked turns of 360 degrees give a step of 360 / 16 = 22.5 degrees. The sheet is
    // cached under the source key, the count and a flag, so a second sprite reuses it.
    a->loadRotatedGraphic(Dynamic("brush"), 16);
    ASSERT_TRUE(a->graphic());
    EXPECT_EQ(a->graphic()->key, "brush:16:false");
    EXPECT_EQ(a->numFrames, 16);
    EXPECT_EQ(a->frameWidth, 16);
    EXPECT_EQ(a->frameHeight, 16);
    EXPECT_DOUBLE_EQ(a->bakedRotationAngle, 22.5);
    auto b = sprite();
    b->loadRotatedGraphic(Dynamic("brush"), 16);
    EXPECT_EQ(b->graphic(), a->graphic());
    EXPECT_EQ(b->frames(), a->frames());

    a->set_angle(90);  // four steps of 22.5 degrees
    EXPECT_EQ(a->get_animation()->frameIndex(), 4);
    // A negative angle wraps to the last frame: −22.5 degrees selects frame 15 of 16.
    a->set_angle(-22.5);
    EXPECT_EQ(a->get_animation()->frameIndex(), 15);
    EXPECT_EQ(a->frame(), a->frames()->frames[15]);
}

TEST_F(VwSpriteTest, RotatedFramesOfAStripAndAutoBuffer) {
    auto strip = make<platform::BitmapData>(40, 10, true, 0);
    strip->fillRect(platform::Rectangle(30, 0, 10, 10), 0xFFFF0000);  // frame 3 is red
    VwG::bitmap->add(Dynamic(strip), false, std::string("strip"));
    auto s = sprite();
    // The 40 × 10 strip holds 40 / 10 = 4 square frames, so frame 7 becomes 7 mod 4 = 3, the red
    // one. That index also appears in the key.
    s->loadRotatedGraphic(Dynamic("strip"), 4, 7);  // 7 modulo 4 frames
    EXPECT_EQ(s->graphic()->key, "strip:3:4:false");
    EXPECT_EQ(s->get_pixels()->getPixel32(5, 5), 0xFFFF0000u);

    auto brush = make<platform::BitmapData>(20, 10, true, 0xFFFFFFFF);
    VwG::bitmap->add(Dynamic(brush), false, std::string("wide"));
    auto b = sprite();
    // With auto-buffering, the 20 × 10 source gets 30 × 30 frames, but the hitbox keeps the source
    // size. The offset centres it: (30 − 20) / 2 = 5 and (30 − 10) / 2 = 10.
    b->loadRotatedGraphic(Dynamic("wide"), 8, -1, false, true);
    EXPECT_EQ(b->frameWidth, 30);
    EXPECT_EQ(b->frameHeight, 30);
    EXPECT_EQ(b->width(), 20);
    EXPECT_EQ(b->height(), 10);
    EXPECT_EQ(pointOf(*b->offset), (Two{5, 10}));
}

TEST_F(VwSpriteTest, ANarrowSourceStillGivesOneRotatedFrame) {
    // Narrower than it is high: no whole square frame, which must not divide by zero.
    VwG::bitmap->add(Dynamic(make<platform::BitmapData>(6, 10, true, 0xFF0000FF)), false, std::string("narrow"));
    auto s = sprite();
    // 6 / 10 gives zero whole frames, so any requested frame collapses to 0, and the rotated frame
    // is as wide as the source is tall.
    s->loadRotatedGraphic(Dynamic("narrow"), 4, 2);
    ASSERT_TRUE(s->graphic());
    EXPECT_EQ(s->graphic()->key, "narrow:0:4:false");
    EXPECT_EQ(s->numFrames, 4);
    EXPECT_EQ(s->frameWidth, 10);
    EXPECT_EQ(s->get_pixels()->getPixel32(0, 0), 0xFF0000FFu);
}

TEST_F(VwSpriteTest, ZeroRotationsGiveOneUprightFrame) {
    cached(8, 8, "brush");
    auto s = sprite();
    // Zero rotations are treated as one, so the single frame covers the full 360 degrees and any
    // angle maps to frame 0.
    s->loadRotatedGraphic(Dynamic("brush"), 0);
    EXPECT_EQ(s->numFrames, 1);
    EXPECT_DOUBLE_EQ(s->bakedRotationAngle, 360);
    s->set_angle(123);
    EXPECT_EQ(s->get_animation()->frameIndex(), 0);
}

TEST_F(VwSpriteTest, SetGraphicSizeScalesAndKeepsTheAspect) {
    cached(32, 16, "img");
    struct Case {
        int32_t width, height;
        Two scale;
    };
    // For the 32 × 16 image, 64 × 0 and 0 × 32 each give scale 2 on both axes to keep the aspect.
    // 16 × 32 scales the axes separately to 0.5 and 2. Zero or negative sizes leave the scale at
    // 1.
    for (const Case& c :
         {Case{64, 0, {2, 2}}, Case{0, 32, {2, 2}}, Case{16, 32, {0.5, 2}}, Case{0, 0, {1, 1}}, Case{-5, -1, {1, 1}}}) {
        auto s = sprite(0, 0, Dynamic("img"));
        s->setGraphicSize(c.width, c.height);
        EXPECT_EQ(pointOf(*s->scale), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(s->width(), 32);  // the hitbox is updateHitbox's business
    }
}

TEST_F(VwSpriteTest, SetGraphicSizeWithoutAFrameLeavesTheScaleFinite) {
    auto s = sprite();
    // With no frame there is no size to divide by, so the scale stays at 1.
    s->setGraphicSize(64, 32);
    EXPECT_EQ(pointOf(*s->scale), (Two{1, 1}));
}

TEST_F(VwSpriteTest, UpdateHitboxCentresTheScaledImage) {
    cached(32, 16, "img");
    auto s = sprite(0, 0, Dynamic("img"));
    s->scale->set(2, 2);
    // At scale 2 the 32 × 16 image gives a 64 × 32 hitbox. The offset −(64 − 32) / 2 = −16 and
    // −(32 − 16) / 2 = −8 centres it on the image, and the origin becomes half the frame.
    s->updateHitbox();
    EXPECT_EQ(s->width(), 64);
    EXPECT_EQ(s->height(), 32);
    EXPECT_EQ(pointOf(*s->offset), (Two{-16, -8}));
    EXPECT_EQ(pointOf(*s->origin), (Two{16, 8}));
    s->scale->set(-0.5, 1);  // a mirrored scale gives a positive size
    // The hitbox uses the scale's magnitude: 32 × 0.5 = 16.
    s->updateHitbox();
    EXPECT_EQ(s->width(), 16);
}

TEST_F(VwSpriteTest, CenterOffsetsAndOrigin) {
    cached(32, 16, "img");
    auto s = sprite(100, 50, Dynamic("img"));
    // The hitbox is shrunk to 20 × 10 inside the 32 × 16 frame, so centring gives offsets (32 −
    // 20) / 2 = 6 and (16 − 10) / 2 = 3.
    s->setSize(20, 10);
    s->centerOffsets();
    EXPECT_EQ(pointOf(*s->offset), (Two{6, 3}));
    EXPECT_EQ(s->x(), 100);
    // With true, the position also moves by the offset: 100 + 6 = 106 and 50 + 3 = 53.
    s->centerOffsets(true);
    EXPECT_EQ(s->x(), 106);
    EXPECT_EQ(s->y(), 53);
    s->origin->set(0, 0);
    s->centerOrigin();
    EXPECT_EQ(pointOf(*s->origin), (Two{16, 8}));
    // The midpoint is the position plus half the frame: 106 + 16 = 122 and 53 + 8 = 61. The point
    // comes from a pool and is handed back with put.
    auto mid = s->getGraphicMidpoint();
    EXPECT_EQ(pointOf(*mid), (Two{122, 61}));
    mid->put();
}

TEST_F(VwSpriteTest, StampDrawsIntoTheSharedBitmap) {
    auto canvas = sprite();
    // Same size and colour means this canvas shares its cached bitmap with other, so stamping one
    // changes both.
    canvas->makeGraphic(16, 16, 0xFFFFFFFF);
    auto other = sprite();
    other->makeGraphic(16, 16, 0xFFFFFFFF);
    auto brush = sprite();
    brush->makeGraphic(4, 2, 0xFFFF0000);
    // The 4 × 2 brush at (2, 3) covers x 2..5 and y 3..4. The neighbours (6, 3) and (2, 5) stay
    // white.
    canvas->stamp(brush, 2, 3);
    auto pixels = canvas->get_pixels();
    EXPECT_EQ(pixels->getPixel32(2, 3), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(5, 4), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(6, 3), 0xFFFFFFFFu);
    EXPECT_EQ(pixels->getPixel32(2, 5), 0xFFFFFFFFu);
    EXPECT_EQ(other->get_pixels()->getPixel32(2, 3), 0xFFFF0000u);  // the same cached bitmap

    // A scaled and turned brush is drawn through its matrix about its origin.
    auto fresh = sprite();
    // A unique graphic keeps this second stamp from touching the shared white bitmap.
    fresh->makeGraphic(16, 16, 0xFFFFFFFF, true);
    brush->scale->set(2, 2);
    fresh->stamp(brush, 4, 4);  // origin (2, 1): covers 2..10 by 3..7
    EXPECT_EQ(fresh->get_pixels()->getPixel32(2, 3), 0xFFFF0000u);
    EXPECT_EQ(fresh->get_pixels()->getPixel32(9, 6), 0xFFFF0000u);
    EXPECT_EQ(fresh->get_pixels()->getPixel32(10, 6), 0xFFFFFFFFu);
    EXPECT_EQ(fresh->get_pixels()->getPixel32(9, 7), 0xFFFFFFFFu);

    auto empty = sprite();
    try {
        // stamp is called with only the brush, into a sprite that has no graphic.
        empty->stamp(brush);
        FAIL() << "stamping into a sprite without a graphic must fail";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Cannot stamp to or from a VwSprite with no graphics.");
    }
}

TEST_F(VwSpriteTest, SettingFramesAndFrame) {
    cached(64, 16, "sheet");
    auto s = sprite();
    s->loadGraphic(Dynamic("sheet"), true, 16, 16);
    s->get_animation()->set_frameIndex(3);
    // Assigning the collection the sprite already has still restarts the animation at frame 0.
    s->set_frames(s->frames());  // the same collection again starts over
    EXPECT_EQ(s->get_animation()->frameIndex(), 0);
    EXPECT_EQ(s->frame(), s->frames()->frames[0]);

    cached(8, 4, "small");
    auto small = sprite(0, 0, Dynamic("small"));
    small->loadGraphic(Dynamic("sheet"), true, 16, 16);
    auto first = small->frame();
    // Setting a null frame falls back to the collection's first frame, and the size fields from
    // the earlier 8 × 4 load are not recomputed.
    small->set_frame(nullptr);  // the first frame; the size fields stay
    EXPECT_EQ(small->frame(), first);

    auto bare = sprite();
    // With no frames at all, there is no first frame to fall back to.
    EXPECT_FALSE(bare->set_frame(nullptr));
}

TEST_F(VwSpriteTest, SetFramesKeepsThePlayingAnimation) {
    cached(64, 16, "sheet");
    cached(64, 32, "tall");
    auto s = sprite();
    s->loadGraphic(Dynamic("sheet"), true, 16, 16);
    s->get_animation()->add("walk", {0, 1, 2, 3}, 10);
    // walk is played starting from its frame 2, so the test can check that the position survives
    // the swap.
    s->get_animation()->play("walk", false, false, 2);
    // The 64 × 32 sheet cut into 16 × 16 tiles gives 4 × 2 = 8 frames, and the sprite's graphic
    // follows the new collection.
    s->setFrames(
        runtime::cast<VwFramesCollection>(VwTileFrames::fromGraphic(VwG::bitmap->get("tall"), VwPoint::get(16, 16))));
    ASSERT_TRUE(s->get_animation()->get_curAnim());
    EXPECT_EQ(s->get_animation()->get_name(), "walk");
    EXPECT_EQ(s->get_animation()->get_curAnim()->curFrame(), 2);
    EXPECT_EQ(s->numFrames, 8);
    EXPECT_EQ(s->graphic(), VwG::bitmap->get("tall"));
    // Passing false drops the playing animation instead of keeping it.
    s->setFrames(s->frames(), false);
    EXPECT_FALSE(s->get_animation()->get_curAnim());
}

TEST_F(VwSpriteTest, ClipRectIsRoundedInPlaceAndClipsTheWorkingFrame) {
    cached(32, 32, "img");
    auto s = sprite(0, 0, Dynamic("img"));
    // Rounding happens in the caller's rect itself: 0.5 → 1, 10.4 → 10 and 10.6 → 11.
    auto rect = VwRect::get(0.5, 0.5, 10.4, 10.6);
    EXPECT_EQ(s->set_clipRect(rect), rect);
    EXPECT_EQ(rectOf(*rect), (Four{1, 1, 10, 11}));
    EXPECT_EQ(s->clipRect(), rect);
    EXPECT_EQ(rectOf(*drawnFrame(s)->frame()), (Four{1, 1, 10, 11}));
    // Only the working copy is clipped. The sprite's own frame keeps the full 32 × 32 source rect.
    EXPECT_EQ(rectOf(*s->frame()->frame()), (Four{0, 0, 32, 32}));
    s->set_clipRect(nullptr);
    EXPECT_EQ(rectOf(*drawnFrame(s)->frame()), (Four{0, 0, 32, 32}));
    rect->put();
}

TEST_F(VwSpriteTest, AlphaAndColourFeedTheColourTransform) {
    auto s = sprite();
    // Alpha is clamped to 0..1, and the setter returns the clamped value.
    EXPECT_EQ(s->set_alpha(1.5), 1);
    EXPECT_EQ(s->alpha(), 1);
    // dirty is cleared by hand so the next line can show that an unchanged value leaves it alone.
    s->dirty = false;
    s->set_alpha(1);  // the same value: nothing happens
    EXPECT_FALSE(s->dirty);
    s->set_alpha(-2);
    EXPECT_EQ(s->alpha(), 0);
    EXPECT_TRUE(s->dirty);
    s->set_alpha(1);
    // Full alpha with a white colour needs no transform.
    EXPECT_FALSE(s->useColorTransform);

    // The colour's channels become multipliers: 0xff0000 gives 1, 0, 0.
    s->set_color(0xff0000);
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform->redMultiplier, 1);
    EXPECT_EQ(s->colorTransform->greenMultiplier, 0);
    EXPECT_EQ(s->colorTransform->blueMultiplier, 0);
    s->set_color(0xffffffff);  // white with an alpha byte still counts as a tint
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform->greenMultiplier, 1);

    // The multipliers are stored as given, but the colour reads white and useColorTransform stays
    // off. The nonzero offset at 908 is what turns it on.
    s->setColorTransform(2, 1, 1, 1);
    EXPECT_EQ(s->color().value, 0xffffffu);
    EXPECT_EQ(s->colorTransform->redMultiplier, 2);
    EXPECT_FALSE(s->useColorTransform);
    s->set_color(0xffffff);  // unchanged: the multiplier 2 stays
    EXPECT_EQ(s->colorTransform->redMultiplier, 2);
    // Any colour change recomputes the multipliers from the colour, so red returns to 0xff / 255 =
    // 1.
    s->set_color(0xfffffe);
    EXPECT_EQ(s->colorTransform->redMultiplier, 1);
    s->setColorTransform(1, 1, 1, 1, 10, 0, 0, 0);
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform->redOffset, 10);
}

TEST_F(VwSpriteTest, FacingUsesTheFlipTable) {
    auto s = sprite();
    // With no entry in the flip table, facing LEFT flips nothing.
    s->set_facing(VwObject::LEFT);
    EXPECT_FALSE(s->flipX());
    EXPECT_EQ(s->facing(), VwObject::LEFT);
    s->setFacingFlip(VwObject::LEFT, true, false);
    s->setFacingFlip(VwObject::UP, false, true);
    s->set_facing(VwObject::LEFT);
    EXPECT_TRUE(s->flipX());
    // The private multiplier records the horizontal flip as −1.
    EXPECT_EQ(internal<int32_t>(s, "_facingHorizontalMult"), -1);
    s->set_facing(VwObject::UP);
    EXPECT_FALSE(s->flipX());
    EXPECT_TRUE(s->flipY());
    EXPECT_EQ(internal<int32_t>(s, "_facingVerticalMult"), -1);
}

TEST_F(VwSpriteTest, FramePixelsHoldFlipsAndColour) {
    cached(4, 2, "img");
    auto s = sprite(0, 0, Dynamic("img"));
    s->set_flipX(true);
    s->set_color(0x00ff00);
    // The baked bitmap has the frame's size, 4 wide, with the flip and the green tint already
    // applied.
    auto pixels = s->updateFramePixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->get_width(), 4);
    // Mirrored: (0, 1) shows source (3, 1); only its green channel is left.
    EXPECT_EQ(pixels->getPixel32(0, 1), marker(3, 1) & 0xFF00FF00u);
    EXPECT_FALSE(s->dirty);
    // Once clean, the same bitmap object is returned again instead of being rebuilt.
    EXPECT_EQ(s->updateFramePixels(), pixels);  // clean: reused
}

TEST_F(VwSpriteTest, UseFramePixelsDrawsFromItsOwnBitmap) {
    cached(4, 4, "img");
    auto s = sprite(0, 0, Dynamic("img"));
    s->set_useFramePixels(true);
    // Turning the mode on wraps framePixels in a private graphic, which is what the drawn frame
    // then belongs to.
    ASSERT_TRUE(internal<runtime::Ref<VwGraphic>>(s, "_frameGraphic"));
    EXPECT_EQ(drawnFrame(s)->parent, internal<runtime::Ref<VwGraphic>>(s, "_frameGraphic"));
    EXPECT_EQ(internal<runtime::Ref<VwGraphic>>(s, "_frameGraphic")->bitmap(), s->framePixels);
    EXPECT_FALSE(VwG::bitmap->findKeyForBitmap(s->framePixels));  // not cached
    s->set_useFramePixels(false);
    // Turning it off drops the private graphic, and frames come from the sprite's own graphic
    // again.
    EXPECT_FALSE(internal<runtime::Ref<VwGraphic>>(s, "_frameGraphic"));
    EXPECT_EQ(drawnFrame(s)->parent, s->graphic());
}

TEST_F(VwSpriteTest, PixelsOverlapPointReadsTheFrame) {
    auto bitmap = make<platform::BitmapData>(8, 8, true, 0);
    // The left half, columns 0..3, is opaque white. The right half stays transparent.
    bitmap->fillRect(platform::Rectangle(0, 0, 4, 8), 0xFFFFFFFF);
    VwG::bitmap->add(Dynamic(bitmap), false, std::string("half"));
    auto camera = make<VwCamera>(0, 0, 100, 100, 1);
    auto s = sprite(10, 20, Dynamic("half"));
    // (11, 21) is texel (1, 1) of the sprite at (10, 20), in the opaque half.
    EXPECT_TRUE(s->pixelsOverlapPoint(VwPoint::weak(11, 21), 0xFF, camera));
    EXPECT_FALSE(s->pixelsOverlapPoint(VwPoint::weak(16, 21), 0xFF, camera));  // transparent half
    EXPECT_FALSE(s->pixelsOverlapPoint(VwPoint::weak(9, 21), 0xFF, camera));   // outside
    // At alpha 0.5 the texel's alpha falls below the 0xFF threshold.
    s->set_alpha(0.5);
    EXPECT_FALSE(s->pixelsOverlapPoint(VwPoint::weak(11, 21), 0xFF, camera));
    // The frame bitmap already carries the alpha, and the test weighs it once more: about 64.
    EXPECT_FALSE(s->pixelsOverlapPoint(VwPoint::weak(11, 21), 0x7F, camera));
    EXPECT_TRUE(s->pixelsOverlapPoint(VwPoint::weak(11, 21), 0x3F, camera));
    // The camera is made by the test itself, so the test destroys it.
    camera->destroy();
}

TEST_F(VwSpriteTest, CloneSharesFramesAndClipButNotPlacement) {
    cached(16, 16, "img");
    auto s = sprite(30, 40, Dynamic("img"));
    auto clip = VwRect::get(0, 0, 8, 8);
    s->set_clipRect(clip);
    s->scale->set(3, 3);
    s->set_color(0xff0000);
    // The clone shares frames and the clip rect, but position, scale and colour return to their
    // defaults.
    auto copy = s->clone();
    EXPECT_EQ(copy->frames(), s->frames());
    EXPECT_EQ(copy->clipRect(), clip);
    EXPECT_EQ(copy->x(), 0);
    EXPECT_EQ(pointOf(*copy->scale), (Two{1, 1}));
    EXPECT_EQ(copy->color().value, 0xffffffu);
    // The clone counts as a second user of the graphic.
    EXPECT_EQ(s->graphic()->get_useCount(), 2);
    copy->destroy();
    clip->put();
}

TEST_F(VwSpriteTest, APixelsBitmapBecomesTheGraphic) {
    auto s = sprite();
    auto bitmap = markedBitmap(6, 3);
    // Setting pixels caches the bitmap as the graphic, here under the key "pixels".
    s->set_pixels(bitmap);
    EXPECT_EQ(s->graphic()->key, "pixels");
    EXPECT_EQ(s->get_pixels(), bitmap);
    EXPECT_EQ(s->frameWidth, 6);
    auto other = sprite();
    other->set_pixels(bitmap);  // already cached: the same graphic
    EXPECT_EQ(other->graphic(), s->graphic());
    auto third = sprite();
    // Another bitmap gets a different key, so it does not replace the first graphic.
    third->set_pixels(markedBitmap(2, 2));
    EXPECT_NE(third->graphic()->key, "pixels");
}

TEST_F(VwSpriteTest, OneFrameIsPreRotatedUnderItsOwnKey) {
    auto sheet = cached(32, 16, "sheet");
    // Frame 1 of the 32 × 16 sheet cut into 16 × 16 tiles starts at x 16.
    auto frame = VwTileFrames::fromGraphic(sheet, VwPoint::get(16, 16))->frames[1];
    auto s = sprite();
    s->loadRotatedFrame(frame, 4);
    ASSERT_TRUE(s->graphic());
    // The key joins the sheet key, the frame rect as text, the turn count and the flag. The
    // frame's own bitmap is also cached under the key without the last two.
    EXPECT_EQ(s->graphic()->key, "sheet:(x: 16 | y: 0 | w: 16 | h: 16):4:false");
    EXPECT_TRUE(VwG::bitmap->get("sheet:(x: 16 | y: 0 | w: 16 | h: 16)"));
    EXPECT_EQ(s->numFrames, 4);
    EXPECT_EQ(s->get_pixels()->getPixel32(0, 0), marker(16, 0));  // the first turn is upright
}

TEST_F(VwSpriteTest, FieldsAreReachableByName) {
    cached(16, 8, "img");
    auto s = sprite(0, 0, Dynamic("img"));
    // fieldNames lists what reflection exposes, public properties and fields alike.
    auto names = runtime::fieldNames(s.get());
    for (const char* name : {"x",
                             "animation",
                             "framePixels",
                             "useFramePixels",
                             "antialiasing",
                             "dirty",
                             "pixels",
                             "frame",
                             "frameWidth",
                             "frameHeight",
                             "numFrames",
                             "frames",
                             "graphic",
                             "bakedRotationAngle",
                             "alpha",
                             "facing",
                             "flipX",
                             "flipY",
                             "origin",
                             "offset",
                             "scale",
                             "blend",
                             "color",
                             "colorTransform",
                             "useColorTransform",
                             "clipRect",
                             "shader"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    s->setFacingFlip(VwObject::LEFT, true, false);
    // The private facing table is reachable by name as a Record holding one Record of x and y
    // flags per entry.
    auto table = runtime::getFieldByName(s.get(), "_facingFlip").as<runtime::Record>();
    ASSERT_TRUE(table);
    auto left = table->get("1").as<runtime::Record>();
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->get("x").toBool());
    EXPECT_FALSE(left->get("y").toBool());
    runtime::setPropertyByName(s.get(), "alpha", 3.0);  // through the setter: clamped
    EXPECT_EQ(s->alpha(), 1);
    EXPECT_EQ(runtime::getPropertyByName(s.get(), "frameWidth").toInt(), 16);
    // Creating through ClassInfo passes the Dynamic arguments to the constructor as x and y.
    auto made = runtime::ClassInfo::find("velder.VwSprite")->create({Dynamic(5.0), Dynamic(6.0)});
    auto sprite = runtime::cast<VwSprite>(made);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->x(), 5);
    sprite->destroy();
}

// A caller may keep a point it read from a sprite: the point's count is the sprite's, so the
// sprite stays while the point is held, through a move and after destroy.
TEST_F(VwSpriteTest, AHeldPointKeepsItsSprite) {
    Ref<VwPoint> velocity, scale;
    {
        auto s = make<VwSprite>(0, 0);  // held here alone
        velocity = s->velocity;
        scale = runtime::getFieldByName(s.get(), "scale").as<VwPoint>();
        // The count is 3: s plus the two held points, since each point's count is the sprite's.
        EXPECT_EQ(s->refCount(), 3);
        velocity->set(10, 0);
        // Half a second at velocity 10 moves x by 5, which shows the held point is the one update
        // reads.
        s->update(0.5);
        EXPECT_EQ(s->x(), 5);  // the held point is the sprite's own
        scale->set(2, 3);
        EXPECT_EQ(pointOf(*s->scale), (Two{2, 3}));
        s->destroy();
    }
    // The sprite is destroyed and its last holder gone: the points still reach live memory.
    velocity->set(4, 5);
    scale->set_x(6);
    EXPECT_EQ(pointOf(*velocity), (Two{4, 5}));
    EXPECT_EQ(runtime::getFieldByName(scale.get(), "x").toFloat(), 6);
    EXPECT_EQ(scale->refCount(), 2);  // the sprite, counted through both points
    velocity = nullptr;
    EXPECT_EQ(scale->refCount(), 1);
}

// Every point, rectangle and colour transform a sprite owns reads by name as the sprite's own
// object, takes writes of its members by name, and cannot be swapped for another one.
TEST_F(VwSpriteTest, OwnedPartsAreReadAndWrittenByName) {
    auto s = sprite(1, 2);
    struct Case {
        const char* name;
        runtime::Object* part;
        const char* member;
    };
    const Case cases[] = {
        {"velocity", s->velocity.get(), "x"},
        {"acceleration", s->acceleration.get(), "y"},
        {"drag", s->drag.get(), "x"},
        {"maxVelocity", s->maxVelocity.get(), "y"},
        {"last", s->last.get(), "x"},
        {"scrollFactor", s->scrollFactor.get(), "y"},
        {"offset", s->offset.get(), "x"},
        {"origin", s->origin.get(), "y"},
        {"scale", s->scale.get(), "x"},
        {"colorTransform", s->colorTransform.get(), "redOffset"},
        {"_point", nullptr, "x"},
        {"_rect", nullptr, "width"},
        {"_flashRect", nullptr, "height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<runtime::Object> read = runtime::getFieldByName(s.get(), c.name).asObject();
        ASSERT_TRUE(read);
        if (c.part) {
            EXPECT_EQ(read.get(), c.part);
        }
        // Each case writes 42 to the part's member by name, then reads it back through the sprite
        // to check that the change reached the sprite's own part.
        EXPECT_EQ(read->refCount(), s->refCount());  // held as the sprite
        runtime::setPropertyByName(read.get(), c.member, 42.0);
        const Ref<runtime::Object> again = runtime::getFieldByName(s.get(), c.name).asObject();
        EXPECT_EQ(runtime::getPropertyByName(again.get(), c.member).toFloat(), 42);
        // Swapping a part, even for itself, throws, and the read afterwards shows the part
        // unchanged.
        EXPECT_THROW(runtime::setFieldByName(s.get(), c.name, runtime::Dynamic(read)), runtime::Error);
        EXPECT_EQ(runtime::getFieldByName(s.get(), c.name).asObject(), read);
    }
    // The writes by name above reached the sprite's own scale and colour transform.
    EXPECT_EQ(s->scale->x(), 42);
    EXPECT_EQ(s->colorTransform->redOffset, 42);
}

// alpha is registered once, as a property with its setter: by name the property and "set_alpha"
// both still run set_alpha, so the colour transform follows.
TEST_F(VwSpriteTest, AlphaAndSetAlphaByNameRunTheSetter) {
    auto s = sprite();
    runtime::setPropertyByName(s.get(), "alpha", 0.5);
    EXPECT_EQ(s->alpha(), 0.5);
    EXPECT_EQ(runtime::getPropertyByName(s.get(), "alpha").toFloat(), 0.5);
    EXPECT_TRUE(s->useColorTransform);
    EXPECT_EQ(s->colorTransform->alphaMultiplier, 0.5);

    // set_alpha is looked up both as a property and as a field. Each lookup must yield a callable
    // that runs the setter.
    for (const auto read : {&runtime::getPropertyByName, &runtime::getFieldByName}) {
        const auto setAlpha = read(s.get(), "set_alpha").asFunction();
        ASSERT_TRUE(setAlpha);
        EXPECT_EQ(setAlpha({0.25}).toFloat(), 0.25);
        EXPECT_EQ(s->alpha(), 0.25);
        EXPECT_TRUE(s->useColorTransform);
        EXPECT_EQ(s->colorTransform->alphaMultiplier, 0.25);
        EXPECT_EQ(setAlpha({3.0}).toFloat(), 1);  // clamped
        // Clamped to full alpha with a white colour, the sprite no longer needs a transform, and
        // the multiplier returns to 1.
        EXPECT_FALSE(s->useColorTransform);
        EXPECT_EQ(s->colorTransform->alphaMultiplier, 1);
    }
}

}  // namespace
}  // namespace velder::test
