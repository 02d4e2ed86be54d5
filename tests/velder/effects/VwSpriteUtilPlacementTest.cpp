/*
 * Checks VwSpriteUtil's placement helpers screenWrap, bound and space, plus alphaMaskVwSprite and
 * alphaTween, in an 800 × 800 game area. SetUp sets VwG's width and height before each test. Every
 * sprite made through sprite() or owned() is recorded in made and destroyed in TearDown. fresh
 * holds a test::FreshVwG for the fixture's lifetime.
 */
#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/PixelProbe.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/effects/VwSpriteUtil.h"
#include "velder/group/VwTypedSpriteGroup.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// An 800 × 800 game area.
class SpritePlacement : public ::testing::Test {
protected:
    void SetUp() override {
        VwG::width = 800;
        VwG::height = 800;
    }
    // An opaque red size × size graphic at (x, y), registered for teardown.
    Ref<VwSprite> sprite(double x, double y, int size) {
        auto s = owned(make<VwSprite>(x, y));
        s->makeGraphic(size, size, 0xFFFF0000, true);
        return s;
    }
    template <class T>
    Ref<T> owned(Ref<T> s) {
        made.push_back(s);
        return s;
    }
    // Sprites own their graphics, which only destroy lets go.
    void TearDown() override {
        for (const auto& s : made) s->destroy();
    }
    std::vector<Ref<VwSprite>> made;
    velder::test::FreshVwG fresh;
};

}  // namespace

// The sprites are 16 pixels wide. At x = -8 the centre is at 0 and the sprite wraps to 800; at
// -7.9 the centre is at 0.1 and it stays. On the right, x 800 wraps to 0 and 799 stays. A disabled
// side leaves the value alone. Using x as y checks both axes at once.
TEST_F(SpritePlacement, ScreenWrapUsesTheCentreOnTheLeftAndTheCornerOnTheRight) {
    struct Case {
        double x;
        bool left, right;
        double expected;
    };
    const Case cases[] = {
        {-8, true, true, 800},   {800, true, true, 0},   {-7.9, true, true, -7.9}, {-100, false, true, -100},
        {900, true, false, 900}, {799, true, true, 799}, {-8, false, false, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto s = sprite(c.x, c.x, 16);
        VwSpriteUtil::screenWrap(s, c.left, c.right, c.left, c.right);
        EXPECT_EQ(s->x(), c.expected);
        EXPECT_EQ(s->y(), c.expected);
    }
}

// The sprites are 32 pixels. A maximum of 0, -10 or -1 is taken as the game size, so 900 clamps to
// 800 - 32 = 768 and -5 clamps to the minimum 0. With minimum 500 above maximum 400, the maximum
// wins: 400 - 32 = 368.
TEST_F(SpritePlacement, BoundKeepsTheFrameInsideAndTheMaximumWins) {
    struct Case {
        double x, y, minX, maxX, minY, maxY;
        double expectedX, expectedY;
    };
    const Case cases[] = {
        {900, -5, 0, 0, 0, 0, 768, 0},          {900, 900, 0, -10, 0, -1, 768, 768}, {0, 0, 500, 400, 0, 0, 368, 0},
        {100, 100, 50, 300, 60, 200, 100, 100}, {10, 10, 50, 300, 60, 200, 50, 60},
    };
    for (const Case& c : cases) {
        auto s = sprite(c.x, c.y, 32);
        EXPECT_EQ(VwSpriteUtil::bound(s, c.minX, c.maxX, c.minY, c.maxY), s);
        EXPECT_EQ(s->x(), c.expectedX);
        EXPECT_EQ(s->y(), c.expectedY);
    }
}

// Object i goes to start + i × spacing on each axis. For example, hs -5 and vs 7 give the third
// object (10 - 10, 20 + 14) = (0, 34).
TEST_F(SpritePlacement, SpaceLaysObjectsOutInARow) {
    struct Case {
        int32_t hs, vs;
        std::vector<std::pair<double, double>> expected;
    };
    const Case cases[] = {
        {5, 0, {{10, 20}, {15, 20}, {20, 20}}},
        {0, 0, {{10, 20}, {10, 20}, {10, 20}}},
        {-5, 7, {{10, 20}, {5, 27}, {0, 34}}},
    };
    for (const Case& c : cases) {
        std::vector<Ref<VwObject>> objects{make<VwObject>(), make<VwObject>(), make<VwObject>()};
        VwSpriteUtil::space(objects, 10, 20, c.hs, c.vs);
        for (size_t i = 0; i < objects.size(); ++i) {
            EXPECT_EQ(objects[i]->x(), c.expected[i].first);
            EXPECT_EQ(objects[i]->y(), c.expected[i].second);
        }
    }
    // A null entry still takes up its index, so the third object lands at 2 × 10 = 20.
    std::vector<Ref<VwObject>> withGap{make<VwObject>(), nullptr, make<VwObject>()};
    VwSpriteUtil::space(withGap, 0, 0, 10);
    EXPECT_EQ(withGap[2]->x(), 20);
}

// The output takes the source's colour with the mask's alpha: opaque on the left two columns, zero
// alpha on the right two. The source bitmap is left as it was.
TEST_F(SpritePlacement, AlphaMaskTakesTheMasksAlphaOverTheHitBox) {
    auto source = sprite(0, 0, 4);
    auto mask = owned(make<VwSprite>());
    auto maskBitmap = make<platform::BitmapData>(4, 4, true, 0xFF000000);
    maskBitmap->fillRect(platform::Rectangle(2, 0, 2, 4), 0x00000000);
    mask->loadGraphic(runtime::Dynamic(maskBitmap));
    auto output = owned(make<VwSprite>());
    EXPECT_EQ(VwSpriteUtil::alphaMaskVwSprite(source, mask, output), output);
    auto pixels = output->get_pixels();
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(testsupport::boxIs(*pixels, 0, 0, 2, 4, 0xFFFF0000));
    EXPECT_TRUE(testsupport::boxIs(*pixels, 2, 0, 2, 4, 0x00FF0000));
    EXPECT_TRUE(testsupport::boxIs(*source->get_pixels(), 0, 0, 4, 4, 0xFFFF0000));  // the source keeps its own

    // A typed sprite group has no bitmap, so as either source or mask the output is returned with
    // the same pixels object.
    auto before = output->get_pixels();
    auto noBitmap = owned(make<VwTypedSpriteGroup>());
    EXPECT_EQ(VwSpriteUtil::alphaMaskVwSprite(noBitmap, mask, output), output);
    EXPECT_EQ(VwSpriteUtil::alphaMaskVwSprite(source, noBitmap, output), output);
    EXPECT_EQ(output->get_pixels(), before);
}

// The value is written through the alpha setter, which brings 3 down to 1.
TEST_F(SpritePlacement, AlphaTweenWritesTheAlphaThroughItsSetter) {
    auto s = sprite(0, 0, 4);
    VwSpriteUtil::alphaTween(s, 0.25);
    EXPECT_EQ(s->alpha(), 0.25);
    VwSpriteUtil::alphaTween(s, 3);
    EXPECT_EQ(s->alpha(), 1);
}
