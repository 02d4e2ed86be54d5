#pragma once
#include <cstdint>

#include "velder/VwBasic.h"

namespace velder {

// A sub-state's background: one pixel of colour stretched over every default camera.
class VwBGSprite : public VwBasic {
public:
    RUNTIME_CLASS()

    uint32_t pixel = 0xFFFFFFFF;  // the one pixel, white until a colour is written

    void setPixel(uint32_t color) { pixel = color; }
    // Covers the view of every visible, existing default camera with the pixel's colour.
    void draw() override;
};

}  // namespace velder
