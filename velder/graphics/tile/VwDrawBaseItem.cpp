/*
 * Holds one draw item's links (next and nextTyped), its target graphics, its flags and its type,
 * and maps blend modes to the tile blend codes of Graphics. Here render and addQuad do nothing.
 */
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
    // No blend mode means normal blending, and so does any mode the switch does not list.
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

// reset clears graphics, both links and antialiasing, but keeps type, colored, hasColorOffsets and
// blending.
void VwDrawBaseItem::reset() {
    graphics = nullptr;
    antialiasing = false;
    nextTyped = nullptr;
    next = nullptr;
}

// Unlike reset, dispose also clears type and leaves antialiasing as it is.
void VwDrawBaseItem::dispose() {
    graphics = nullptr;
    next = nullptr;
    type = nullptr;
    nextTyped = nullptr;
}

void VwDrawBaseItem::render(const runtime::Ref<VwCamera>&) {}

void VwDrawBaseItem::addQuad(const VwFrame&, const VwMatrix&, const platform::ColorTransform*) {}

RUNTIME_DEFINE_CLASS(VwDrawBaseItem) {
    return runtime::ClassBuilder<Self>("velder.graphics.tile.VwDrawBaseItem", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(nextTyped))
        .field(RT(next))
        .field(RT(graphics))
        .field(RT(antialiasing))
        .field(RT(colored))
        .field(RT(hasColorOffsets))
        .field(RT(blending))
        .field(RT(type))
        .accessors(RT_GETTER(numVertices))
        .accessors(RT_GETTER(numTriangles))
        .method(RT(reset))
        .method(RT(dispose))
        .method(RT(render))
        .method(RT(addQuad))
        .staticFunction(RT(blendToInt));
}

}  // namespace velder
