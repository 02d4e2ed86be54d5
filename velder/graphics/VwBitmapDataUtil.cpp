/*
 * Pixel utilities that work directly on 32-bit ARGB values read with getPixel32 and written with
 * setPixel32. merge blends a clipped area channel by channel through mergeColorComponent. compare
 * builds a difference bitmap through getDiff. addSpacesAndBorders lays frames out on a larger
 * sheet and then calls copyBorderPixels, which repeats each frame's edge pixels outward.
 * generateRotations draws rotated copies of a brush into a grid through the shared static matrix.
 */
#include "velder/graphics/VwBitmapDataUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/Number.h"
#include "velder/math/VwMatrix.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using platform::BitmapData;
using platform::Point;
using platform::Rectangle;
using runtime::make;
using runtime::Ref;
using runtime::toInt;

// Scratch matrix shared by every generateRotations call; each cell resets it with identity before
// it is used.
Ref<VwMatrix> VwBitmapDataUtil::matrix = make<VwMatrix>();

namespace {

// Takes the 8-bit channel at the given shift: 24 is alpha, 16 red, 8 green and 0 blue.
uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

}  // namespace

// Weighted average out of 256: source 200, destination 100 and multiplier 128 give (25600 + 12800)
// / 256 = 150. A multiplier of 256 keeps the source and 0 keeps the destination.
int32_t VwBitmapDataUtil::mergeColorComponent(int32_t colorSource, int32_t colorDest, int32_t multiplier) {
    return toInt((colorSource * static_cast<double>(multiplier) + colorDest * static_cast<double>(256 - multiplier)) /
                 256);
}

void VwBitmapDataUtil::merge(const Ref<BitmapData>& source, const Ref<Rectangle>& rect, const Ref<BitmapData>& dest,
                             const Ref<Point>& point, int32_t redMultiplier, int32_t greenMultiplier,
                             int32_t blueMultiplier, int32_t alphaMultiplier) {
    const double sw = source->get_width(), sh = source->get_height();
    const double dw = dest->get_width(), dh = dest->get_height();
    Rectangle& r = *rect;
    Point& p = *point;
    // Stops early when the destination point lies past the destination, or when the rectangle lies
    // wholly outside the source.
    if (p.x >= dw || p.y >= dh || r.x >= sw || r.y >= sh || r.x + r.width <= 0 || r.y + r.height <= 0) return;
    // Clipping one side can move the other coordinate, so the loop repeats until nothing changes.
    // For example, source 8 wide, rect x -2 width 10, point x 3: the point moves to x 5, and the
    // rect becomes x 0 width 8. The caller's Rectangle and Point are modified.
    while (r.x + r.width > sw || r.y + r.height > sh || r.x < 0 || r.y < 0 || p.x < 0 || p.y < 0) {
        if (r.x + r.width > sw) r.width = sw - r.x;
        if (r.y + r.height > sh) r.height = sh - r.y;
        if (r.x < 0) {
            p.x -= r.x;
            r.width += r.x;
            r.x = 0;
        }
        if (r.y < 0) {
            p.y -= r.y;
            r.height += r.y;
            r.y = 0;
        }
        // Shifting a negative source origin into the point can push the point off the destination.
        if (p.x >= dw || p.y >= dh) return;
        if (p.x < 0) {
            r.x -= p.x;
            r.width += p.x;
            p.x = 0;
        }
        if (p.y < 0) {
            r.y -= p.y;
            r.height += p.y;
            p.y = 0;
        }
    }
    // Clipping can leave nothing to copy.
    if (r.width <= 0 || r.height <= 0) return;
    const int32_t x = runtime::roundInt(r.x), y = runtime::roundInt(r.y);
    const int32_t px = runtime::roundInt(p.x), py = runtime::roundInt(p.y);
    // The area stays inside both bitmaps, the destination's right and bottom edges included.
    const int32_t width = std::min({runtime::roundInt(r.width), toInt(sw) - x, toInt(dw) - px});
    const int32_t height = std::min({runtime::roundInt(r.height), toInt(sh) - y, toInt(dh) - py});
    // Indexed by channel number c, whose shift is 8 * c, so blue comes first and alpha last.
    const int32_t multipliers[4] = {blueMultiplier, greenMultiplier, redMultiplier, alphaMultiplier};
    for (int32_t i = 0; i < width; ++i) {
        for (int32_t j = 0; j < height; ++j) {
            uint32_t s = source->getPixel32(x + i, y + j), d = dest->getPixel32(px + i, py + j);
            uint32_t result = 0;
            for (int c = 0; c < 4; ++c) {
                int32_t v = mergeColorComponent(channel(s, 8 * c), channel(d, 8 * c), multipliers[c]);
                // Multipliers outside 0 to 256 can give values outside a byte, so each channel is
                // clamped before it is packed.
                result |= static_cast<uint32_t>(std::clamp(v, 0, 255)) << (8 * c);
            }
            dest->setPixel32(px + i, py + j, result);
        }
    }
}

