/*
 * Checks how scale modes fit the game into a window. Each case sets the game's initial size and
 * measures a window. The ratio mode keeps the aspect ratio and centres the game, or with
 * fillScreen covers the window and crops. The base mode stretches each axis separately. VwG's
 * width and height must come back as the game size.
 */
#include <gtest/gtest.h>

#include "tests/support/FreshVwG.h"
#include "velder/VwG.h"
#include "velder/system/scaleModes/RatioScaleMode.h"

using namespace velder;
using runtime::make;

TEST(ScaleMode, FitsTheGameIntoTheWindow) {
    struct Case {
        bool ratio, fillScreen;
        int gameW, gameH, windowW, windowH;
        double sizeX, sizeY, scaleX, scaleY, offsetX, offsetY;
    };
    // For example, 320 by 240 in a 1000 by 1000 window scales by 1000 / 320 = 3.125 on both axes,
    // giving 1000 by 750, and the 250 spare rows split into a vertical offset of 125.
    const Case cases[] = {
        {true, false, 800, 800, 800, 800, 800, 800, 1, 1, 0, 0},
        {true, false, 800, 800, 1000, 800, 800, 800, 1, 1, 100, 0},
        {true, false, 800, 800, 800, 1000, 800, 800, 1, 1, 0, 100},
        {true, false, 800, 800, 801, 800, 800, 800, 1, 1, 1, 0},
        {true, true, 800, 800, 1000, 800, 1000, 1000, 1.25, 1.25, 0, -100},
        {true, false, 320, 240, 1000, 1000, 1000, 750, 3.125, 3.125, 0, 125},
        {false, false, 800, 800, 1000, 800, 1000, 800, 1.25, 1, 0, 0},
    };
    velder::test::FreshVwG fresh;
    for (const Case& c : cases) {
        VwG::initialWidth = c.gameW;
        VwG::initialHeight = c.gameH;
        VwG::initialZoom = 1;
        // Reset to 1, so the checks below prove that onMeasure writes the game size back.
        VwG::width = VwG::height = 1;
        runtime::Ref<BaseScaleMode> mode =
            c.ratio ? runtime::Ref<BaseScaleMode>(make<RatioScaleMode>(c.fillScreen)) : make<BaseScaleMode>();
        mode->onMeasure(c.windowW, c.windowH);
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        EXPECT_EQ(VwG::width, c.gameW);
        EXPECT_EQ(VwG::height, c.gameH);
        EXPECT_DOUBLE_EQ(mode->gameSize->x(), c.sizeX);
        EXPECT_DOUBLE_EQ(mode->gameSize->y(), c.sizeY);
        EXPECT_DOUBLE_EQ(mode->scale->x(), c.scaleX);
        EXPECT_DOUBLE_EQ(mode->scale->y(), c.scaleY);
        EXPECT_DOUBLE_EQ(mode->offset->x(), c.offsetX);
        EXPECT_DOUBLE_EQ(mode->offset->y(), c.offsetY);
    }
}

TEST(ScaleMode, AlignmentMovesTheOffsetAtOnce) {
    velder::test::FreshVwG fresh;
    VwG::initialWidth = VwG::initialHeight = 800;
    VwG::initialZoom = 1;
    auto mode = make<RatioScaleMode>();
    mode->onMeasure(1000, 800);
    mode->set_horizontalAlign(VwHorizontalAlign::RIGHT());
    // An 800-wide game in a 1000-wide window has 200 spare columns, all of them on the left when
    // aligned right.
    EXPECT_DOUBLE_EQ(mode->offset->x(), 200);
    mode->set_horizontalAlign(VwHorizontalAlign::LEFT());
    EXPECT_DOUBLE_EQ(mode->offset->x(), 0);
}
