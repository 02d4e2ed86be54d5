/*
 * Exercises BitmapData's pixel model and operations. Pixels are straight-alpha ARGB words; reads
 * outside the bitmap give 0 and writes there are dropped. Copy, draw, channel and colour
 * operations clip to both bitmaps, and they read the original pixels when source and target are
 * the same bitmap. PNG handling is checked for exact round trips, for 16-bit interlaced files
 * matching their plain twins, and for damaged or oversized files raising runtime::Error with a
 * fixed message. Size checks compare the process's peak resident memory before and after, so a
 * refusal must come before any large allocation.
 */
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"
#include "support/PixelProbe.h"
#include "support/PngBytes.h"

using platform::BitmapData;
using platform::ByteArray;
using platform::Matrix;
using platform::Point;
using platform::Rectangle;
using runtime::make;
using runtime::Ref;

namespace {

// A bitmap whose every pixel differs: alpha and colour vary with the position.
Ref<BitmapData> pattern(int w, int h) {
    auto b = make<BitmapData>(w, h, true, 0);
    // Pixel (x, y) gets alpha 0x10 + 0x20·y, green x·40 + y, blue 0xAB and red 0, so (1, 2) is
    // 0x50002AAB. Green stays below 256, and distinct, for every size used here, at most 5 × 4.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y, uint32_t(0x10 + 0x20 * y) << 24 | uint32_t(x * 40 + y) << 8 | 0xAB);
    return b;
}

// A well-formed PNG whose header claims `width` × `height` RGBA pixels but whose data holds one byte.
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height) {
    // Bit depth 8 and colour type 6, which is RGBA in PNG's numbering, so the claimed size needs
    // width × height × 4 bytes of pixels.
    std::vector<uint8_t> png = testsupport::pngHeader(width, height, 8, 6);
    testsupport::appendChunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    testsupport::appendChunk(png, "IEND", {});
    return png;
}

long peakKilobytes() {
    rusage usage{};
    // On Linux ru_maxrss is the peak resident size in kilobytes. A peak never falls, so the
    // difference across a call bounds what that call touched.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

TEST(BitmapDataTest, PixelsRoundTripExactly) {
    BitmapData b(3, 2);
    EXPECT_EQ(b.getPixel32(2, 1), 0xFFFFFFFFu);  // the default fill
    for (uint32_t p : {0x00000000u, 0x00FF8040u, 0x01020304u, 0x7F123456u, 0xFFFFFFFFu}) {
        b.setPixel32(1, 1, p);
        EXPECT_EQ(b.getPixel32(1, 1), p);  // straight alpha: even a clear pixel keeps its colour
    }
    // setPixel replaces only the colour and ignores its argument's top byte, so 0xFF112233 keeps
    // the 0x40 alpha set just before it.
    b.setPixel(1, 1, 0xAABBCC);
    EXPECT_EQ(b.getPixel32(1, 1), 0xFFAABBCCu);  // setPixel keeps the alpha
    b.setPixel32(1, 1, 0x40000000);
    b.setPixel(1, 1, 0xFF112233);
    EXPECT_EQ(b.getPixel32(1, 1), 0x40112233u);
    EXPECT_EQ(b.getPixel(1, 1), 0x112233u);
}

TEST(BitmapDataTest, OutsideReadsZeroAndWritesNothing) {
    BitmapData b(2, 2, true, 0xFF0000FF);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        // Each of the four points lies one step past an edge.
        b.setPixel32(x, y, 0xFFFFFFFF);
        b.setPixel(x, y, 0xFFFFFF);
        EXPECT_EQ(b.getPixel32(x, y), 0u);
    }
    EXPECT_TRUE(testsupport::boxIs(b, 0, 0, 2, 2, 0xFF0000FFu));
}