int32_t VwBitmapDataUtil::getDiff(int32_t value1, int32_t value2) {
    int32_t diff = value1 - value2;
    // Wraps a negative difference into a byte: 10 - 30 = -20 gives 236.
    return diff < 0 ? diff + 256 : diff;
}

runtime::Dynamic VwBitmapDataUtil::compare(const Ref<BitmapData>& bitmap1, const Ref<BitmapData>& bitmap2) {
    // Only the same object short-circuits here. Two distinct bitmaps with equal pixels also return
    // 0, but only after the full scan.
    if (bitmap1 == bitmap2) return 0;
    if (bitmap1->get_width() != bitmap2->get_width()) return -3;
    if (bitmap1->get_height() != bitmap2->get_height()) return -4;
    // Starts fully transparent, so pixels that match stay clear in the result.
    auto diff = make<BitmapData>(bitmap1->get_width(), bitmap1->get_height(), true, 0);
    bool differs = false;
    for (int32_t x = 0; x < diff->get_width(); ++x) {
        for (int32_t y = 0; y < diff->get_height(); ++y) {
            uint32_t a = bitmap1->getPixel32(x, y), b = bitmap2->getPixel32(x, y);
            if (a == b) continue;
            differs = true;
            auto d = [&](int shift) { return static_cast<uint32_t>(getDiff(channel(a, shift), channel(b, shift))); };
            // When RGB differs, the pixel is opaque and holds the wrapped RGB differences. For
            // example, blue 0x30 against 0x40 gives 0xF0, so the pixel becomes 0xFF0000F0. When
            // only alpha differs, the pixel is white and its alpha is the alpha difference.
            if ((a & 0xFFFFFF) != (b & 0xFFFFFF))
                diff->setPixel32(x, y, 0xFF000000 | d(16) << 16 | d(8) << 8 | d(0));
            else
                diff->setPixel32(x, y, d(24) << 24 | 0xFFFFFF);
        }
    }
    if (!differs) return 0;
    return runtime::Dynamic(diff);
}

std::optional<std::vector<Ref<VwPoint>>> VwBitmapDataUtil::replaceColor(const Ref<BitmapData>& bitmapData,
                                                                        uint32_t color, uint32_t newColor,
                                                                        bool fetchPositions, const Ref<VwRect>& rect) {
    std::optional<std::vector<Ref<VwPoint>>> positions;
    // With fetchPositions the list exists from the start, so it is returned even when empty.
    if (fetchPositions) positions.emplace();
    const int32_t bw = bitmapData->get_width(), bh = bitmapData->get_height();
    int32_t startX = 0, startY = 0, width = bw, height = bh;
    if (rect) {
        startX = toInt(rect->x);
        startY = toInt(rect->y);
        // The region's size is capped at the bitmap's size, and its end is then capped again. A
        // rect with x -5 and width 10 on a 20-wide bitmap visits columns 0 to 4.
        width = std::min(toInt(rect->width), bw);
        height = std::min(toInt(rect->height), bh);
    }
    // Only pixels inside the bitmap are visited.
    const int32_t endX = std::min(bw, startX + width), endY = std::min(bh, startY + height);
    bool changed = false;
    for (int32_t y = std::max(0, startY); y < endY; ++y) {
        for (int32_t x = std::max(0, startX); x < endX; ++x) {
            // Matches the full 32-bit value, alpha included.
            if (bitmapData->getPixel32(x, y) != color) continue;
            bitmapData->setPixel32(x, y, newColor);
            changed = true;
            if (positions) positions->push_back(VwPoint::get(x, y));
        }
    }
    // Without fetchPositions an empty list signals that something changed, and nullopt signals
    // that nothing did.
    if (changed && !positions) positions.emplace();
    return positions;
}

