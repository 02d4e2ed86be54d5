#include "platform/render/Pixel.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace platform::render;

// The row loops blend four or, with AVX2, eight pixels at a time; every pixel must come out as overOpaque
// gives it one at a time, at every length (groups and tails), alpha and tint.
TEST(PixelTest, RowsMatchOnePixelAtATime) {
    std::mt19937 random(3);
    const uint16_t tints[][4] = {{256, 256, 256, 128}, {0, 77, 256, 200}};
    for (int32_t n = 0; n < 40; ++n)
        for (int tinted = 0; tinted < 3; ++tinted) {
            const uint16_t* m = tinted ? tints[tinted - 1] : nullptr;
            // One pixel past the row, opaque white over black, must stay black.
            std::vector<uint32_t> src(size_t(n) + 1, 0xFFFFFFFF), dst(size_t(n) + 1, 0xFF000000), expected;
            for (int32_t i = 0; i < n; ++i) {
                uint32_t alpha = i % 3 == 0 ? random() % 256 : i % 3 == 1 ? 255 : 0;  // runs of every kind
                src[size_t(i)] = alpha << 24 | (random() & 0xFFFFFF);
                dst[size_t(i)] = 0xFF000000 | random();
            }
            for (int32_t i = 0; i < n; ++i)
                expected.push_back(overOpaque(m ? tint(src[size_t(i)], m) : src[size_t(i)], dst[size_t(i)]));
            expected.push_back(0xFF000000);
            std::vector<uint32_t> four = dst;
            m ? overOpaqueRows<true>(four.data(), 0, src.data(), 0, n, 1, m)
              : overOpaqueRows<false>(four.data(), 0, src.data(), 0, n, 1);
            EXPECT_EQ(four, expected) << n << " " << tinted;
#ifdef __SSE2__
            if (!__builtin_cpu_supports("avx2")) continue;
            std::vector<uint32_t> eight = dst;
            m ? overOpaqueRowsAvx2<true>(eight.data(), 0, src.data(), 0, n, 1, m)
              : overOpaqueRowsAvx2<false>(eight.data(), 0, src.data(), 0, n, 1);
            EXPECT_EQ(eight, expected) << n << " " << tinted;
#endif
        }
}