TEST(BitmapDataTest, SizesAndTransparency) {
    // A width or height of zero or less gives a 0 × 0 bitmap, whose every read is 0.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 4}, {-1, -1}}) {
        BitmapData empty(w, h);
        EXPECT_EQ(empty.get_width(), 0);
        EXPECT_EQ(empty.get_height(), 0);
        EXPECT_EQ(empty.getPixel32(0, 0), 0u);
    }
    // An opaque bitmap forces alpha to 0xFF, both in its fill and in later writes.
    BitmapData opaque(4, 3, false, 0x00123456);
    EXPECT_TRUE(opaque.get_rect().equals(Rectangle(0, 0, 4, 3)));
    EXPECT_FALSE(opaque.get_transparent());
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);  // an opaque bitmap has no alpha
    opaque.setPixel32(1, 1, 0x20ABCDEF);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFFABCDEFu);
}

// A bitmap made at a size past the bound is refused as a decoded image of that size is, before
// anything is allocated, whether it is made directly or by its class's name.
TEST(BitmapDataTest, SizesPastTheImageBoundAreRefusedBeforeAllocating) {
    struct Case {
        int32_t width, height;
    };
    // Both ways of making a bitmap, the constructor and creation by class name with the arguments
    // as a list, must refuse in the same way.
    const std::vector<std::pair<const char*, std::function<void(int32_t, int32_t)>>> paths = {
        {"constructor", [](int32_t w, int32_t h) { make<BitmapData>(w, h, false, 0xFF000000); }},
        {"by name",
         [](int32_t w, int32_t h) {
             BitmapData::staticClass().create({w, h});
         }},
    };
    // The bound is 16384 × 16384 = 268435456 pixels. 16385 × 16384 and 1 × 268435457 are just over
    // it. 65536 × 65536 is 2^32, and 46341 × 46341 passes 2^31 − 1: these products would overflow
    // 32-bit arithmetic.
    for (const auto& [path, makeBitmap] : paths)
        for (Case c : {Case{100000, 100000}, Case{65536, 65536}, Case{46341, 46341}, Case{2147483647, 1},
                       Case{16385, 16384}, Case{1, 268435457}}) {
            const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
            const long before = peakKilobytes();
            try {
                makeBitmap(c.width, c.height);
                ADD_FAILURE() << path << " made " << size;
            } catch (const runtime::Error& e) {
                EXPECT_EQ(std::string(e.message()), "Could not make a bitmap: " + size +
                                                        " pixels is more than an image may hold (268435456 pixels)")
                    << path;
            }
            // Peak memory may grow by less than 64 MB, far below the gigabyte or more that any of
            // these sizes would need.
            EXPECT_LT(peakKilobytes() - before, 64 * 1024) << path << " " << size;
        }
    // Sizes that are not positive still make an empty bitmap, however large the other one.
    BitmapData empty(2147483647, -1);
    EXPECT_EQ(empty.get_width(), 0);
}

TEST(BitmapDataTest, FillRectWritesWithoutBlendingAndClips) {
    BitmapData b(4, 4, true, 0xFFFF0000);
    // The rectangle spans x 2..11 and y −1..0, so after clipping only (2, 0) and (3, 0) change,
    // and they take the colour with its 0x40 alpha as given.
    b.fillRect(Rectangle(2, -1, 10, 2), 0x400000FF);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.getPixel32(x, y), x >= 2 && y == 0 ? 0x400000FFu : 0xFFFF0000u) << x << "," << y;
}

