/*
 * Static helpers that either write all four multipliers or all four offsets of a platform colour
 * transform in one call, or ask whether any colour field (or colour plus alpha) differs from its
 * neutral value. The setters return the transform they were given, so calls can be chained. The
 * RGBA tests reuse the RGB tests and add the alpha field.
 */
#pragma once
#include <cstdint>

#include "platform/geom/ColorTransform.h"
#include "runtime/ClassInfo.h"

namespace velder {

// Fills and tests the platform's colour transform. A field that is not a number differs
// from every neutral value.
class VwColorTransformUtil : public runtime::Object {
public:
    RUNTIME_CLASS(VwColorTransformUtil)

    static platform::ColorTransform* setMultipliers(platform::ColorTransform* transform, double red, double green,
                                                    double blue, double alpha) {
        // Each field is overwritten, not combined with the value already there.
        transform->redMultiplier = red;
        transform->greenMultiplier = green;
        transform->blueMultiplier = blue;
        transform->alphaMultiplier = alpha;
        return transform;
    }
    static platform::ColorTransform* setOffsets(platform::ColorTransform* transform, int32_t red, int32_t green,
                                                int32_t blue, int32_t alpha) {
        transform->redOffset = red;
        transform->greenOffset = green;
        transform->blueOffset = blue;
        transform->alphaOffset = alpha;
        return transform;
    }
    static bool hasRGBMultipliers(const platform::ColorTransform* transform) {
        // A multiplier of 1 leaves a channel unchanged. For example, red 1, green 0.5, blue 1
        // gives true.
        return transform->redMultiplier != 1 || transform->greenMultiplier != 1 || transform->blueMultiplier != 1;
    }
    static bool hasRGBAMultipliers(const platform::ColorTransform* transform) {
        return hasRGBMultipliers(transform) || transform->alphaMultiplier != 1;
    }
    static bool hasRGBOffsets(const platform::ColorTransform* transform) {
        // An offset of 0 is neutral. For example, red 0, green 0, blue -5 gives true.
        return transform->redOffset != 0 || transform->greenOffset != 0 || transform->blueOffset != 0;
    }
    static bool hasRGBAOffsets(const platform::ColorTransform* transform) {
        return hasRGBOffsets(transform) || transform->alphaOffset != 0;
    }
};

}  // namespace velder
