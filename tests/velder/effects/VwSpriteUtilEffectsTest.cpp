// Masks, fades and flicker of VwSpriteUtil: masks on the bitmaps they make and on the headless
// screen, fades and flicker through the game's own tween and timer managers.
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TraceLines.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/effects/VwFlicker.h"
#include "velder/effects/VwSpriteUtil.h"
#include "velder/tweens/VwTween.h"

using namespace velder;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// A bitmap class as the engine embeds them: made by name with two ignored arguments.
class BlueSquare : public platform::BitmapData {
public:
    RUNTIME_CLASS(BlueSquare)
    BlueSquare(int32_t, int32_t) : BitmapData(4, 4, true, 0xFF0000FF) {}
};

// Registers the class under "test.BlueSquare" with a two-int constructor, which lets alphaMask
// build a source from that name as a string.
RUNTIME_DEFINE_CLASS(BlueSquare) {
    return runtime::ClassBuilder<Self>("test.BlueSquare", &platform::BitmapData::staticClass())
        .constructor<int32_t, int32_t>();
}

namespace {

// One 4 × 4 mask image: opaque on its left half, clear on its right.
class MaskLibrary : public platform::AssetLibrary {
public:
    // Only "mask.png" resolves; every other id reports absent or gives null, which is what the
    // missing-asset test relies on.
    bool exists(const std::string& id, std::optional<platform::AssetType>) override { return id == "mask.png"; }
    Ref<platform::BitmapData> getBitmapData(const std::string& id) override {
        if (id != "mask.png") return nullptr;
        return halfMask();
    }
    static Ref<platform::BitmapData> halfMask() {
        // Starts opaque black, then clears the right two columns to zero alpha.
        auto mask = make<platform::BitmapData>(4, 4, true, 0xFF000000);
        mask->fillRect(platform::Rectangle(2, 0, 2, 4), 0x00000000);
        return mask;
    }
};

constexpr uint32_t RED = 0xFFFF0000;

// A 10 × 10 red sprite at (20, 20) in a 100 × 100 game over the camera's black.
class SpriteEffects : public testing::Test {
protected:
    // The sprite joins the current state after the first zero-length frame, so every later frame
    // draws it.
    SpriteEffects() {
        loop.frame(0);
        sprite = make<VwSprite>(20, 20);
        sprite->makeGraphic(10, 10, RED, true);
        VwG::get_state()->add(sprite);
    }
    // The sprite's centre, with alpha dropped, so only the colour shown over the black counts.
    uint32_t shown() { return loop.pixel(25, 25) & 0xFFFFFF; }
    void frames(int count) {
        for (int i = 0; i < count; ++i) loop.frame(17);
    }