TEST(BitmapDataTest, CopyPixelsReplacesOrMerges) {
    BitmapData src(2, 1, true, 0);
    src.setPixel32(0, 0, 0x80FFFFFF);
    src.setPixel32(1, 0, 0x00000000);
    BitmapData replaced(3, 1, true, 0xFF000000), merged(3, 1, true, 0xFF000000);
    replaced.copyPixels(src, Rectangle(0, 0, 2, 1), Point(1, 0));
    // The last argument asks for alpha merging: 0x80 white over opaque black gives 0x80 in each
    // colour channel, with full alpha.
    merged.copyPixels(src, Rectangle(0, 0, 2, 1), Point(1, 0), nullptr, nullptr, true);
    EXPECT_EQ(replaced.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(replaced.getPixel32(1, 0), 0x80FFFFFFu);
    EXPECT_EQ(replaced.getPixel32(2, 0), 0x00000000u);
    EXPECT_EQ(merged.getPixel32(1, 0), 0xFF808080u);  // half white over black
    EXPECT_EQ(merged.getPixel32(2, 0), 0xFF000000u);  // a clear pixel leaves the black
}

TEST(BitmapDataTest, CopyPixelsClipsToBothBitmaps) {
    auto src = pattern(4, 4);
    BitmapData dst(3, 3, true, 0);
    // The source rectangle starts outside the source and ends outside the destination.
    dst.copyPixels(*src, Rectangle(-1, -1, 4, 4), Point(0, 0));
    // The part of the rectangle outside the source is cut off, and the destination point moves
    // with it. So target (x, y) shows source (x − 1, y − 1), and row 0 and column 0 stay clear.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dst.getPixel32(x, y), x && y ? src->getPixel32(x - 1, y - 1) : 0u) << x << "," << y;
    BitmapData again(3, 3, true, 0);
    // Drawn at (−2, 1), source columns 0 and 1 fall off the left edge and source rows 2 and 3 fall
    // off the bottom; target (0, 1) is source (2, 0).
    again.copyPixels(*src, Rectangle(0, 0, 4, 4), Point(-2, 1));
    EXPECT_EQ(again.getPixel32(0, 1), src->getPixel32(2, 0));
    EXPECT_EQ(again.getPixel32(1, 2), src->getPixel32(3, 1));
    EXPECT_EQ(again.getPixel32(2, 1), 0u);
    EXPECT_EQ(again.getPixel32(0, 0), 0u);
}

TEST(BitmapDataTest, CopyPixelsWithinOneBitmapReadsTheOriginal) {
    auto b = pattern(4, 1);
    auto before = b->clone();
    // Source and target overlap here. Reading pixels already written would spread pixel 0 along
    // the row, so each target pixel must equal the original's left neighbour.
    b->copyPixels(*b, Rectangle(0, 0, 3, 1), Point(1, 0));
    for (int x = 1; x < 4; ++x) EXPECT_EQ(b->getPixel32(x, 0), before->getPixel32(x - 1, 0));
}

TEST(BitmapDataTest, CopyPixelsWithAnAlphaBitmap) {
    BitmapData src(2, 1, true, 0xFF336699), mask(3, 1, true, 0);
    mask.setPixel32(1, 0, 0x80000000);
    mask.setPixel32(2, 0, 0xFF000000);
    BitmapData dst(2, 1, true, 0);
    Point at(1, 0);
    // The alpha point (1, 0) lines mask pixel (1, 0) up with source pixel (0, 0). So the first
    // target pixel takes alpha 0x80, and the second takes 0xFF from mask (2, 0).
    dst.copyPixels(src, Rectangle(0, 0, 2, 1), Point(0, 0), &mask, &at);
    EXPECT_EQ(dst.getPixel32(0, 0), 0x80336699u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFF336699u);
}

TEST(BitmapDataTest, CopyChannelMovesOneChannel) {
    BitmapData mask(2, 2, true, 0);
    mask.setPixel32(0, 0, 0x80000000);
    mask.setPixel32(1, 1, 0xFF000000);
    BitmapData b(2, 2, true, 0xFF123456);
    // Pixels whose mask alpha is 0, such as (1, 0), become fully clear but keep their colour.
    b.copyChannel(mask, Rectangle(0, 0, 2, 2), Point(0, 0), BitmapData::ALPHA, BitmapData::ALPHA);
    EXPECT_EQ(b.getPixel32(0, 0), 0x80123456u);
    EXPECT_EQ(b.getPixel32(1, 0), 0x00123456u);
    EXPECT_EQ(b.getPixel32(1, 1), 0xFF123456u);
    // Within one bitmap, red 0x12 replaces blue 0x56 at (0, 0), leaving alpha and the other
    // channels as they were.
    b.copyChannel(b, Rectangle(0, 0, 2, 2), Point(0, 0), BitmapData::RED, BitmapData::BLUE);
    EXPECT_EQ(b.getPixel32(0, 0), 0x80123412u);
}

TEST(BitmapDataTest, GetPixelsGivesAlphaFirstRowByRow) {
    auto b = pattern(3, 2);
    // The rectangle's x range 1..5 clips to the three-pixel width, leaving columns 1 and 2 of two
    // rows: 4 pixels × 4 bytes = 16.
    auto bytes = b->getPixels(Rectangle(1, 0, 5, 2));  // clipped to two columns
    ASSERT_EQ(bytes->get_length(), 16u);
    const int order[][2] = {{1, 0}, {2, 0}, {1, 1}, {2, 1}};
    for (int k = 0; k < 4; ++k) {
        uint32_t p = b->getPixel32(order[k][0], order[k][1]);
        // Byte 0 of each pixel is alpha, byte 1 red and byte 3 blue, with pixels taken left to
        // right and rows top to bottom.
        EXPECT_EQ((*bytes)[4 * k], p >> 24);
        EXPECT_EQ((*bytes)[4 * k + 1], (p >> 16) & 0xFF);
        EXPECT_EQ((*bytes)[4 * k + 3], p & 0xFF);
    }
    BitmapData copy(3, 2, true, 0);
    copy.setPixels(Rectangle(1, 0, 2, 2), *bytes);
    EXPECT_EQ(copy.getPixel32(2, 1), b->getPixel32(2, 1));
}

TEST(BitmapDataTest, ColorTransformOfARectangle) {
    BitmapData b(2, 1, true, 0xFF804020);
    // The arguments act as red, green, blue and alpha multipliers, then the same four offsets. Red
    // stays 0x80 · 1, green becomes 0x40 · 0 + 16 = 0x10, blue becomes 0x20 · 2 = 0x40, and alpha
    // becomes 0xFF · 0.5 = 127.5, stored as 0x7F.
    b.colorTransform(Rectangle(1, 0, 1, 1), platform::ColorTransform(1, 0, 2, 0.5, 0, 16, 0, 0));
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF804020u);
    EXPECT_EQ(b.getPixel32(1, 0), 0x7F801040u);
}

