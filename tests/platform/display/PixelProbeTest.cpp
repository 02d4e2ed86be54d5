#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <string>

using platform::BitmapData;
using testsupport::boxIs;

// The probe the rendering tests lean on: it must fail on the first odd pixel and on a box that
// reads nothing, or a broken picture would pass.
TEST(PixelProbe, ABoxOfOneColourPassesAndTheFirstOtherPixelFails) {
    BitmapData b(6, 4, true, 0xFF0000FF);
    b.setPixel32(4, 2, 0xFFFF0000);
    b.setPixel32(1, 3, 0xFFFF0000);
    EXPECT_TRUE(boxIs(b, 0, 0, 6, 2, 0xFF0000FF));
    EXPECT_TRUE(boxIs(b, 4, 2, 1, 1, 0xFFFF0000));

    const ::testing::AssertionResult whole = boxIs(b, 0, 0, 6, 4, 0xFF0000FF);
    EXPECT_FALSE(whole);
    EXPECT_EQ(std::string(whole.message()), "pixel (4, 2) is 0xFFFF0000, not 0xFF0000FF");  // row by row
}

TEST(PixelProbe, ABoxThatLeavesTheBitmapOrIsEmptyFails) {
    BitmapData b(4, 4, true, 0);
    struct Case {
        int x, y, width, height;
    };
    for (const Case c : {Case{-1, 0, 2, 2}, Case{0, -1, 2, 2}, Case{3, 0, 2, 1}, Case{0, 3, 1, 2}, Case{0, 0, 0, 1},
                         Case{0, 0, 1, 0}, Case{0, 0, -1, -1}})
        EXPECT_FALSE(boxIs(b, c.x, c.y, c.width, c.height, 0))
            << c.x << "," << c.y << " " << c.width << "x" << c.height;
    EXPECT_TRUE(boxIs(b, 0, 0, 4, 4, 0));
}
