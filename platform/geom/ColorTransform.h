#pragma once
#include <cstdint>
#include <string>

#include "runtime/ClassInfo.h"

namespace platform {

// Per channel: result = value · multiplier + offset, clamped to 0..255.
class ColorTransform : public runtime::Object {
public:
    RUNTIME_CLASS(ColorTransform)

    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier, double alphaMultiplier,
                   double redOffset = 0, double greenOffset = 0, double blueOffset = 0, double alphaOffset = 0)
        : redMultiplier(redMultiplier),
          greenMultiplier(greenMultiplier),
          blueMultiplier(blueMultiplier),
          alphaMultiplier(alphaMultiplier),
          redOffset(redOffset),
          greenOffset(greenOffset),
          blueOffset(blueOffset),
          alphaOffset(alphaOffset) {}

    // The colour offsets as RGB; setting it makes every colour that colour (multipliers 0, alpha kept).
    uint32_t get_color() const;
    void set_color(uint32_t rgb);

    // Afterwards this applies `second` first, then what it did before.
    void concat(const ColorTransform& second);
    bool isIdentity() const;
    // Applies the transform to one straight-alpha ARGB pixel.
    uint32_t apply(uint32_t argb) const;

    std::string toString() const override;
};

}  // namespace platform