TEST(BitmapDataTest, CloneIsIndependentAndDisposeEmpties) {
    auto b = pattern(2, 2);
    auto c = b->clone();
    c->setPixel32(0, 0, 0);
    EXPECT_NE(b->getPixel32(0, 0), 0u);
    EXPECT_EQ(c->getPixel32(1, 1), b->getPixel32(1, 1));
    // After dispose the bitmap is 0 × 0, so reads give 0 and writes do nothing.
    b->dispose();
    EXPECT_EQ(b->get_width(), 0);
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
    b->fillRect(Rectangle(0, 0, 2, 2), 0xFFFFFFFF);  // harmless
    BitmapData target(2, 2, true, 0);
    target.draw(*b);  // a disposed source draws nothing
    EXPECT_EQ(target.getPixel32(0, 0), 0u);
}

TEST(BitmapDataTest, DrawAtWholeOffsetsAndQuarterTurnsIsExact) {
    auto src = pattern(3, 2);
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (bool smooth : {false, true}) {
            BitmapData dst(8, 8, true, 0);
            Matrix m;
            m.rotate(quarter * std::numbers::pi / 2);  // sin and cos of right angles are not exact
            m.translate(4, 4);
            dst.draw(*src, &m, nullptr, std::nullopt, nullptr, smooth);
            // Entries rounded to exactly 0, 1 or −1 give the inverse of the intended quarter turn.
            // Each target pixel centre is mapped back through this inverse to find the source
            // pixel it must equal, with smoothing off or on.
            Matrix inverse(std::round(m.a), std::round(m.b), std::round(m.c), std::round(m.d), 4, 4);
            inverse.invert();
            int drawn = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    Point s = inverse.transformPoint({x + 0.5, y + 0.5});
                    bool inside = s.x >= 0 && s.y >= 0 && s.x < 3 && s.y < 2;
                    uint32_t expected = inside ? src->getPixel32(int(s.x), int(s.y)) : 0;
                    EXPECT_EQ(dst.getPixel32(x, y), expected) << quarter << smooth << " " << x << "," << y;
                    drawn += inside;
                }
            // Under a whole-pixel translation and a right-angle turn, a 3 × 2 source covers
            // exactly 6 target pixels.
            EXPECT_EQ(drawn, 6);
        }
    }
}