    test::HeadlessGame loop{VwState::staticClass()};
    Ref<VwSprite> sprite;
};

// The three cases pass a bitmap pair, an asset id as the mask, and a registered class name as the
// source. In each, the left half keeps full alpha and the right half keeps the colour at zero
// alpha.
TEST(SpriteMask, AlphaMaskTakesTheMasksAlphaFromEachKindOfSource) {
    test::FreshVwG fresh;
    // Makes "mask.png" resolvable; the library and the asset cache are cleared at the end so later
    // tests do not see them.
    platform::Assets::registerLibrary("default", make<MaskLibrary>());
    auto source = make<platform::BitmapData>(4, 4, true, RED);
    struct Case {
        const char* name;
        Dynamic source, mask;
        uint32_t color;
    };
    const Case cases[] = {
        {"bitmaps", Dynamic(source), Dynamic(MaskLibrary::halfMask()), RED},
        {"an image asset as the mask", Dynamic(source), Dynamic(std::string("mask.png")), RED},
        {"a bitmap class as the source", Dynamic(std::string("test.BlueSquare")), Dynamic(std::string("mask.png")),
         0xFF0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = make<VwSprite>();
        EXPECT_EQ(VwSpriteUtil::alphaMask(sprite, c.source, c.mask), sprite);
        const Ref<platform::BitmapData> pixels = sprite->get_pixels();
        ASSERT_TRUE(pixels);
        EXPECT_TRUE(testsupport::boxIs(*pixels, 0, 0, 2, 4, c.color));
        EXPECT_TRUE(testsupport::boxIs(*pixels, 2, 0, 2, 4, c.color & 0xFFFFFF));
        // Destroyed each round because the sprite owns its graphic.
        sprite->destroy();
    }
    EXPECT_TRUE(testsupport::boxIs(*source, 0, 0, 4, 4, RED));  // the source image keeps its own alpha
    platform::Assets::registerLibrary("default", nullptr);
    platform::Assets::cache().clear();
}

// When the mask or the source can't be resolved, alphaMask returns null and the sprite keeps the
// same pixels object with its colour intact. A missing asset name also traces one warning.
TEST(SpriteMask, AnImageThatDoesNotResolveGivesNullAndChangesNothing) {
    test::FreshVwG fresh;
    auto sprite = make<VwSprite>();
    sprite->makeGraphic(4, 4, RED, true);
    const Ref<platform::BitmapData> before = sprite->get_pixels();
    const Dynamic image(make<platform::BitmapData>(4, 4, true, RED));
    testsupport::TraceLines trace;
    EXPECT_FALSE(VwSpriteUtil::alphaMask(sprite, image, Dynamic(std::string("no/such.png"))));
    EXPECT_EQ(trace.lines, std::vector<std::string>{"Warning: no image asset \"no/such.png\" in any asset library"});
    EXPECT_FALSE(VwSpriteUtil::alphaMask(sprite, Dynamic(), image));
    EXPECT_EQ(sprite->get_pixels(), before);
    EXPECT_TRUE(testsupport::boxIs(*before, 0, 0, 4, 4, RED));
    sprite->destroy();
}

// The 10 × 10 mask is opaque on columns 0 to 4. Screen x 22 lies in the opaque part and shows red,
// and x 27 shows the black behind.
TEST_F(SpriteEffects, AMaskedSpriteShowsOnlyWhereTheMaskIsOpaque) {
    auto mask = make<platform::BitmapData>(10, 10, true, 0xFF000000);
    mask->fillRect(platform::Rectangle(5, 0, 5, 10), 0x00000000);
    VwSpriteUtil::alphaMask(sprite, Dynamic(make<platform::BitmapData>(10, 10, true, RED)), Dynamic(mask));
    frames(1);
    EXPECT_EQ(loop.pixel(22, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(loop.pixel(27, 25) & 0xFFFFFF, 0u);
}

// fadeOut returns the sprite and tweens alpha from 1 to 0 over 0.5 s. The red channel on screen
// follows 255 × alpha within 2. After 31 frames (0.527 s) alpha is 0; 30 more frames show the
// callback runs only once.
TEST_F(SpriteEffects, FadeOutRunsOnTheTweenManagerAndCallsBackOnce) {
    int completed = 0;
    EXPECT_EQ(VwSpriteUtil::fadeOut(sprite, 0.5, [&](VwTween*) { ++completed; }), sprite);
    EXPECT_EQ(sprite->alpha(), 1);
    frames(15);  // a quarter of a second, linearly
    EXPECT_NEAR(sprite->alpha(), 0.5, 0.04);
    EXPECT_NEAR(double(shown() >> 16), 255 * sprite->alpha(), 2.0);
    frames(16);
    EXPECT_EQ(sprite->alpha(), 0);
    EXPECT_EQ(shown(), 0u);
    frames(30);
    EXPECT_EQ(completed, 1);
}

// With resetAlpha false the fade starts from the current 0.5; with true it starts from 0. After 30
// frames (0.51 s of 1 s) alpha is about halfway to 1, and after 61 frames it is 1.
TEST_F(SpriteEffects, FadeInFromTheCurrentAlphaOrFromZero) {
    struct Case {
        bool resetAlpha;
        double startAlpha;
    };
    for (const Case c : {Case{false, 0.5}, Case{true, 0}}) {
        SCOPED_TRACE(c.resetAlpha);
        // The same sprite serves both cases, so its alpha is reset before each fade.
        sprite->set_alpha(0.5);
        VwSpriteUtil::fadeIn(sprite, 1, c.resetAlpha);
        EXPECT_EQ(sprite->alpha(), c.startAlpha);
        frames(30);
        EXPECT_NEAR(sprite->alpha(), c.startAlpha + (1 - c.startAlpha) * 0.5, 0.03);
        frames(31);
        EXPECT_EQ(sprite->alpha(), 1);
        EXPECT_EQ(shown(), 0xFF0000u);
    }
}

// 0.2 / 0.04 gives five toggles, an odd count that would leave the sprite hidden. The visible end
// comes from the true fourth argument. 23 frames (0.39 s) is past the end.
TEST_F(SpriteEffects, FlickerBlinksOnTheTimersAndEndsVisible) {
    int completed = 0;
    const Ref<VwFlicker> flicker =
        VwSpriteUtil::flicker(sprite, 0.2, 0.04, true, true, [&](VwFlicker*) { ++completed; });
    ASSERT_TRUE(flicker);
    EXPECT_TRUE(VwSpriteUtil::isFlickering(sprite));
    frames(3);  // the first 0.04 s loop is over: hidden
    EXPECT_FALSE(sprite->visible());
    EXPECT_EQ(shown(), 0u);
    frames(20);
    EXPECT_FALSE(VwSpriteUtil::isFlickering(sprite));
    EXPECT_TRUE(sprite->visible());
    EXPECT_EQ(shown(), 0xFF0000u);
    EXPECT_EQ(completed, 1);
}

// Returns the sprite and shows it; ten more frames do not hide it, so no timer is left running.
TEST_F(SpriteEffects, StopFlickeringShowsTheSpriteAndReturnsIt) {
    VwSpriteUtil::flicker(sprite, 1, 0.04);
    frames(3);
    ASSERT_FALSE(sprite->visible());
    EXPECT_EQ(VwSpriteUtil::stopFlickering(sprite), sprite);
    EXPECT_FALSE(VwSpriteUtil::isFlickering(sprite));
    EXPECT_TRUE(sprite->visible());
    frames(10);
    EXPECT_TRUE(sprite->visible());
}

// Called through the runtime class with only the sprite, the statics use their defaults: a
// one-second fade, and a flicker of duration 1 at interval 0.04.
TEST_F(SpriteEffects, FadesAndFlickerByNameTakeTheirDefaults) {
    const auto& util = VwSpriteUtil::staticClass();
    EXPECT_EQ(util.readStatic("fadeOut").asFunction()({Dynamic(sprite)}).as<VwSprite>(), sprite);
    frames(30);  // half of the default second
    EXPECT_NEAR(sprite->alpha(), 0.5, 0.03);
    const auto flicker = util.readStatic("flicker").asFunction()({Dynamic(sprite)}).as<VwFlicker>();
    ASSERT_TRUE(flicker);
    EXPECT_EQ(flicker->duration, 1);
    EXPECT_EQ(flicker->interval, 0.04);
    EXPECT_TRUE(util.readStatic("isFlickering").asFunction()({Dynamic(sprite)}).toBool());
}

}  // namespace
