/*
 * Holds a multiplier and an offset for each channel of a 32-bit ARGB pixel and applies them one
 * channel at a time, saturating the result to a byte. concat composes two transforms into one, and
 * the color accessor packs the three colour offsets into one RGB value or sets them from one. The
 * runtime record exposes the eight numbers and color to script.
 */
#include "platform/geom/ColorTransform.h"

#include <algorithm>
#include <cmath>

#include "runtime/Number.h"

namespace platform {

RUNTIME_DEFINE_CLASS(ColorTransform) {
    // These defaults are the identity: every multiplier 1 and every offset 0, so apply returns
    // each pixel unchanged.
    return runtime::ClassBuilder<Self>("platform.geom.ColorTransform", &runtime::Object::staticClass())
        .constructor<double, double, double, double, double, double, double, double>(
            {1.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0})
        .field(RT(redMultiplier))
        .field(RT(greenMultiplier))
        .field(RT(blueMultiplier))
        .field(RT(alphaMultiplier))
        .field(RT(redOffset))
        .field(RT(greenOffset))
        .field(RT(blueOffset))
        .field(RT(alphaOffset))
        .accessors(RT_ACCESSORS(color));
}

namespace {
// Clamps before the cast, so results saturate and fractions are truncated: 300.7 becomes 255,
// 127.9 becomes 127, and -5 becomes 0.
uint32_t channel(double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)); }
}  // namespace

uint32_t ColorTransform::get_color() const {
    // Each offset is truncated toward zero and only its low byte is kept, so it wraps instead of
    // clamping: an offset of -1 reads as 0xFF, and 256 reads as 0.
    auto offset = [](double v) { return static_cast<uint32_t>(static_cast<int32_t>(v)) & 0xFF; };
    return offset(redOffset) << 16 | offset(greenOffset) << 8 | offset(blueOffset);
}

void ColorTransform::set_color(uint32_t rgb) {
    // Zeroing the colour multipliers makes each pixel's RGB come only from the offsets; the alpha
    // multiplier and alpha offset stay as they were. For example, set_color(0xFF8000) gives
    // offsets 255, 128 and 0.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

void ColorTransform::concat(const ColorTransform& s) {
    // Offsets must be updated before the multipliers, because m1·(m2·v + o2) + o1 needs the old m1
    // in the new offset m1·o2 + o1. With this at m 2, o 10 and s at m 3, o 5, the result is o 20,
    // m 6; for v 1 that gives 26, the same as 2·(3 + 5) + 10.
    redOffset += redMultiplier * s.redOffset;
    greenOffset += greenMultiplier * s.greenOffset;
    blueOffset += blueMultiplier * s.blueOffset;
    alphaOffset += alphaMultiplier * s.alphaOffset;
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
}

// The comparisons are exact, so a multiplier left at 0.9999999 by arithmetic makes this false.
bool ColorTransform::isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
}

uint32_t ColorTransform::apply(uint32_t p) const {
    // Shifting by 24 leaves only the alpha byte in a uint32_t, so no mask is needed. Colour is not
    // premultiplied by alpha: with redMultiplier 0.5, a red of 255 becomes 127 whatever the alpha
    // is.
    uint32_t a = channel((p >> 24) * alphaMultiplier + alphaOffset);
    uint32_t r = channel(((p >> 16) & 0xFF) * redMultiplier + redOffset);
    uint32_t g = channel(((p >> 8) & 0xFF) * greenMultiplier + greenOffset);
    uint32_t b = channel((p & 0xFF) * blueMultiplier + blueOffset);
    return a << 24 | r << 16 | g << 8 | b;
}

std::string ColorTransform::toString() const {
    using runtime::formatFloat;
    return "(redMultiplier=" + formatFloat(redMultiplier) + ", greenMultiplier=" + formatFloat(greenMultiplier) +
           ", blueMultiplier=" + formatFloat(blueMultiplier) + ", alphaMultiplier=" + formatFloat(alphaMultiplier) +
           ", redOffset=" + formatFloat(redOffset) + ", greenOffset=" + formatFloat(greenOffset) +
           ", blueOffset=" + formatFloat(blueOffset) + ", alphaOffset=" + formatFloat(alphaOffset) + ")";
}

}  // namespace platform
