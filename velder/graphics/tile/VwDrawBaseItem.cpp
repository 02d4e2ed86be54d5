#include "velder/graphics/tile/VwDrawBaseItem.h"

#include "platform/display/Graphics.h"
#include "velder/VwCamera.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

int32_t VwDrawBaseItem::blendToInt(std::optional<platform::BlendMode> blend) {
    using platform::BlendMode;
    using platform::Graphics;
    if (!blend) return Graphics::TILE_BLEND_NORMAL;
    switch (*blend) {
        case BlendMode::ADD:
            return Graphics::TILE_BLEND_ADD;
        case BlendMode::MULTIPLY:
            return Graphics::TILE_BLEND_MULTIPLY;
        case BlendMode::SCREEN:
            return Graphics::TILE_BLEND_SCREEN;
        case BlendMode::SUBTRACT:
            return Graphics::TILE_BLEND_SUBTRACT;
        default:
            return Graphics::TILE_BLEND_NORMAL;
    }
}

void VwDrawBaseItem::reset() {
    graphics = nullptr;
    antialiasing = false;
    nextTyped = nullptr;
    next = nullptr;
}

void VwDrawBaseItem::dispose() {
    graphics = nullptr;
    next = nullptr;
    type = nullptr;
    nextTyped = nullptr;
}

void VwDrawBaseItem::render(const runtime::Ref<VwCamera>&) {}

void VwDrawBaseItem::addQuad(const runtime::Ref<VwFrame>&, const runtime::Ref<VwMatrix>&,
                             const runtime::Ref<platform::ColorTransform>&) {}

RUNTIME_DEFINE_CLASS(VwDrawBaseItem) {
    using I = VwDrawBaseItem;
    return runtime::ClassBuilder<I>("velder.graphics.tile.VwDrawBaseItem", &runtime::Object::staticClass())
        .constructor<>()
        .field("nextTyped", &I::nextTyped)
        .field("next", &I::next)
        .field("graphics", &I::graphics)
        .field("antialiasing", &I::antialiasing)
        .field("colored", &I::colored)
        .field("hasColorOffsets", &I::hasColorOffsets)
        .field("blending", &I::blending)
        .field("type", &I::type)
        .property("numVertices", &I::get_numVertices)
        .property("numTriangles", &I::get_numTriangles)
        .method("reset", &I::reset)
        .method("dispose", &I::dispose)
        .method("render", &I::render)
        .method("addQuad", &I::addQuad)
        .method("get_numVertices", &I::get_numVertices)
        .method("get_numTriangles", &I::get_numTriangles)
        .staticFunction("blendToInt", &I::blendToInt);
}

}  // namespace velder