Ref<BitmapData> VwBitmapDataUtil::addSpacesAndBorders(const Ref<BitmapData>& bitmapData, const Ref<VwPoint>& frameSize,
                                                      const Ref<VwPoint>& spacing, const Ref<VwPoint>& border,
                                                      const Ref<VwRect>& region) {
    const double rx = region ? region->x : 0, ry = region ? region->y : 0;
    const int32_t regionWidth = toInt(region ? region->width : bitmapData->get_width());
    const int32_t regionHeight = toInt(region ? region->height : bitmapData->get_height());
    int32_t frameWidth = frameSize ? toInt(frameSize->x()) : regionWidth;
    int32_t frameHeight = frameSize ? toInt(frameSize->y()) : regionHeight;
    // A frame size of zero or less stands for the whole region, as an absent one does.
    if (frameWidth <= 0) frameWidth = regionWidth;
    if (frameHeight <= 0) frameHeight = regionHeight;
    // Integer division drops any partial frame at the right or bottom edge. If the region itself
    // is empty, the guard leaves no frames.
    const int32_t across = frameWidth > 0 ? regionWidth / frameWidth : 0;
    const int32_t down = frameHeight > 0 ? regionHeight / frameHeight : 0;
    const int32_t spaceX = spacing ? toInt(spacing->x()) : 0, spaceY = spacing ? toInt(spacing->y()) : 0;
    const int32_t borderX = border ? toInt(border->x()) : 0, borderY = border ? toInt(border->y()) : 0;

    // Example: a 64 × 32 region, 16 × 16 frames, spacing (2, 2) and border (1, 1) give 4 × 2
    // frames and a 64 + 3·2 + 4·2 = 78 by 32 + 2 + 4 = 38 transparent sheet.
    auto result = make<BitmapData>(regionWidth + (across - 1) * spaceX + across * borderX * 2,
                                   regionHeight + (down - 1) * spaceY + down * borderY * 2, true, 0);
    Rectangle from(0, 0, frameWidth, frameHeight);
    Point to;
    for (int32_t j = 0; j < down; ++j) {
        for (int32_t i = 0; i < across; ++i) {
            from.x = rx + i * frameWidth;
            from.y = ry + j * frameHeight;
            // Each frame sits inside its own border. In the example above, frame (1, 0) is copied
            // from (16, 0) to (21, 1).
            to.setTo(i * (frameWidth + spaceX + 2 * borderX) + borderX,
                     j * (frameHeight + spaceY + 2 * borderY) + borderY);
            result->copyPixels(*bitmapData, from, to);
        }
    }
    // Fills the transparent border strips with copies of each frame's edge pixels.
    return copyBorderPixels(result, frameWidth, frameHeight, spaceX, spaceY, borderX, borderY, across, down);
}

