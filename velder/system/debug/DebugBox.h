#pragma once

// The body and shadow of the debugger's boxes (windows, tooltips): bitmaps of one pixel column
// stretched over the box, the shadow a 2-pixel black strip just under it.

#include <cstdint>

#include "platform/display/Bitmap.h"
#include "runtime/Object.h"

namespace velder::debugBox {

inline constexpr uint32_t SHADOW_COLOR = 0xFF000000;

// A bitmap over a new width × height bitmap data with transparency, filled with the colour.
runtime::Ref<platform::Bitmap> fill(int32_t width, int32_t height, uint32_t color);
// The 1 × 2 shadow strip.
runtime::Ref<platform::Bitmap> shadow();
// The body spans `width` from where it stands down to `height`; the shadow lies under it at `height`.
void layout(platform::Bitmap& body, platform::Bitmap& shadow, int32_t width, int32_t height);

}  // namespace velder::debugBox
