#include "velder/graphics/tile/VwTilesheet.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwTilesheet) {
    return runtime::ClassBuilder<VwTilesheet>("velder.graphics.tile.VwTilesheet", &platform::Tilesheet::staticClass())
        .constructor<runtime::Ref<platform::BitmapData>>()
        .staticField("_DRAWCALLS", &VwTilesheet::_DRAWCALLS);
}

}  // namespace velder
