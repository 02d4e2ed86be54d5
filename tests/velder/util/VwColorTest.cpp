#include <gtest/gtest.h>

#include <cmath>

#include "runtime/ClassInfo.h"
#include "velder/util/VwColor.h"

using velder::VwColor;

TEST(VwColor, ChannelsFollowTheBitLayout) {
    VwColor c(0x80FF4020);
    EXPECT_EQ(c.get_alpha(), 0x80);
    EXPECT_EQ(c.get_red(), 0xFF);
    EXPECT_EQ(c.get_green(), 0x40);
    EXPECT_EQ(c.get_blue(), 0x20);
    EXPECT_EQ(VwColor(0xFF000000).get_alpha(), 255);
    EXPECT_EQ(VwColor(0xFF000000).toInt(), -16777216);
    EXPECT_DOUBLE_EQ(VwColor(0x00800000).get_redFloat(), 128 / 255.0);
    EXPECT_EQ(VwColor(0x80FF8000).to24Bit(), VwColor(0x00FF8000));
}

TEST(VwColor, ChannelWritesClampAndReturnTheGivenValue) {
    VwColor c = VwColor::BLACK;
    EXPECT_EQ(c.set_red(256), 256);
    EXPECT_EQ(c, VwColor(0xFFFF0000));
    EXPECT_EQ(c.set_green(-3), -3);
    EXPECT_EQ(c.get_green(), 0);
    EXPECT_EQ(c.set_alphaFloat(0.5), 0.5);
    EXPECT_EQ(c.get_alpha(), 128);
    c.set_blueFloat(NAN);
    EXPECT_EQ(c.get_blue(), 0);
    c.set_blueFloat(2);
    EXPECT_EQ(c, VwColor(0x80FF00FF));
}

TEST(VwColor, Constructors) {
    struct Case {
        VwColor made, expected;
    };
    const Case cases[] = {
        {VwColor::fromRGB(300, -5, 128), 0xFFFF0080},
        {VwColor::fromRGB(1, 2, 3, 4), 0x04010203},
        {VwColor::fromRGBFloat(1, 0.5, 0), 0xFFFF8000},
        {VwColor::fromCMYK(0, 1, 1, 0), 0xFFFF0000},
        {VwColor::fromCMYK(0, 0, 0, 0.5, 0), 0x00808080},
        {VwColor::fromHSL(0, 1, 0.5), 0xFFFF0000},
        {VwColor::fromHSL(120, 1, 0.25), 0xFF008000},
        {VwColor::fromInt(-1), 0xFFFFFFFF},
        {runtime::Convert<VwColor>::from(VwColor::staticClass().findStatic("_new")->invoke({})), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.made, c.expected) << std::hex << c.expected.value;
}

TEST(VwColor, HueWrapsByWholeTurns) {
    struct Case {
        double hue;
        uint32_t argb;
    };
    const Case cases[] = {
        {0, 0xFFFF0000},    {60, 0xFFFFFF00},     {120, 0xFF00FF00},      {240, 0xFF0000FF}, {300, 0xFFFF00FF},
        {360, 0xFFFF0000},  {-60, 0xFFFF00FF},    {-120, 0xFF0000FF},     {-30, 0xFFFF0080}, {330, 0xFFFF0080},
        {-360, 0xFFFF0000}, {-1e-20, 0xFFFF0000}, {720 + 60, 0xFFFFFF00},
    };
    for (const auto& c : cases) EXPECT_EQ(VwColor::fromHSB(c.hue, 1, 1), VwColor(c.argb)) << c.hue;
    // A hue that is not a finite number leaves the colour as it was.
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        EXPECT_EQ(VwColor::fromHSB(bad, 1, 1), VwColor::TRANSPARENT);
        VwColor c = VwColor::BLUE;
        c.setHSB(bad, 1, 1, 1);
        EXPECT_EQ(c, VwColor::BLUE);
    }
}