Ref<BitmapData> VwBitmapDataUtil::copyBorderPixels(const Ref<BitmapData>& bitmap, int32_t frameWidth,
                                                   int32_t frameHeight, int32_t spaceWidth, int32_t spaceHeight,
                                                   int32_t borderWidth, int32_t borderHeight, int32_t horizontalFrames,
                                                   int32_t verticalFrames) {
    // One column spanning the whole height; the row pass below replaces it with one full-width
    // row.
    Rectangle line(0, 0, 1, bitmap->get_height());
    Point to;
    // Copies the line at `from` to `count` lines stepping by `step` from it, along x or along y.
    auto repeat = [&](double Rectangle::*axis, double Point::*target, double from, int32_t count, int32_t step) {
        line.*axis = from;
        for (int32_t k = 1; k <= count; ++k) {
            // The other coordinate of `to` stays where the previous setTo left it, so copies stay
            // on the same column or row.
            to.*target = from + k * step;
            bitmap->copyPixels(*bitmap, line, to);
        }
    };
    // With border 1, frame 16 and spacing 2, frame 1's content starts at column 21. Column 21 is
    // copied to 20, and column 36 is copied to 37.
    for (int32_t i = 0; i < horizontalFrames; ++i) {
        int32_t x = i * (frameWidth + 2 * borderWidth + spaceWidth) + borderWidth;
        repeat(&Rectangle::x, &Point::x, x, borderWidth, -1);
        repeat(&Rectangle::x, &Point::x, x + frameWidth - 1, borderWidth, 1);
    }
    // The column pass left `to.x` and `line.x` set, so both are reset before rows are copied along
    // y.
    to.setTo(0, 0);
    // Rows span the full width, border columns included. Because they are copied after the
    // columns, the corner pixels take the frame's corner colour.
    line.setTo(0, 0, bitmap->get_width(), 1);
    for (int32_t j = 0; j < verticalFrames; ++j) {
        int32_t y = j * (frameHeight + 2 * borderHeight + spaceHeight) + borderHeight;
        repeat(&Rectangle::y, &Point::y, y, borderHeight, -1);
        repeat(&Rectangle::y, &Point::y, y + frameHeight - 1, borderHeight, 1);
    }
    return bitmap;
}

Ref<BitmapData> VwBitmapDataUtil::generateRotations(const Ref<BitmapData>& brush, int32_t rotations, bool antialiasing,
                                                    bool autoBuffer) {
    // Fewer than one rotation still gives the upright brush, rather than dividing by zero.
    rotations = std::max(rotations, 1);
    // The cell is square and fits the brush's larger side. autoBuffer enlarges it by half, so that
    // rotated corners have room.
    int32_t cell = std::max(brush->get_width(), brush->get_height());
    if (autoBuffer) cell = toInt(cell * 1.5);
    // The grid is about square: 16 rotations give 4 rows of 4 cells and a 22.5° step.
    const int32_t rows = toInt(std::sqrt(static_cast<double>(rotations)));
    const int32_t columns = toInt(std::ceil(static_cast<double>(rotations) / rows));
    const double step = 360.0 / rotations;
    auto result = make<BitmapData>(columns * cell, rows * cell, true, 0);
    const int32_t halfWidth = brush->get_width() / 2, halfHeight = brush->get_height() / 2;
    const int32_t centre = cell / 2;
    double angle = 0;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            matrix->identity();
            // Moves the brush centre to the origin, rotates it about that centre, then moves it to
            // the centre of its cell. Cells fill row by row with angles increasing.
            matrix->translate(-halfWidth, -halfHeight);
            matrix->rotate(angle * std::numbers::pi / 180);
            matrix->translate(column * cell + centre, row * cell + centre);
            result->draw(*brush, matrix.get(), nullptr, std::nullopt, nullptr, antialiasing);
            angle += step;
        }
    }
    return result;
}

double VwBitmapDataUtil::getMemorySize(const Ref<BitmapData>& bitmapData) {
    // Four bytes per pixel, computed in double so that large bitmaps do not overflow int32: 1024 ×
    // 1024 gives 4194304.
    return static_cast<double>(bitmapData->get_width()) * bitmapData->get_height() * 4;
}

// Registers the statics for runtime lookup. generateRotations has a runtime default of 16
// rotations and none for the brush.
RUNTIME_DEFINE_CLASS(VwBitmapDataUtil) {
    return runtime::ClassBuilder<Self>("velder.util.VwBitmapDataUtil", &runtime::Object::staticClass())
        .staticField(RT(matrix))
        .staticFunction(RT(merge))
        .staticFunction(RT(mergeColorComponent))
        .staticFunction(RT(compare))
        .staticFunction(RT(getDiff))
        .staticFunction(RT(replaceColor))
        .staticFunction(RT(addSpacesAndBorders))
        .staticFunction(RT(copyBorderPixels))
        .staticFunction(RT(generateRotations), {nullptr, 16})
        .staticFunction(RT(getMemorySize));
}

}  // namespace velder
