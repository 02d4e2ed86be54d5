#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"

using platform::BitmapData;
using platform::BlendMode;

// One source pixel drawn over one destination pixel with each blend mode.
TEST(BlendTest, EachModeCombinesSourceAndDestination) {
    struct Case {
        BlendMode mode;
        uint32_t src, dst, expected;
    };
    const Case cases[] = {
        {BlendMode::NORMAL, 0xFF336699, 0xFF000000, 0xFF336699},
        {BlendMode::NORMAL, 0x80FFFFFF, 0xFF000000, 0xFF808080},
        {BlendMode::NORMAL, 0x80FF0000, 0x800000FF, 0xC0AA0055},  // translucent over translucent
        {BlendMode::NORMAL, 0x00FFFFFF, 0x40123456, 0x40123456},
        {BlendMode::LAYER, 0x80FFFFFF, 0xFF000000, 0xFF808080},
        {BlendMode::MULTIPLY, 0xFF808080, 0xFFFF8040, 0xFF804020},
        {BlendMode::SCREEN, 0xFF808080, 0xFF404040, 0xFFA0A0A0},
        {BlendMode::LIGHTEN, 0xFF20A060, 0xFF808080, 0xFF80A080},
        {BlendMode::DARKEN, 0xFF20A060, 0xFF808080, 0xFF208060},
        {BlendMode::DIFFERENCE, 0xFF20A060, 0xFF808080, 0xFF602020},
        {BlendMode::ADD, 0xFF80A060, 0xFF808080, 0xFFFFFFE0},
        {BlendMode::ADD, 0x80FF0000, 0x00000000, 0x80FF0000},  // nothing below: the source as it is
        {BlendMode::SUBTRACT, 0xFF20A060, 0xFF808080, 0xFF600020},
        {BlendMode::INVERT, 0xFF000000, 0xFF204060, 0xFFDFBF9F},
        {BlendMode::ALPHA, 0x80000000, 0xFF204060, 0x80204060},
        {BlendMode::ERASE, 0x80000000, 0xFF204060, 0x7F204060},
        {BlendMode::OVERLAY, 0xFFFFFFFF, 0xFF40C080, 0xFF80FFFF},
        {BlendMode::HARDLIGHT, 0xFF40C080, 0xFFFFFFFF, 0xFF80FFFF},
        {BlendMode::MULTIPLY, 0x80000000, 0xFFFFFFFF, 0xFF7F7F7F},  // half-covering black darkens by half
    };
    for (const auto& c : cases) {
        BitmapData src(1, 1, true, c.src), dst(1, 1, true, c.dst);
        dst.draw(src, nullptr, nullptr, c.mode);
        EXPECT_EQ(dst.getPixel32(0, 0), c.expected)
            << platform::blendModeName(c.mode) << std::hex << " " << c.src << " over " << c.dst;
    }
}

TEST(BlendTest, OpaqueTargetsStayOpaque) {
    BitmapData src(1, 1, true, 0x80FFFFFF), dst(1, 1, false, 0xFF000000);
    dst.draw(src, nullptr, nullptr, BlendMode::ERASE);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF000000u);
    dst.draw(src);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF808080u);
}

TEST(BlendTest, ColorTransformAppliesBeforeBlending) {
    BitmapData src(1, 1, true, 0xFF804020), dst(1, 1, true, 0xFF000000);
    platform::ColorTransform half(1, 2, 0, 0.5, 0, 0, 16, 0);
    dst.draw(src, nullptr, &half);
    // The source becomes 0x7F808010, then covers black by half.
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF404008u);
}

// Rows onto opaque targets take a faster path, with or without a colour transform; it must give what the
// general compositing gives.
TEST(BlendTest, FastRowsOntoOpaqueTargetsMatchCompositing) {
    const platform::ColorTransform transforms[] = {
        {}, {1, 0.5, 0.25, 0.75}, {2, 1, 0.5, 1}, {1, 1, 1, 0.5, 10, -20, 0, 0}};
    const int n = 11;  // two groups of four and a tail
    BitmapData src(n, 1, true, 0);
    for (int x = 0; x < n; ++x) {
        uint32_t alpha = x < 4 ? 255 : x < 8 ? 0 : 0x11 * uint32_t(x * 3 % 16);
        if (x == 5) alpha = 0x80;  // a group that mixes clear and translucent
        src.setPixel32(x, 0, alpha << 24 | (uint32_t(x * 0x151A23) & 0xFFFFFF));
    }
    for (const auto& t : transforms) {
        BitmapData opaque(n, 1, false, 0), reference(n, 1, true, 0);
        for (int x = 0; x < n; ++x) {
            uint32_t below = 0xFF000000 | (uint32_t(x * 0x0F3C71) & 0xFFFFFF);
            opaque.setPixel32(x, 0, below);
            reference.setPixel32(x, 0, below);
        }
        opaque.draw(src, nullptr, &t);
        reference.draw(src, nullptr, &t);  // a transparent target takes the general path
        for (int x = 0; x < n; ++x)
            EXPECT_EQ(opaque.getPixel32(x, 0), reference.getPixel32(x, 0)) << t.toString() << " " << x;
    }
}

// The rows' arithmetic divides by 255 the cheap way, four pixels at a time: every alpha, over colours spread
// across their range above and below, must come out as the general compositing has it.
TEST(BlendTest, FastRowsMatchCompositingForEveryAlpha) {
    const platform::ColorTransform transforms[] = {{}, {0.6, 1, 0.3, 0.8}};
    for (uint32_t shade = 0; shade < 8; ++shade)
        for (const auto& t : transforms) {
            BitmapData src(256, 1, true, 0), opaque(256, 1, false, 0), reference(256, 1, true, 0);
            for (int32_t x = 0; x < 256; ++x) {
                uint32_t mix = uint32_t(x) * 0x9E3779B1u + shade * 0x7F4A7C15u;
                src.setPixel32(x, 0, uint32_t(x) << 24 | (mix & 0xFFFFFF));
                opaque.setPixel32(x, 0, 0xFF000000 | (mix >> 8));
                reference.setPixel32(x, 0, 0xFF000000 | (mix >> 8));
            }
            opaque.draw(src, nullptr, &t);
            reference.draw(src, nullptr, &t);  // a transparent target takes the general path
            for (int32_t x = 0; x < 256; ++x)
                ASSERT_EQ(opaque.getPixel32(x, 0), reference.getPixel32(x, 0)) << t.toString() << " " << x;
        }
}
