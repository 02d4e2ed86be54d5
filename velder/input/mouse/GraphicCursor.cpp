/*
 * Makes the built-in cursor bitmap. The base constructor sizes and fills it from the arguments,
 * then the embedded image, when found, is copied over it; otherwise the plain fill stays.
 */
#include "velder/input/mouse/GraphicCursor.h"

#include "platform/assets/EmbeddedAssets.h"

namespace velder {

const std::string GraphicCursor::resourceName = "__ASSET__:bitmap_velder_input_mouse__VwMouse_GraphicCursor";

GraphicCursor::GraphicCursor(int32_t width, int32_t height, bool transparent, uint32_t fillRGBA)
    : BitmapData(width, height, transparent, fillRGBA) {
    if (auto decoded = platform::embeddedBitmapData(resourceName)) copyFrom(*decoded);
}

RUNTIME_DEFINE_CLASS(GraphicCursor) {
    return runtime::ClassBuilder<Self>("velder.input.mouse._VwMouse.GraphicCursor",
                                       &platform::BitmapData::staticClass())
        .constructor<int32_t, int32_t, bool, uint32_t>({0, 0, true, -1})  // opaque white
        .staticField("resourceName", &GraphicCursor::resourceName);
}

}  // namespace velder
