/*
 * Registers the tilesheet class, its bitmap constructor and the shared draw-call counter with
 * reflection.
 */
#include "velder/graphics/tile/VwTilesheet.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwTilesheet) {
    return runtime::ClassBuilder<Self>("velder.graphics.tile.VwTilesheet", &platform::Tilesheet::staticClass())
        .constructor<runtime::Ref<platform::BitmapData>>()
        .staticField(RT(_DRAWCALLS));
}

}  // namespace velder
