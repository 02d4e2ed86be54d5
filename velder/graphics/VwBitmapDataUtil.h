#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/ClassInfo.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"

namespace velder {

class VwMatrix;

// Pixel operations on bitmaps: per-channel merging, comparison, colour replacement, tile sheets
// rebuilt with spacing and repeated edge pixels, and grids of pre-rotated copies.
class VwBitmapDataUtil : public runtime::Object {
public:
    RUNTIME_CLASS(VwBitmapDataUtil)

    // Scratch matrix of generateRotations.
    static runtime::Ref<VwMatrix> matrix;

    // Blends sourceRect of the source into the destination at destPoint, each channel by its
    // multiplier out of 256; the rectangle and point are clipped in place to both bitmaps.
    static void merge(const runtime::Ref<platform::BitmapData>& sourceBitmapData,
                      const runtime::Ref<platform::Rectangle>& sourceRect,
                      const runtime::Ref<platform::BitmapData>& destBitmapData,
                      const runtime::Ref<platform::Point>& destPoint, int32_t redMultiplier, int32_t greenMultiplier,
                      int32_t blueMultiplier, int32_t alphaMultiplier);
    static int32_t mergeColorComponent(int32_t colorSource, int32_t colorDest, int32_t multiplier);

    // 0 for the same bitmap or equal pixels, -3 for different widths, -4 for different heights,
    // else a new bitmap showing the differences.
    static runtime::Dynamic compare(const runtime::Ref<platform::BitmapData>& bitmap1,
                                    const runtime::Ref<platform::BitmapData>& bitmap2);
    static int32_t getDiff(int32_t value1, int32_t value2);

    // Replaces every pixel of the region (whole bitmap by default, clipped to it) equal to the
    // colour. With fetchPositions the pooled positions of the changed pixels; otherwise an empty
    // list when a pixel changed, and null when none did.
    static std::optional<std::vector<runtime::Ref<VwPoint>>> replaceColor(
        const runtime::Ref<platform::BitmapData>& bitmapData, uint32_t color, uint32_t newColor,
        bool fetchPositions = false, const runtime::Ref<VwRect>& rect = nullptr);

    static runtime::Ref<platform::BitmapData> addSpacesAndBorders(const runtime::Ref<platform::BitmapData>& bitmapData,
                                                                  const runtime::Ref<VwPoint>& frameSize = nullptr,
                                                                  const runtime::Ref<VwPoint>& spacing = nullptr,
                                                                  const runtime::Ref<VwPoint>& border = nullptr,
                                                                  const runtime::Ref<VwRect>& region = nullptr);
    // Repeats each frame's edge pixels into its border, in place.
    static runtime::Ref<platform::BitmapData> copyBorderPixels(const runtime::Ref<platform::BitmapData>& frameBitmap,
                                                               int32_t frameWidth, int32_t frameHeight,
                                                               int32_t spaceWidth, int32_t spaceHeight,
                                                               int32_t borderWidth, int32_t borderHeight,
                                                               int32_t horizontalFrames, int32_t verticalFrames);
    static runtime::Ref<platform::BitmapData> generateRotations(const runtime::Ref<platform::BitmapData>& brush,
                                                                int32_t rotations = 16, bool antialiasing = false,
                                                                bool autoBuffer = false);
    static double getMemorySize(const runtime::Ref<platform::BitmapData>& bitmapData);
};

}  // namespace velder