TEST(BitmapDataTest, DrawClipsToTheClipRectAndTheTarget) {
    BitmapData src(4, 4, true, 0xFF00FF00);
    BitmapData dst(4, 4, true, 0);
    // Shifted by (2, −1), the source covers target x 2..3 and y 0..2. The clip keeps only x < 3,
    // so only column 2, rows 0 to 2, is painted.
    Matrix m(1, 0, 0, 1, 2, -1);
    Rectangle clip(0, 0, 3, 4);
    dst.draw(src, &m, nullptr, std::nullopt, &clip);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.getPixel32(x, y), x == 2 && y < 3 ? 0xFF00FF00u : 0u) << x << "," << y;
}

TEST(BitmapDataTest, DrawIntoItselfReadsTheOriginal) {
    BitmapData b(4, 1, true, 0);
    for (int x = 0; x < 4; ++x) b.setPixel32(x, 0, 0xFF000000 | uint32_t(x * 0x111111));
    auto before = b.clone();
    Matrix m(1, 0, 0, 1, 1, 0);
    // Drawing a bitmap into itself, shifted right by one, must read the original pixels, as
    // copyPixels does above.
    b.draw(b, &m);
    EXPECT_EQ(b.getPixel32(0, 0), before->getPixel32(0, 0));
    for (int x = 1; x < 4; ++x) EXPECT_EQ(b.getPixel32(x, 0), before->getPixel32(x - 1, 0));
}

// Smooth drawing reads a premultiplied copy of the pixels kept with the bitmap: whatever changes the pixels
// after the copy was made, the next smooth draw shows them as a fresh bitmap with the same pixels would.
TEST(BitmapDataTest, SmoothDrawsShowPixelsChangedAfterEarlierDraws) {
    auto green = make<BitmapData>(2, 2, true, 0xFF00FF00);
    struct Case {
        const char* name;
        std::function<void(BitmapData&)> change;
    };
    // Every case alters the 5 × 4 pattern's pixels by a different path. The pixels case writes
    // through the raw buffer, where index 7 is (2, 1) in a row of 5.
    const Case cases[] = {
        {"setPixel32", [](BitmapData& b) { b.setPixel32(2, 1, 0xFFFF0000); }},
        {"setPixel", [](BitmapData& b) { b.setPixel(2, 1, 0x0000FF); }},
        {"setPixels", [&](BitmapData& b) { b.setPixels(Rectangle(1, 1, 2, 2), *green->getPixels(green->get_rect())); }},
        {"fillRect", [](BitmapData& b) { b.fillRect(Rectangle(0, 0, 3, 2), 0x80FFFFFF); }},
        {"copyPixels", [&](BitmapData& b) { b.copyPixels(*green, green->get_rect(), Point(1, 1)); }},
        {"copyChannel",
         [&](BitmapData& b) {
             b.copyChannel(*green, green->get_rect(), Point(0, 0), BitmapData::GREEN, BitmapData::ALPHA);
         }},
        {"colorTransform",
         [](BitmapData& b) { b.colorTransform(b.get_rect(), platform::ColorTransform(1, 0.5, 0.5, 2)); }},
        {"draw",
         [&](BitmapData& b) {
             Matrix at(1, 0, 0, 1, 2, 1);
             b.draw(*green, &at);
         }},
        {"copyFrom", [](BitmapData& b) { b.copyFrom(BitmapData(5, 4, true, 0x80336699)); }},
        {"pixels", [](BitmapData& b) { b.pixels()[7] = 0xFF0000FF; }},
        {"dispose", [](BitmapData& b) { b.dispose(); }},
    };
    // A rotation and a fractional scale make the smooth draw sample between pixels, so the
    // premultiplied copy is actually read.
    Matrix turned;
    turned.rotate(0.4);
    turned.scale(1.7, 1.7);
    turned.translate(5, 1);
    auto drawn = [&](BitmapData& source) {
        // Each draw goes onto a fresh opaque black 14 × 14 target, so two results can be compared
        // pixel by pixel.
        auto target = make<BitmapData>(14, 14, false, 0xFF000000);
        target->draw(source, &turned, nullptr, std::nullopt, nullptr, true);
        return target;
    };
    auto same = [](const BitmapData& a, const BitmapData& b) {
        for (int y = 0; y < a.get_height(); ++y)
            for (int x = 0; x < a.get_width(); ++x)
                if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
        return true;
    };
    for (const auto& c : cases) {
        auto b = pattern(5, 4);
        auto before = drawn(*b);  // makes the premultiplied copy
        c.change(*b);
        // The clone stands for a fresh bitmap with the same pixels, drawn without any copy left by
        // earlier draws.
        auto expected = drawn(*b->clone());
        EXPECT_FALSE(same(*before, *expected)) << c.name;  // the change shows in the picture
        // A stale premultiplied copy would make this draw match before instead of expected.
        EXPECT_TRUE(same(*drawn(*b), *expected)) << c.name;
    }
}

