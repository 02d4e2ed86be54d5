/*
 * Tests helpers that tell whether a colour transform changes the RGB or RGBA channels by
 * multiplier or by offset. It also covers setters that fill all four multipliers or offsets and
 * return the same transform.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/ClassInfo.h"
#include "velder/util/VwColorTransformUtil.h"

using platform::ColorTransform;
using velder::VwColorTransformUtil;

// A fresh transform has multipliers of 1 and offsets of 0, and each case changes one field. Alpha
// changes count only for the RGBA checks. NaN counts as a change, since it compares unequal to 1
// and to 0.
TEST(VwColorTransformUtil, TestsTellWhichChannelsChange) {
    struct Case {
        const char* change;
        double ColorTransform::*field;
        double value;
        bool rgbMult, rgbaMult, rgbOff, rgbaOff;
    };
    const Case cases[] = {
        {"none", &ColorTransform::redMultiplier, 1, false, false, false, false},
        {"alphaMultiplier", &ColorTransform::alphaMultiplier, 0.5, false, true, false, false},
        {"blueMultiplier", &ColorTransform::blueMultiplier, 0.5, true, true, false, false},
        {"alphaOffset", &ColorTransform::alphaOffset, 10, false, false, false, true},
        {"greenOffset", &ColorTransform::greenOffset, -1, false, false, true, true},
        {"NaN red multiplier", &ColorTransform::redMultiplier, NAN, true, true, false, false},
        {"NaN red offset", &ColorTransform::redOffset, NAN, false, false, true, true},
    };
    for (const auto& c : cases) {
        ColorTransform t;
        t.*c.field = c.value;
        EXPECT_EQ(VwColorTransformUtil::hasRGBMultipliers(&t), c.rgbMult) << c.change;
        EXPECT_EQ(VwColorTransformUtil::hasRGBAMultipliers(&t), c.rgbaMult) << c.change;
        EXPECT_EQ(VwColorTransformUtil::hasRGBOffsets(&t), c.rgbOff) << c.change;
        EXPECT_EQ(VwColorTransformUtil::hasRGBAOffsets(&t), c.rgbaOff) << c.change;
    }
}

// The setters return the pointer they were given, so calls can be chained.
TEST(VwColorTransformUtil, SettersFillAndReturnTheTransform) {
    ColorTransform t;
    EXPECT_EQ(VwColorTransformUtil::setMultipliers(&t, 0.1, 0.2, 0.3, 0.4), &t);
    EXPECT_EQ(VwColorTransformUtil::setOffsets(&t, -255, 1, 2, 3), &t);
    EXPECT_EQ(t.redMultiplier, 0.1);
    EXPECT_EQ(t.alphaMultiplier, 0.4);
    EXPECT_EQ(t.redOffset, -255.0);
    EXPECT_EQ(t.alphaOffset, 3.0);
}

TEST(VwColorTransformUtil, ByName) {
    const auto& cls = VwColorTransformUtil::staticClass();
    auto t = runtime::make<ColorTransform>();
    // By name the helpers take the transform as their argument.
    EXPECT_FALSE(cls.readStatic("hasRGBAOffsets").call({t}).toBool());
    auto same = cls.readStatic("setOffsets").call({t, 1}).as<ColorTransform>();  // missing offsets count as 0
    EXPECT_EQ(same, t);
    EXPECT_EQ(t->redOffset, 1);
    EXPECT_EQ(t->greenOffset, 0);
    EXPECT_TRUE(cls.readStatic("hasRGBOffsets").call({t}).toBool());
}
