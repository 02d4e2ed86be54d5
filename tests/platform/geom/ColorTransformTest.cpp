/*
 * Tests ColorTransform's per-channel arithmetic on 32-bit ARGB pixels: multiply, add the offset,
 * clamp to 0..255 and truncate, plus how concat and the color property rewrite the fields.
 */
#include "platform/geom/ColorTransform.h"

#include <gtest/gtest.h>

using platform::ColorTransform;

TEST(ColorTransformTest, ApplyMultipliesAddsAndClamps) {
    struct Case {
        ColorTransform t;
        uint32_t in, out;
    };
    const Case cases[] = {
        {{}, 0x80FF4020, 0x80FF4020},              // neutral keeps every pixel
        {{0.5, 1, 0, 1}, 0xFFFF8040, 0xFF7F8000},  // 127.5 truncates
        {{1, 1, 1, 0.5}, 0xFF102030, 0x7F102030},
        {{2, 1, 1, 1, 0, 0, 0, 0}, 0xFF908070, 0xFFFF8070},       // clamps high
        {{1, 1, 1, 1, -50, 20, 300, 0}, 0xFF204060, 0xFF0054FF},  // clamps low and high
        {{0, 0, 0, 1, 255, 0, 0, 0}, 0x40123456, 0x40FF0000},
    };
    for (const auto& c : cases) EXPECT_EQ(c.t.apply(c.in), c.out) << std::hex << c.in;
}

TEST(ColorTransformTest, ConcatAppliesTheSecondFirst) {
    ColorTransform outer(0.5, 1, 1, 1, 10, 0, 0, 0), inner(2, 1, 1, 1, 20, 0, 0, 0);
    uint32_t p = 0xFF400000;
    // Inner maps red 64 to 64×2+20 = 148 and outer maps that to 148×0.5+10 = 84; the folded
    // multiplier is 0.5×2 = 1 and the offset 10+0.5×20 = 20, which also gives 84.
    uint32_t expected = outer.apply(inner.apply(p));
    outer.concat(inner);
    EXPECT_EQ(outer.apply(p), expected);
    EXPECT_EQ(outer.redMultiplier, 1);
    EXPECT_EQ(outer.redOffset, 20);
}

TEST(ColorTransformTest, ColorSetsOffsetsAndClearsMultipliers) {
    ColorTransform t(1, 1, 1, 0.5);
    // set_color puts the RGB bytes into the offsets and zeroes the RGB multipliers but keeps
    // alphaMultiplier 0.5, so white becomes 0x7F123456.
    t.set_color(0x123456);
    EXPECT_EQ(t.get_color(), 0x123456u);
    EXPECT_EQ(t.apply(0xFFFFFFFF), 0x7F123456u);
    EXPECT_FALSE(t.isIdentity());
    EXPECT_TRUE(ColorTransform().isIdentity());
}