TEST(BitmapDataTest, PngRoundTripKeepsEveryPixel) {
    auto b = pattern(5, 3);
    // A fully clear pixel with a white colour checks that the colour of a clear pixel survives
    // encoding and decoding.
    b->setPixel32(0, 0, 0x00FFFFFF);
    auto png = b->encode(b->get_rect());
    auto decoded = BitmapData::fromBytes(*png);
    ASSERT_EQ(decoded->get_width(), 5);
    ASSERT_EQ(decoded->get_height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(decoded->getPixel32(x, y), b->getPixel32(x, y));
}

TEST(BitmapDataTest, BadPngRaisesAClearError) {
    auto png = pattern(4, 4)->encode(Rectangle(0, 0, 4, 4));
    std::vector<uint8_t> bytes = png->bytes();
    // The bad inputs are: empty input, ten bytes that are not a PNG, the first half of the file,
    // and its first 20 bytes; a copy with one byte flipped in the middle is added below.
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2),  // truncated
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20),
    };
    auto corrupt = bytes;
    corrupt[corrupt.size() / 2] ^= 0xFF;  // damages the compressed pixels and their checksum
    bad.push_back(corrupt);
    for (const auto& data : bad) {
        try {
            BitmapData::fromPNG(data.data(), data.size());
            ADD_FAILURE() << "decoded " << data.size() << " bad bytes";
        } catch (const runtime::Error& e) {
            // Only the prefix is fixed; the rest of the message varies with the damage.
            EXPECT_EQ(std::string(e.message()).rfind("Could not decode image: ", 0), 0u) << e.message();
        }
    }
    EXPECT_THROW(BitmapData::load("/nonexistent.png"), runtime::Error);
}

// libpng's simplified reader got about half the pixels of every 16-bit interlaced image wrong,
// without an error. PngSuite's 16-bit RGB picture, interlaced and not (see images/README.md):
TEST(BitmapDataTest, SixteenBitInterlacedPngSuitePictureDecodesAsItsPlainTwin) {
    auto plain = BitmapData::load(VELDER_TESTS_DIR "/platform/display/images/basn2c16.png");
    auto interlaced = BitmapData::load(VELDER_TESTS_DIR "/platform/display/images/basi2c16.png");
    ASSERT_EQ(interlaced->get_width(), 32);
    ASSERT_EQ(interlaced->get_height(), 32);
    // These two pixels check that the plain file itself decodes to the expected colours, so it can
    // serve as the reference.
    EXPECT_EQ(plain->getPixel32(0, 0), 0xFFFFFF00u);  // yellow, fading to the right
    EXPECT_EQ(plain->getPixel32(1, 0), 0xFFFBFF00u);
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) wrong += interlaced->getPixel32(x, y) != plain->getPixel32(x, y);
    EXPECT_EQ(wrong, 0);
}

