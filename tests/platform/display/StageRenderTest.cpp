/*
 * These tests render display trees through the headless backend and read its frame buffer back
 * pixel by pixel. They cover placement under nested transforms, quarter turns, scroll rects and
 * nested clips, alpha and colour transforms, visibility, stacking order, PNG screenshots, resizing
 * to nothing, vector fills, and when a frame-covering fill may stand in for clearing the frame.
 * Each test starts from a 40 × 40 stage with a black background. Pixels are read right after the
 * tree changes, with no explicit frame step, so the tests rely on `frameBuffer()` showing the
 * current tree when read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Transform.h"

using namespace platform;
using runtime::make;
using runtime::Ref;

namespace {

// Opaque ARGB colours; the alpha byte is FF in each.
constexpr uint32_t BLACK = 0xFF000000, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF;

// A bitmap filled entirely with one colour, at its parent's origin unless moved.
Ref<Bitmap> solid(int w, int h, uint32_t argb) { return make<Bitmap>(make<BitmapData>(w, h, true, argb)); }

// A headless stage of 40 × 40 with a black background.
class StageRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless = HeadlessBackend::install();
        // A stage colour of 0x000000 must read back as the opaque BLACK constant.
        Lib::create(nullptr, 40, 40, 60, 0x000000);
        root = Lib::current();
    }
    uint32_t pixel(int x, int y) { return headless->frameBuffer().getPixel32(x, y); }

    Ref<HeadlessBackend> headless;
    Ref<Sprite> root;
};

}  // namespace

TEST_F(StageRenderTest, EmptyStageIsItsOpaqueColour) {
    Lib::stage()->set_color(0x123456);
    // The colour is given without alpha but reads back with alpha FF, because the frame buffer is
    // not transparent.
    EXPECT_EQ(pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(pixel(39, 39), 0xFF123456u);
    EXPECT_EQ(headless->frameBuffer().get_width(), 40);
    EXPECT_FALSE(headless->frameBuffer().get_transparent());
}

TEST_F(StageRenderTest, NestedTransformsPlaceContentExactly) {
    auto outer = make<Sprite>();
    outer->set_x(10);
    outer->set_y(5);
    outer->set_scaleX(2);
    outer->set_scaleY(2);
    auto square = solid(4, 4, RED);
    square->set_x(1);
    square->set_y(1);
    outer->addChild(square);
    root->addChild(outer);
    // 4 × 4 at (1, 1), doubled, moved by (10, 5): stage pixels 12..19 × 7..14.
    EXPECT_EQ(pixel(12, 7), RED);
    EXPECT_EQ(pixel(19, 14), RED);
    // Each of these four pixels sits one step outside the red square's edges.
    EXPECT_EQ(pixel(11, 7), BLACK);
    EXPECT_EQ(pixel(20, 14), BLACK);
    EXPECT_EQ(pixel(12, 6), BLACK);
    EXPECT_EQ(pixel(12, 15), BLACK);
}

TEST_F(StageRenderTest, QuarterTurnIsPixelExact) {
    auto bar = make<BitmapData>(3, 1, true, RED);
    bar->setPixel32(2, 0, BLUE);
    auto bitmap = make<Bitmap>(bar);
    bitmap->set_x(5);
    bitmap->set_y(5);
    bitmap->set_rotation(90);  // x axis now points down; the bar runs from (4, 5) to (4, 7)
    root->addChild(bitmap);
    // Pixel u of the bar has its centre at (u + 0.5, 0.5). A 90° turn maps (a, b) to (−b, a),
    // giving (−0.5, u + 0.5), and moving by (5, 5) gives (4.5, 5.5 + u). That is stage pixel (4, 5
    // + u), so the blue pixel at u = 2 lands at (4, 7).
    EXPECT_EQ(pixel(4, 5), RED);
    EXPECT_EQ(pixel(4, 6), RED);
    EXPECT_EQ(pixel(4, 7), BLUE);
    EXPECT_EQ(pixel(5, 5), BLACK);
    EXPECT_EQ(pixel(4, 8), BLACK);
}

TEST_F(StageRenderTest, ScrollRectShiftsAndClips) {
    auto picture = make<BitmapData>(10, 10, true, GREEN);
    picture->setPixel32(2, 2, BLUE);
    auto window = make<Sprite>();
    window->addChild(make<Bitmap>(picture));
    // Only picture pixels 2..4 in each axis show. They are drawn at stage 30..32, so the blue
    // pixel at picture (2, 2) appears at (30, 30).
    window->set_scrollRect(make<Rectangle>(2, 2, 3, 3));
    window->set_x(30);
    window->set_y(30);
    root->addChild(window);
    EXPECT_EQ(pixel(30, 30), BLUE);  // the scroll origin lands at the object's origin
    EXPECT_EQ(pixel(32, 32), GREEN);
    EXPECT_EQ(pixel(33, 32), BLACK);  // clipped to 3 × 3
    EXPECT_EQ(pixel(32, 33), BLACK);
    EXPECT_EQ(pixel(29, 30), BLACK);
    Ref<Rectangle> r = window->get_scrollRect();
    r->x = 0;
    // The edited rectangle takes effect once it is passed back to set_scrollRect. With x = 0,
    // picture column 2 is drawn at window column 2, which is stage column 32.
    window->set_scrollRect(r);
    EXPECT_EQ(pixel(32, 30), BLUE);  // scrolled back to the left edge of the picture
    EXPECT_EQ(pixel(30, 30), GREEN);
}

TEST_F(StageRenderTest, NestedScrollRectsClipToTheirIntersection) {
    auto outer = make<Sprite>(), inner = make<Sprite>();
    outer->set_scrollRect(make<Rectangle>(0, 0, 10, 10));
    inner->set_scrollRect(make<Rectangle>(0, 0, 10, 10));
    // Inner's clip covers stage columns 6..15 and outer's covers 0..9, so red shows only in
    // columns 6..9.
    inner->set_x(6);
    inner->addChild(solid(10, 10, RED));
    outer->addChild(inner);
    root->addChild(outer);
    EXPECT_EQ(pixel(6, 0), RED);
    EXPECT_EQ(pixel(9, 9), RED);
    EXPECT_EQ(pixel(10, 0), BLACK);  // outside the outer clip though inside the inner one
    EXPECT_EQ(pixel(5, 0), BLACK);
}

TEST_F(StageRenderTest, AlphaAndColourTransformsMultiplyDownTheTree) {
    auto group = make<Sprite>();
    group->set_alpha(0.5);
    auto white = solid(2, 2, WHITE);
    auto ct = make<ColorTransform>();
    ct->redMultiplier = 0;  // white becomes cyan
    white->get_transform()->set_colorTransform(ct);
    group->addChild(white);
    root->addChild(group);
    const uint32_t p = pixel(0, 0);
    EXPECT_EQ(p >> 24, 0xFFu);             // the frame stays opaque
    EXPECT_EQ((p >> 16) & 0xFF, 0u);       // no red
    // White with red multiplied by 0 becomes 0x00FFFF. At alpha 0.5 over black each remaining
    // channel lands near 255 / 2, and the tolerance of 1 allows for rounding either way.
    EXPECT_NEAR((p >> 8) & 0xFF, 128, 1);  // half of full green over black
    EXPECT_NEAR(p & 0xFF, 128, 1);
    group->set_alpha(1);
    // A child's own alpha of 0 removes it even with its parent fully opaque.
    white->set_alpha(0);
    EXPECT_EQ(pixel(0, 0), BLACK);
}

TEST_F(StageRenderTest, InvisibleObjectsAndTheirChildrenAreSkipped) {
    auto group = make<Sprite>();
    group->addChild(solid(4, 4, RED));
    root->addChild(group);
    group->set_visible(false);
    EXPECT_EQ(pixel(1, 1), BLACK);
    group->set_visible(true);
    EXPECT_EQ(pixel(1, 1), RED);
}

TEST_F(StageRenderTest, LaterChildrenDrawOnTop) {
    auto below = solid(4, 4, RED), above = solid(4, 4, BLUE);
    above->set_x(2);
    root->addChild(below);
    root->addChild(above);
    EXPECT_EQ(pixel(1, 0), RED);
    EXPECT_EQ(pixel(2, 0), BLUE);
    root->addChild(below);  // re-adding moves it to the top
    // After re-adding, `below` is above `above`, covering columns 0..3. Column 5 still shows
    // `above`, which spans 2..5.
    EXPECT_EQ(pixel(2, 0), RED);
    EXPECT_EQ(pixel(5, 0), BLUE);
}

TEST_F(StageRenderTest, ScreenshotIsThePictureAsPNG) {
    root->addChild(solid(5, 5, GREEN));
    const std::string path = ::testing::TempDir() + "stage_screenshot.png";
    // The screenshot is written to the test's temporary directory, loaded back as a bitmap and
    // deleted at the end.
    ASSERT_TRUE(headless->saveScreenshot(path));
    Ref<BitmapData> back = BitmapData::load(path);
    EXPECT_EQ(back->get_width(), 40);
    EXPECT_EQ(back->getPixel32(4, 4), GREEN);
    EXPECT_EQ(back->getPixel32(5, 5), BLACK);
    std::remove(path.c_str());
}

TEST_F(StageRenderTest, ResizeToNothingIsSurvived) {
    int resizes = 0;
    Lib::stage()->addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    root->addChild(solid(4, 4, RED));
    headless->resize(0, 0);
    EXPECT_EQ(Lib::stage()->get_stageWidth(), 0);
    // A 0 × 0 resize leaves a frame buffer with no pixels, so there is nothing to save.
    EXPECT_EQ(headless->frameBuffer().get_width(), 0);
    EXPECT_FALSE(headless->saveScreenshot(::testing::TempDir() + "never.png"));
    headless->advance(100);  // frames still run
    headless->resize(-5, 20);
    // A negative width also leaves the stage 0 wide.
    EXPECT_EQ(Lib::stage()->get_stageWidth(), 0);
    Lib::stage()->resize(20, 10);  // the application asks for it
    // Each of the three resizes, including both degenerate ones, fires RESIZE.
    EXPECT_EQ(resizes, 3);
    EXPECT_EQ(Lib::stage()->get_stageHeight(), 10);
    EXPECT_EQ(pixel(3, 3), RED);
    // (19, 9) is the last pixel of the 20 × 10 stage and lies outside the 4 × 4 red square.
    EXPECT_EQ(pixel(19, 9), BLACK);
}

TEST_F(StageRenderTest, SpriteGraphicsDrawBeneathItsChildrenWithTheSpriteTransform) {
    auto sprite = make<Sprite>();
    sprite->get_graphics()->beginFill(0x00FF00);
    sprite->get_graphics()->drawRect(0, 0, 5, 5);
    sprite->get_graphics()->endFill();
    sprite->addChild(solid(2, 2, RED));
    sprite->set_x(20);
    sprite->set_y(10);
    sprite->set_scaleX(2);
    root->addChild(sprite);
    // The fill spans stage x 20..29 (5 wide, doubled) and y 10..14. The 2 × 2 child, also doubled,
    // covers x 20..23 and y 10..11 on top of it.
    EXPECT_EQ(pixel(20, 10), RED);  // the child covers the fill
    EXPECT_EQ(pixel(23, 11), RED);
    EXPECT_EQ(pixel(24, 10), GREEN);
    EXPECT_EQ(pixel(29, 14), GREEN);  // 5 wide, doubled
    EXPECT_EQ(pixel(30, 14), BLACK);
    EXPECT_EQ(pixel(29, 15), BLACK);
    EXPECT_DOUBLE_EQ(sprite->get_width(), 10);
    EXPECT_DOUBLE_EQ(sprite->get_height(), 5);

    // The drawing also catches the pointer.
    int downs = 0;
    // Counts only events whose target is the sprite itself, not its red child.
    sprite->addEventListener("mouseDown", [&](Event& e) { downs += e.target.get() == sprite.get(); });
    headless->mouseDown(28, 13);
    // x = 31 is past the fill's right edge at 29, so this press is not counted.
    headless->mouseDown(31, 13);
    EXPECT_EQ(downs, 1);
}

TEST_F(StageRenderTest, AFillOverTheFrameReplacesItsClearAndOnlyThen) {
    // Each case follows a frame that an opaque red fill covered, so a clear skipped wrongly shows
    // red. The frame must be what the stage's colour with the content drawn over it gives.
    auto rect = [](Sprite& s, double x, double y, double w, double h, double alpha = 1) {
        s.get_graphics()->beginFill(0x00FF00, alpha);
        s.get_graphics()->drawRect(x, y, w, h);
        s.get_graphics()->endFill();
    };
    // Each case puts different content in `cover`, one level below the root, and says whether
    // every frame pixel should end up green.
    struct Case {
        const char* name;
        std::function<void(Sprite& cover)> content;
        bool covered;  // every pixel is the fill's
    };
    const Case cases[] = {
        {"exactly the frame", [&](Sprite& s) { rect(s, 0, 0, 40, 40); }, true},
        {"past every edge", [&](Sprite& s) { rect(s, -1, -1, 42, 42); }, true},
        {"under an empty sprite",
         [&](Sprite& s) {
             rect(s, -1, -1, 42, 42);
             // Inserts an empty sprite beneath `cover` inside its holder, so the covering fill is
             // no longer the only child there.
             s.get_parent()->addChildAt(make<Sprite>(), 0);
         },
         true},
        {"scaled up from a corner",
         [&](Sprite& s) {
             // 10 × 10 scaled by 4 is exactly the 40 × 40 frame.
             rect(s, 0, 0, 10, 10);
             s.set_scaleX(4);
             s.set_scaleY(4);
         },
         true},
        {"moved off the left edge", [&](Sprite& s) { rect(s, 10, 0, 40, 40); }, false},
        {"half a pixel short", [&](Sprite& s) { rect(s, 0.5, 0, 40, 40); }, false},
        {"translucent", [&](Sprite& s) { rect(s, 0, 0, 40, 40, 0.5); }, false},
        {"faded by its alpha",
         [&](Sprite& s) {
             rect(s, 0, 0, 40, 40);
             s.set_alpha(0.5);
         },
         false},
        {"blended",
         [&](Sprite& s) {
             rect(s, 0, 0, 40, 40);
             s.set_blendMode(BlendMode::MULTIPLY);
         },
         false},
        {"turned",
         [&](Sprite& s) {
             rect(s, -5, -5, 50, 50);
             s.set_rotation(10);
         },
         false},
        {"clipped",
         [&](Sprite& s) {
             rect(s, 0, 0, 40, 40);
             s.set_scrollRect(make<Rectangle>(0, 0, 30, 40));
         },
         false},
        {"with a hole",
         [&](Sprite& s) {
             s.get_graphics()->beginFill(0x00FF00);
             s.get_graphics()->drawRect(0, 0, 40, 40);
             s.get_graphics()->drawRect(10, 10, 20, 20);
             s.get_graphics()->endFill();
         },
         false},
        {"hidden",
         [&](Sprite& s) {
             rect(s, 0, 0, 40, 40);
             s.set_visible(false);
         },
         false},
    };
    // A blue stage colour differs from both the stale red and the green fill, so each kind of
    // leftover is visible.
    Lib::stage()->set_color(0x0000FF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An opaque red fill covers the whole frame first. It is then removed, so any later frame
        // that skipped its clear would still show red.
        auto stale = make<Sprite>();
        stale->get_graphics()->beginFill(0xFF0000);
        stale->get_graphics()->drawRect(0, 0, 40, 40);
        root->addChild(stale);
        ASSERT_EQ(pixel(20, 20), RED);
        root->removeChild(stale);

        auto holder = make<Sprite>();
        auto cover = make<Sprite>();
        holder->addChild(cover);
        root->addChild(holder);
        c.content(*cover);
        // The expected frame is drawn independently: the tree rendered onto a fresh opaque blue
        // bitmap.
        BitmapData expected(40, 40, false, BLUE);
        expected.draw(*root);
        BitmapData& frame = headless->frameBuffer();
        int green = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // Stops the case at its first mismatched pixel and reports where it is.
                ASSERT_EQ(frame.getPixel32(x, y), expected.getPixel32(x, y)) << x << "," << y;
                green += frame.getPixel32(x, y) == GREEN;
            }
        // 40 × 40 = 1600 green pixels means the fill covered everything, which must agree with the
        // case's `covered` flag.
        EXPECT_EQ(green == 40 * 40, c.covered);
        // Removing the holder lets the next case start from the bare root.
        root->removeChild(holder);
    }
}
