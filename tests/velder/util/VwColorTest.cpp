/*
 * Tests a 32-bit colour value with alpha in the top byte, followed by red, green and blue. It
 * covers channel access, conversion to and from HSB, HSL and CMYK, blending, parsing and
 * formatting text, colour schemes, gradients and lookup by name. Writes through any model keep the
 * alpha and clamp channels to 0..255, yet return the value that was given. By name, instance
 * functions take the colour as an int first argument, and missing numeric arguments count as 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/ClassInfo.h"
#include "velder/util/VwColor.h"

using velder::VwColor;

// toInt reads the same 32 bits as signed, so 0xFF000000 becomes -16777216. to24Bit clears only the
// alpha byte.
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

// set_red(256) stores 255 but returns 256. Alpha 0.5 gives 0.5*255=127.5, which is stored as 128,
// and a NaN channel becomes 0. set_blueFloat(2) clamps to 255, giving 0x80FF00FF.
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

// fromRGB clamps 300 to 0xFF and -5 to 0, and defaults the alpha to 0xFF. In the five-argument
// fromCMYK, the last argument is the alpha, so K=0.5 with alpha 0 gives 0x00808080. The reflective
// _new with no arguments yields 0.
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

// Hues wrap by whole turns, so 360, -360 and 720+60 act like 0, 0 and 60. -30 equals 330, which is
// red with blue 0x80. A tiny negative hue must still land on red.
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
        // Through fromHSB the unchanged colour is TRANSPARENT. Through setHSB, BLUE keeps every
        // channel, its alpha included.
        EXPECT_EQ(VwColor::fromHSB(bad, 1, 1), VwColor::TRANSPARENT);
        VwColor c = VwColor::BLUE;
        c.setHSB(bad, 1, 1, 1);
        EXPECT_EQ(c, VwColor::BLUE);
    }
}

// Greys and black read hue 0. Black reads brightness 0 and K 1, but NaN for saturation, cyan,
// magenta and yellow. maxColor and minColor give the largest and smallest channel as a fraction,
// here 0x99/255 and 0x33/255.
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

// Setting hue 120 on red gives lime. Brightness 0.5 then scales green to 0x80, and saturation 0
// turns it into grey 0x808080. On white, K 0.5 gives the same grey, and yellow 1 removes only the
// blue.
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
        // Each setter is called through a member pointer on a fresh copy of BLACK.
        VwColor black = VwColor::BLACK;
        (black.*set)(0.5);
        EXPECT_EQ(black, VwColor::BLACK);
    }
}

// Reading the components and rebuilding from them must give the exact same 32-bit value, alpha
// included, through both HSB and CMYK.
TEST(VwColor, RoundTripsThroughTheModels) {
    for (uint32_t argb : {0xFF336699u, 0x80C08040u, 0xFFFFFFFFu, 0x12345678u}) {
        const VwColor c(argb);
        EXPECT_EQ(VwColor::fromHSB(c.get_hue(), c.get_saturation(), c.get_brightness(), c.get_alphaFloat()), c);
        EXPECT_EQ(VwColor::fromCMYK(c.get_cyan(), c.get_magenta(), c.get_yellow(), c.get_black(), c.get_alphaFloat()),
                  c);
    }
}

// Each channel is from + (to - from) * factor, truncated and then clamped. For red 0xFF to 0x00 at
// 0.25 that is 191.25, giving 0xBF, and blue gives 63.75, so 0x3F. At factor 2, 0x80 toward 0
// gives -128, which clamps to 0.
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
    // With no factor given, the midpoint 0.5 is used.
    EXPECT_EQ(VwColor::interpolate(VwColor::BLACK, VwColor::WHITE), VwColor(0xFF7F7F7F));
}

// set_red by name returns the value it was passed, as the member does. boundChannel clamps -4 to
// 0.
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

// Text needs a "#" or "0x" prefix, or a colour name matched regardless of case, and surrounding
// whitespace is trimmed. Six digits mean an opaque colour, and eight digits carry the alpha, even
// alpha 0. Three or seven digits, a missing prefix, trailing text or an unknown name give nullopt.
TEST(VwColor, FromStringReadsHexAndNames) {
    struct Case {
        const char* text;
        std::optional<VwColor> color;
    };
    const Case cases[] = {
        {"#FF0000", VwColor(0xFFFF0000)},
        {"0xff0000", VwColor(0xFFFF0000)},
        {" red\t", VwColor(0xFFFF0000)},
        {"0x80FF0000", VwColor(0x80FF0000)},
        {"#00FF0000", VwColor(0x00FF0000)},
        {"Cyan", VwColor::CYAN},
        {"transparent", VwColor::TRANSPARENT},
        // Unreadable texts give null.
        {"#FFF", std::nullopt},
        {"grey", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"#FF00000", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"FF0000", std::nullopt},
        {"#FF0000 x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(VwColor::fromString(c.text), c.color) << '"' << c.text << '"';
}

// toHexString takes flags for including the alpha and the prefix, both true by default. Digits are
// uppercase and zero-padded, so the eight-digit form parses back even when the alpha is 0.
TEST(VwColor, HexTextsRoundTrip) {
    const VwColor c(0xFF336699);
    EXPECT_EQ(c.toHexString(), "0xFF336699");
    EXPECT_EQ(c.toHexString(false, false), "336699");
    EXPECT_EQ(c.toHexString(true, false), "FF336699");
    EXPECT_EQ(c.toHexString(false, true), "0x336699");
    EXPECT_EQ(c.toWebString(), "#336699");
    EXPECT_EQ(VwColor(0x0000000A).toHexString(), "0x0000000A");
    for (uint32_t alpha : {0x00u, 0x80u, 0xFFu}) {
        const VwColor color((alpha << 24) | 0x12AB0F);
        EXPECT_EQ(VwColor::fromString(color.toHexString()), color) << alpha;
    }
}

// Saturation is (0x99-0x33)/0x99 = 0.667, printed as 0.67. Brightness is 153/255 = 0.6, and
// lightness is (153+51)/2/255 = 0.4.
TEST(VwColor, ColorInfo) {
    EXPECT_EQ(VwColor(0xFF336699).getColorInfo(),
              "0xFF336699\nAlpha: 255 Red: 51 Green: 102 Blue: 153\n"
              "Hue: 210 Saturation: 0.67 Brightness: 0.6 Lightness: 0.4");
    const std::string white = VwColor::WHITE.getColorInfo();
    EXPECT_EQ(white.substr(white.rfind('\n') + 1), "Hue: 0 Saturation: 0 Brightness: 1 Lightness: 1");
}

// multiply takes 0x80*0x80/255 = 64.25, which becomes 0x40. add and subtract clamp every channel,
// alpha included, so 0x80+0xFF gives 0xFF and 0x10-0x20 gives 0. getDarkened defaults to 0.2, so
// white becomes 255*0.8 = 204 = 0xCC. Amounts outside 0..1 saturate, so -1 leaves the colour
// unchanged and 5 reaches black.
TEST(VwColor, Blends) {
    struct Case {
        VwColor made, expected;
    };
    const Case cases[] = {
        {VwColor::interpolate(0xFF000000, 0xFFFFFFFF), 0xFF7F7F7F},
        {VwColor::interpolate(0xFFFF0000, 0xFF0000FF, 0.25), 0xFFBF003F},
        {VwColor::multiply(0xFF808080, 0xFF808080), 0xFF404040},
        {VwColor::add(0x80FF8000, 0xFF10FF10), 0xFFFFFF10},
        {VwColor::subtract(0xFF102030, 0x00203040), 0xFF000000},
        {VwColor(0x80FF0000).getInverted(), 0x8000FFFF},
        {VwColor::WHITE.getDarkened(), 0xFFCCCCCC},
        {VwColor::WHITE.getDarkened(-1), VwColor::WHITE},
        {VwColor::WHITE.getDarkened(5), VwColor::BLACK},
        {VwColor::BLACK.getLightened(), 0xFF333333},  // no saturation to read: counted as grey
        {VwColor(0x80000000).getLightened(1), 0x80FFFFFF},
        {VwColor::BLACK.getDarkened(), VwColor::BLACK},
    };
    for (const Case& c : cases) EXPECT_EQ(c.made, c.expected) << std::hex << c.expected.value;
}

// The complement adds 180: 210 becomes 30. Analogous defaults to ±30, giving 180 and 240, and
// split complement defaults to 30 either side of 30. Triadic's third colour is expected from the
// second colour's read-back hue, truncated, plus 120.
TEST(VwColor, SchemesWrapHuesOverTheWholeCircle) {
    const VwColor c(0xFF336699);  // hue 210
    auto atHue = [&](double hue) { return VwColor::fromHSB(hue, c.get_saturation(), c.get_brightness()); };
    EXPECT_EQ(c.getComplementHarmony(), atHue(30));
    const auto analogous = c.getAnalogousHarmony();
    EXPECT_EQ(analogous.original, c);
    EXPECT_EQ(analogous.warmer, atHue(180));
    EXPECT_EQ(analogous.colder, atHue(240));
    const auto split = c.getSplitComplementHarmony();
    EXPECT_EQ(split.warmer, atHue(0));
    EXPECT_EQ(split.colder, atHue(60));
    const auto wide = c.getSplitComplementHarmony(50);
    EXPECT_EQ(wide.warmer, atHue(340));
    EXPECT_EQ(wide.colder, atHue(80));
    const auto triadic = c.getTriadicHarmony();
    EXPECT_EQ(triadic.color1, c);
    EXPECT_EQ(triadic.color2, atHue(330));
    EXPECT_EQ(triadic.color3, atHue(std::trunc(atHue(330).get_hue()) + 120 - 360));
    EXPECT_EQ(VwColor(0x80336699).getComplementHarmony().get_alpha(), 0x80);
    // By name the schemes are records read by field name.
    const auto* analogousByName = VwColor::staticClass().findStatic("getAnalogousHarmony");
    ASSERT_NE(analogousByName, nullptr);
    // By name the colour is passed as an int, and the scheme comes back as a record whose fields
    // are read by name.
    const runtime::Dynamic record = analogousByName->invoke({c.toInt()});
    EXPECT_EQ(runtime::getFieldByName(record.asRecord().get(), "warmer").toInt(), analogous.warmer.toInt());
}

// gradient returns n colours with both ends included, so n=1 gives only the start. The eased
// middle maps t=0.5 to 0.25, and 63.75 truncates to 0x3F. The wheel has one colour per degree,
// takes an alpha argument, and an alpha of 400 ends up as 255.
TEST(VwColor, GradientsAndTheWheel) {
    EXPECT_TRUE(VwColor::gradient(VwColor::BLACK, VwColor::WHITE, 0).empty());
    EXPECT_EQ(VwColor::gradient(VwColor::RED, VwColor::BLUE, 1), std::vector<VwColor>{VwColor::RED});
    EXPECT_EQ(VwColor::gradient(VwColor::RED, VwColor::BLUE, 2), (std::vector<VwColor>{VwColor::RED, VwColor::BLUE}));
    EXPECT_EQ(VwColor::gradient(0xFF000000, 0xFFFFFFFF, 3), (std::vector<VwColor>{0xFF000000, 0xFF7F7F7F, 0xFFFFFFFF}));
    const auto eased = VwColor::gradient(0xFF000000, 0xFFFFFFFF, 3, [](double t) { return t * t; });
    EXPECT_EQ(eased[1], VwColor(0xFF3F3F3F));
    const auto wheel = VwColor::getHSBColorWheel();
    ASSERT_EQ(wheel.size(), 360u);
    EXPECT_EQ(wheel[0], VwColor(0xFFFF0000));
    EXPECT_EQ(wheel[120], VwColor(0xFF00FF00));
    for (VwColor c : VwColor::getHSBColorWheel(128)) ASSERT_EQ(c.get_alpha(), 128);
    EXPECT_EQ(VwColor::getHSBColorWheel(400)[0].get_alpha(), 255);
}