// Every kind of 16-bit image, with and without a gamma and a transparent colour, in an odd size
// that leaves some passes short: the interlaced file decodes as the plain one.
TEST(BitmapDataTest, SixteenBitInterlacedPngsDecodeAsTheirPlainTwins) {
    struct Case {
        const char* what;
        uint8_t colourType;
        int channels;
        bool linear;  // a gAMA chunk of 1.0
        bool keyed;   // a tRNS chunk, and every third pixel of that colour
    };
    const Case cases[] = {
        {"grey", 0, 1, false, false},
        {"grey, linear", 0, 1, true, false},
        {"grey keyed", 0, 1, false, true},
        {"grey and alpha", 4, 2, false, false},
        {"RGB", 2, 3, false, false},
        {"RGB, linear", 2, 3, true, false},
        {"RGB keyed, linear", 2, 3, true, true},
        {"RGBA", 6, 4, false, false},
        {"RGBA, linear", 6, 4, true, false},
    };
    const uint32_t width = 13, height = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two bytes per sample at 16-bit depth: 13 × 11 pixels × channels × 2.
        std::vector<uint8_t> samples(width * height * c.channels * 2);
        uint32_t seed = 12345;
        // A linear congruential generator, reseeded for each case, fills the samples, so both
        // files of a case hold the same bytes, and so does every run.
        for (uint8_t& byte : samples) byte = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
        std::vector<testsupport::PngChunk> chunks;
        if (c.linear) chunks.push_back({"gAMA", {0, 1, 0x86, 0xA0}});
        if (c.keyed) {
            // The key is the first pixel's samples. It is copied into every third pixel, a step of
            // three pixels' bytes, so pixels 0, 3, 6 and so on are keyed: 48 of 143 pixels, that
            // is (143 + 2) / 3.
            const std::vector<uint8_t> key(samples.begin(), samples.begin() + c.channels * 2);
            for (size_t at = 0; at < samples.size(); at += key.size() * 3)
                std::copy(key.begin(), key.end(), samples.begin() + at);
            chunks.push_back({"tRNS", key});
        }
        // The plain and interlaced files differ only in the interlace flag; they share the samples
        // and the extra chunks.
        const auto plainFile = testsupport::pngOf(width, height, 16, c.colourType, samples, false, chunks);
        const auto interlacedFile = testsupport::pngOf(width, height, 16, c.colourType, samples, true, chunks);
        auto plain = BitmapData::fromPNG(plainFile.data(), plainFile.size());
        auto interlaced = BitmapData::fromPNG(interlacedFile.data(), interlacedFile.size());
        int wrong = 0, transparent = 0;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                wrong += interlaced->getPixel32(x, y) != plain->getPixel32(x, y);
                transparent += plain->getPixel32(x, y) >> 24 == 0;
            }
        EXPECT_EQ(wrong, 0);
        // Colour types 4 and 6 carry random alpha, so their count of clear pixels cannot be
        // predicted. For grey and RGB, only keyed pixels are clear.
        if (c.colourType != 4 && c.colourType != 6) {
            EXPECT_EQ(transparent, c.keyed ? int(width * height + 2) / 3 : 0);
        }
    }
}