TEST(VwColor, ColourModelsRead) {
    EXPECT_NEAR(VwColor::CYAN.get_hue(), 180, 1e-12);
    EXPECT_NEAR(VwColor::LIME.get_hue(), 120, 1e-12);
    EXPECT_NEAR(VwColor::BLUE.get_hue(), 240, 1e-12);
    EXPECT_EQ(VwColor::RED.get_hue(), 0);
    EXPECT_EQ(VwColor::GRAY.get_hue(), 0);
    EXPECT_EQ(VwColor::GRAY.get_saturation(), 0);
    EXPECT_DOUBLE_EQ(VwColor::GRAY.get_lightness(), 128 / 255.0);
    EXPECT_EQ(VwColor::BLACK.get_brightness(), 0);
    EXPECT_EQ(VwColor::BLACK.get_lightness(), 0);
    EXPECT_EQ(VwColor::BLACK.get_black(), 1);
    EXPECT_EQ(VwColor::BLACK.get_hue(), 0);
    for (double v : {VwColor::BLACK.get_saturation(), VwColor::BLACK.get_cyan(), VwColor::BLACK.get_magenta(),
                     VwColor::BLACK.get_yellow()})
        EXPECT_TRUE(std::isnan(v));
    EXPECT_EQ(VwColor::RED.get_magenta(), 1);
    EXPECT_EQ(VwColor::RED.get_cyan(), 0);
    EXPECT_EQ(VwColor(0xFF336699).maxColor(), 0x99 / 255.0);
    EXPECT_EQ(VwColor(0xFF336699).minColor(), 0x33 / 255.0);
}

TEST(VwColor, ColourModelsWriteKeepingTheOtherComponents) {
    VwColor c = VwColor::RED;
    EXPECT_EQ(c.set_hue(120), 120);
    EXPECT_EQ(c, VwColor::LIME);
    c.set_brightness(0.5);
    EXPECT_EQ(c, VwColor(0xFF008000));
    c.set_saturation(0);
    EXPECT_EQ(c, VwColor(0xFF808080));
    VwColor l(0x80FF0000);
    l.set_lightness(0.25);
    EXPECT_EQ(l, VwColor(0x80800000));  // the alpha stays
    VwColor k = VwColor::WHITE;
    k.set_black(0.5);
    EXPECT_EQ(k, VwColor(0xFF808080));
    VwColor y = VwColor::WHITE;
    y.set_yellow(1);
    EXPECT_EQ(y, VwColor::YELLOW);

    // Black has no saturation: every model write leaves it black.
    for (double (VwColor::*set)(double) : {&VwColor::set_hue, &VwColor::set_saturation, &VwColor::set_lightness,
                                           &VwColor::set_cyan, &VwColor::set_magenta}) {
        VwColor black = VwColor::BLACK;
        (black.*set)(0.5);
        EXPECT_EQ(black, VwColor::BLACK);
    }
}

TEST(VwColor, RoundTripsThroughTheModels) {
    for (uint32_t argb : {0xFF336699u, 0x80C08040u, 0xFFFFFFFFu, 0x12345678u}) {
        const VwColor c(argb);
        EXPECT_EQ(VwColor::fromHSB(c.get_hue(), c.get_saturation(), c.get_brightness(), c.get_alphaFloat()), c);
        EXPECT_EQ(VwColor::fromCMYK(c.get_cyan(), c.get_magenta(), c.get_yellow(), c.get_black(), c.get_alphaFloat()),
                  c);
    }
}

TEST(VwColor, InterpolationTruncatesEveryChannel) {
    struct Case {
        uint32_t from, to;
        double factor;
        uint32_t result;
    };
    const Case cases[] = {
        {0xFF000000, 0xFFFFFFFF, 0.5, 0xFF7F7F7F},  // 127.5 truncates to 127
        {0xFFFF0000, 0xFF0000FF, 0.25, 0xFFBF003F},
        {0x00000000, 0xFF204060, 0, 0x00000000},
        {0x00000000, 0xFF204060, 1, 0xFF204060},
        {0xFF808080, 0xFF000000, 2, 0xFF000000},  // the factor is not clamped; the channels are
        {0x00102030, 0x80FFFFFF, -1, 0x00000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VwColor::interpolate(c.from, c.to, c.factor), VwColor(c.result)) << std::hex << c.result;
    EXPECT_EQ(VwColor::interpolate(VwColor::BLACK, VwColor::WHITE), VwColor(0xFF7F7F7F));
}

TEST(VwColor, FunctionsByNameTakeTheColourFirst) {
    const auto* cls = runtime::ClassInfo::find("velder.util.VwColor");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->readStatic("fromRGB").call({300, -5, 128}).toInt(), VwColor(0xFFFF0080).toInt());
    EXPECT_EQ(cls->readStatic("fromRGB").call({255}).toInt(), VwColor(0xFFFF0000).toInt());  // missing: 0
    EXPECT_EQ(cls->readStatic("get_alpha").call({VwColor::BLACK.toInt()}).toInt(), 255);
    EXPECT_NEAR(cls->readStatic("get_hue").call({VwColor::CYAN.toInt()}).toFloat(), 180, 1e-12);
    EXPECT_EQ(cls->readStatic("set_red").call({0, 300}).toInt(), 300);
    EXPECT_EQ(cls->readStatic("boundChannel").call({-4}).toInt(), 0);
    EXPECT_TRUE(cls->readStatic("WHITE").isNull());  // constants are not readable by name
}
