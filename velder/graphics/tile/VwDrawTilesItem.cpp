#include "velder/graphics/tile/VwDrawTilesItem.h"

#include "platform/display/Graphics.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/tile/VwTilesheet.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

void VwDrawTilesItem::reset() {
    VwDrawBaseItem::reset();
    position = 0;
    shader = nullptr;
}

void VwDrawTilesItem::dispose() {
    VwDrawBaseItem::dispose();
    drawData = {};
    shader = nullptr;
}

void VwDrawTilesItem::addQuad(const VwFrame& frame, const VwMatrix& m, const platform::ColorTransform* transform) {
    const VwRect& source = *frame.frame();
    // The list grows (to the most numbers a frame has written) once per quad, then the numbers go
    // straight in.
    const size_t end = size_t(position) + (colored ? COLORED_QUAD : PLAIN_QUAD);
    if (drawData.size() < end) drawData.resize(end);
    double* out = drawData.data() + position;
    for (double v : {m.tx, m.ty, source.x, source.y, source.width, source.height, m.a, m.b, m.c, m.d}) *out++ = v;
    // A coloured batch reads 14 numbers per quad: a quad without a transform still carries
    // neutral multipliers, or every later quad of the batch would be read out of step.
    if (colored) {
        *out++ = transform ? transform->redMultiplier : 1.0;
        *out++ = transform ? transform->greenMultiplier : 1.0;
        *out++ = transform ? transform->blueMultiplier : 1.0;
    }
    *out = transform ? transform->alphaMultiplier : 1.0;
    position = int32_t(end);
}

void VwDrawTilesItem::render(const runtime::Ref<VwCamera>& camera) {
    if (!VwG::renderTile || position < 1 || !graphics) return;
    using platform::Graphics;
    int32_t flags = Graphics::TILE_TRANS_2x2 | Graphics::TILE_RECT | Graphics::TILE_ALPHA;
    if (colored) flags |= Graphics::TILE_RGB;
    flags |= blending;
    camera->canvas->get_graphics()->drawTiles(graphics->get_tilesheet(), drawData,
                                              camera->antialiasing() || antialiasing, flags, position);
    ++VwTilesheet::_DRAWCALLS;
}

RUNTIME_DEFINE_CLASS(VwDrawTilesItem) {
    return runtime::ClassBuilder<Self>("velder.graphics.tile.VwDrawTilesItem", &VwDrawBaseItem::staticClass())
        .constructor<>()
        .field(RT(drawData))
        .field(RT(position))
        .accessors(RT_GETTER(numTiles))
        .field(RT(shader))
        .method(RT(reset))
        .method(RT(dispose))
        .method(RT(render))
        .method(RT(addQuad))
        .method(RT(setNext))
        .method(RT(get_numVertices))
        .method(RT(get_numTriangles));
}

}  // namespace velder