// A damaged interlaced 16-bit file is refused like any other.
TEST(BitmapDataTest, DamagedSixteenBitInterlacedPngRaisesAClearError) {
    const std::vector<uint8_t> samples(8 * 8 * 6, 0x55);
    std::vector<uint8_t> file = testsupport::pngOf(8, 8, 16, 2, samples, true);
    // The truncated copy is taken before the flip below, so it holds undamaged bytes and fails
    // only because its end is missing.
    const std::vector<uint8_t> truncated(file.begin(), file.end() - 20);
    file[file.size() - 20] ^= 0xFF;  // inside the compressed pixels
    for (const auto& data : {truncated, file}) {
        try {
            BitmapData::fromPNG(data.data(), data.size());
            ADD_FAILURE() << "decoded";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.message()).rfind("Could not decode image: ", 0), 0u) << e.message();
        }
    }
}

TEST(BitmapDataTest, PngLargerThanTheLimitIsRefusedBeforeAllocating) {
    struct Case {
        uint32_t width, height;
    };
    // The first wraps a 32-bit size product; the second would need 3.6 GB.
    for (Case c : {Case{724992, 393216}, Case{30000, 30000}, Case{16385, 16384}}) {
        const std::vector<uint8_t> png = pngClaiming(c.width, c.height);
        const long before = peakKilobytes();
        try {
            BitmapData::fromPNG(png.data(), png.size());
            ADD_FAILURE() << c.width << " x " << c.height << " decoded";
        } catch (const runtime::Error& e) {
            const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
            // Every size here exceeds 268435456 pixels, so the size message comes before any
            // missing data is noticed.
            EXPECT_EQ(std::string(e.message()),
                      "Could not decode image: " + size + " pixels is more than an image may hold (268435456 pixels)");
        }
        // The claimed sizes would need at least a gigabyte; growth under 64 MB shows nothing was
        // allocated for them.
        EXPECT_LT(peakKilobytes() - before, 64 * 1024) << c.width << " x " << c.height;
    }
}

// A 44-byte file claiming 399 x 524,471 pixels, within the limit, used to clear 837 MB before
// libpng found the data missing (found by fuzz/png_fuzz).
TEST(BitmapDataTest, PngWithinTheLimitButShortOfDataIsRefused) {
    struct Case {
        uint32_t width, height;
        const char* message;
    };
    // 399 × 524471 = 209263929 pixels is under the bound, yet both it and 64 × 64 are refused for
    // missing data, with the size in the message. 16 × 16 is refused with the decoder's own
    // message.
    for (Case c : {Case{399, 524471, "not enough image data for 399 x 524471 pixels"},
                   Case{64, 64, "not enough image data for 64 x 64 pixels"},
                   Case{16, 16, "Not enough image data"}}) {  // too short only once decoded
        const std::vector<uint8_t> png = pngClaiming(c.width, c.height);
        const long before = peakKilobytes();
        try {
            BitmapData::fromPNG(png.data(), png.size());
            ADD_FAILURE() << "decoded an image without its rows";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.message()), std::string("Could not decode image: ") + c.message);
        }
        // Growth must stay under 64 MB, although the first claim would need 209263929 × 4 bytes,
        // about 837 MB.
        EXPECT_LT(peakKilobytes() - before, 64 * 1024) << c.width << " x " << c.height;
    }
}

// A 66-byte file claiming 225 x 524,324 interlaced 16-bit pixels whose data chunk claims 1 GB more
// than the file holds: the estimate of the data took the claim, and 472 MB were cleared before
// libpng found the data missing (found by fuzz/png_fuzz).
TEST(BitmapDataTest, PngWhoseDataChunkRunsPastTheFileIsRefusedBeforeAllocating) {
    const long before = peakKilobytes();
    try {
        BitmapData::load(VELDER_TESTS_DIR "/platform/display/damaged/png-data-chunk-past-the-end.png");
        ADD_FAILURE() << "decoded";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(std::string(e.message()), "Could not decode image: not enough image data for 225 x 524324 pixels");
    }
    // 225 × 524324 pixels at 4 bytes each would be about 472 MB; growth must stay under 64 MB.
    EXPECT_LT(peakKilobytes() - before, 64 * 1024);
}
