/*
 * Tests a box of a bitmap's pixels against one colour and, on failure, says which pixel differs,
 * with colours shown as eight hexadecimal digits.
 */
#include "support/PixelProbe.h"

#include <cstdio>
#include <string>

namespace testsupport {
namespace {

std::string hex(uint32_t argb) {
    // Room for "0x", eight digits and the terminating null.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", argb);
    return text;
}

}  // namespace

::testing::AssertionResult boxIs(const platform::BitmapData& bitmap, int32_t x, int32_t y, int32_t width,
                                 int32_t height, uint32_t argb) {
    // Bounds come first, so an empty box or one crossing an edge fails before any pixel is read.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > bitmap.get_width() ||
        y + height > bitmap.get_height())
        return ::testing::AssertionFailure()
               << "the box (" << x << ", " << y << ") " << width << " x " << height << " is not inside the "
               << bitmap.get_width() << " x " << bitmap.get_height() << " bitmap";
    // Rows run outer and columns inner: the mismatch reported is the topmost, then the leftmost.
    for (int32_t j = y; j < y + height; ++j)
        for (int32_t i = x; i < x + width; ++i)
            if (const uint32_t seen = bitmap.getPixel32(i, j); seen != argb)
                return ::testing::AssertionFailure()
                       << "pixel (" << i << ", " << j << ") is " << hex(seen) << ", not " << hex(argb);
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
