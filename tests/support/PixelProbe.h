#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/display/BitmapData.h"

namespace testsupport {

// Whether every pixel of the box at (x, y), `width` × `height` pixels, of `bitmap` is `argb`.
// A failure names the first pixel that differs, row by row, and its colour; a box that reaches
// outside the bitmap fails as well, so a probe cannot pass by reading nothing.
::testing::AssertionResult boxIs(const platform::BitmapData& bitmap, int32_t x, int32_t y, int32_t width,
                                 int32_t height, uint32_t argb);

}  // namespace testsupport
