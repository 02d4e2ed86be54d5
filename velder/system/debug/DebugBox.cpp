/*
 * Builds the one-pixel bitmaps that debugger boxes stretch over their area, and sizes a body and
 * its shadow together.
 */
#include "velder/system/debug/DebugBox.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace velder::debugBox {

runtime::Ref<platform::Bitmap> fill(int32_t width, int32_t height, uint32_t color) {
    return runtime::make<platform::Bitmap>(runtime::make<platform::BitmapData>(width, height, true, color));
}

runtime::Ref<platform::Bitmap> shadow() { return fill(1, 2, SHADOW_COLOR); }

// Layout scales rather than redraws: a 1×1 body at y 15 laid out to 200×100 gets scaleX 200 and
// scaleY 85.
void layout(platform::Bitmap& body, platform::Bitmap& shadow, int32_t width, int32_t height) {
    body.set_scaleX(width);
    body.set_scaleY(height - body.get_y());
    shadow.set_scaleX(width);
    shadow.set_y(height);
}

}  // namespace velder::debugBox
